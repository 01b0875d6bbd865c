/*
 * Keeps a rectangle's anchored position and its transform's local position in step. The size is
 * not stored but derived from the parent's rectangle and the size delta. Setters that can move the
 * pivot point call Adopt to take in outside moves, change their fields, then call Write to update
 * the transform. Resolve runs the same pair against a parent rectangle supplied by the caller.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace nk {

Rect RectTransform::ParentRectOf(const Transform& t) {
    Transform* parent = t.Parent();
    // With no parent the rectangle is all zero, so anchors have no effect and the size is the size
    // delta alone.
    if (!parent) return {};
    if (auto* rt = parent->GetGameObject().GetComponent<RectTransform>()) return rt->GetRect();
    // The borrowed rectangle is shifted into the parent's space: a left edge at -100 becomes -130
    // when the parent sits at x = 30.
    Rect r = ParentRectOf(*parent);
    Vector3 p = parent->LocalPosition();
    r.x -= p.x;
    r.y -= p.y;
    return r;
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // Stretched anchors give a reference point between them at the pivot's fraction: 0.2 and 0.8
    // with pivot 0.5 give the parent's middle.
    float fx = Lerp(_anchorMin.x, _anchorMax.x, _pivot.x);
    float fy = Lerp(_anchorMin.y, _anchorMax.y, _pivot.y);
    return {parent.x + parent.width * fx, parent.y + parent.height * fy};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    float w = parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    float h = parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

void RectTransform::Adopt(const Rect& parent) const {
    Vector2 local = transform().LocalPosition().XY();
    // An unchanged local position means that nobody else moved the transform, so the anchored
    // position stands and Write can follow a resized parent. Recomputing it here would pin the
    // object to its old place instead.
    if (_hasWritten && local == _written) return;
    _anchoredPosition = local - AnchorReference(parent);
    _written = local;
    _hasWritten = true;
}

void RectTransform::Write(const Rect& parent) {
    Vector3 local = transform().LocalPosition();
    Vector2 target = AnchorReference(parent) + _anchoredPosition;
    if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target, local.z});
    _written = target;
    _hasWritten = true;
}

Rect RectTransform::Resolve(const Rect& parent) {
    Adopt(parent);
    Write(parent);
    return RectIn(parent);
}

Vector2 RectTransform::AnchoredPosition() const {
    Adopt(ParentRectOf(transform()));
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Rect parent = ParentRectOf(transform());
    Adopt(parent);
    _anchoredPosition = position;
    Write(parent);
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Rect parent = ParentRectOf(transform());
    // Adopt has to run while the old anchors are in place, because it measures the anchored
    // position from them. That position is then kept, so the object moves with its new reference
    // point.
    Adopt(parent);
    _anchorMin = min;
    _anchorMax = max;
    Write(parent);
}

void RectTransform::SetPivot(Vector2 pivot) {
    Rect parent = ParentRectOf(transform());
    Adopt(parent);
    _pivot = pivot;
    Write(parent);
}

// The pivot point does not depend on the size, so the transform needs no write.
void RectTransform::SetSizeDelta(Vector2 sizeDelta) { _sizeDelta = sizeDelta; }

Rect RectTransform::GetRect() const { return RectIn(ParentRectOf(transform())); }

void RectTransform::SetSize(Vector2 size) {
    Rect parent = ParentRectOf(transform());
    _sizeDelta = {size.x - parent.width * (_anchorMax.x - _anchorMin.x),
                  size.y - parent.height * (_anchorMax.y - _anchorMin.y)};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    Rect parent = ParentRectOf(transform());
    Adopt(parent);
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // Margins of 10 left and 30 right in a 200 wide parent give a delta of -40, hence a width of
    // 160; with a central pivot the anchored x is 5 - 15 = -10.
    _sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits at its fraction of the inset rectangle.
    _anchoredPosition = {left * (1 - _pivot.x) - right * _pivot.x, bottom * (1 - _pivot.y) - top * _pivot.y};
    Write(parent);
}

void RectTransform::Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot) {
    Rect parent = ParentRectOf(transform());
    Adopt(parent);
    _anchorMin = _anchorMax = anchor;
    _pivot = pivot;
    _sizeDelta = size;
    _anchoredPosition = anchoredPosition;
    Write(parent);
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    Rect r = GetRect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y}).XY(), t.TransformPoint({r.x, r.y + r.height}).XY(),
            t.TransformPoint({r.x + r.width, r.y + r.height}).XY(), t.TransformPoint({r.x + r.width, r.y}).XY()};
}

Vector2 RectTransform::WorldCenter() const {
    Rect r = GetRect();
    return transform().TransformPoint({r.Center()}).XY();
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    // A zero scale on any ancestor also makes the conversion impossible, so the whole chain is
    // checked. On false, local is left untouched.
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        Vector2 s = t->LocalScale();
        if (s.x == 0 || s.y == 0) return false;
    }
    local = transform().InverseTransformPoint({screenPoint}).XY();
    return true;
}

}  // namespace nk
