#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace nk {

class Transform;

// The rectangle of a UI object within its parent's. Anchors are fractions of the parent's
// rectangle; the pivot is the fraction of this rectangle that sits at the anchored position,
// measured from the anchor reference point. Size = parent size x (anchor max - anchor min) +
// size delta. Sibling order (drawing order) is the transform's.
//
// The transform's local position follows the anchored position. Code that moves the transform
// directly (a move tween, SetParent keeping the world position) is picked up: the anchored
// position is worked out again from the new local position.
class RectTransform : public UIBehaviour {
public:
    RectTransform() = default;
    unsigned KindBits() const override { return kRect; }

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);

    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Sets the size keeping the anchors (the size delta absorbs the parent's share).
    void SetSize(Vector2 size);
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors, pivot, position and size in one call: a fixed-size box anchored at one point.
    void Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    // Corners in world space (screen pixels for the UI): lower left, upper left, upper right,
    // lower right.
    std::array<Vector2, 4> WorldCorners() const;
    Vector2 WorldCenter() const;
    // Converts a screen point into this rectangle's local space (relative to its pivot);
    // false when the transform cannot be inverted (a zero scale).
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;

    // The parent's rectangle in the parent's local space (an object without a rectangle lends
    // its parent's).
    static Rect ParentRectOf(const Transform& transform);
    // Lays this rectangle out against its parent's rectangle: the canvas calls it top-down.
    Rect Resolve(const Rect& parentRect);

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    void Adopt(const Rect& parentRect) const;  // takes in an outside change of the local position
    void Write(const Rect& parentRect);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition{0, 0};
    mutable Vector2 _written{0, 0};
    mutable bool _hasWritten = false;
};

}  // namespace nk
