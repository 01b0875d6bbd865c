#pragma once
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace nk {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children (those with a rectangle) of its object, in sibling order, every
// layout pass. Children are anchored at the top left of the group. With FitContent the group
// grows or shrinks along its main axis to hold them (a scroll view's content).
class LayoutGroup : public UIBehaviour {
public:
    unsigned KindBits() const override { return kLayoutGroup; }

    Padding GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit) { _fitContent = fit; }

    // Lays out the children of self, whose current rectangle is rect.
    virtual void Arrange(RectTransform& self, const Rect& rect) = 0;

protected:
    std::vector<RectTransform*> LaidOutChildren() const;
    // Puts a child's rectangle at (x, y) from the group's top left (y downwards), with a size.
    static void PlaceChild(RectTransform& child, const Rect& groupRect, float x, float y, Vector2 size);
    // Changes self's size along one axis (0: width, 1: height).
    static void ResizeAxis(RectTransform& self, int axis, float size);
    // A row (axis 0) or column (axis 1) of children.
    void ArrangeLine(RectTransform& self, const Rect& rect, int axis, float spacing, bool controlWidth,
                     bool controlHeight, bool expandWidth, bool expandHeight);

private:
    Padding _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _fitContent = false;
};

}  // namespace nk
