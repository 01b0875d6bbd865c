/*
 * Scrolls by shifting the content's anchored position inside a fixed viewport. GetBounds puts both
 * rectangles in the viewport's local space; normalized positions and drags each turn those bounds
 * into a limited delta, apply it and raise OnValueChanged. The scroll offset is not stored:
 * NormalizedPosition reads it back from where the content lies. Without content or a viewport
 * rectangle, moves do nothing and the position reads as zero.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace nk {

bool ScrollRect::GetBounds(Bounds& out) const {
    RectTransform* content = _content.Get();
    auto* view = gameObject().GetComponent<RectTransform>();
    if (!content || !view) return false;
    Rect v = view->GetRect();
    Rect c = content->GetRect();
    Vector2 scale = content->transform().LocalScale();
    Vector2 pos = content->transform().LocalPosition().XY();
    out.viewMin = v.Min();
    out.viewSize = v.Size();
    // The content's rectangle is relative to its pivot, so it is scaled and then moved by the
    // local position. This gives viewport coordinates only while the content is a direct child.
    out.contentMin = pos + Vector2{c.x * scale.x, c.y * scale.y};
    out.contentSize = {c.width * scale.x, c.height * scale.y};
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return {0, 0};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        float range = contentSize - viewSize;
        // Content that fits leaves no range to divide by, so the answer is one of the two ends;
        // the small margin absorbs rounding.
        if (range <= 0) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
        // A view of 100 from 0 over content of 300 from -50 gives 50 / 200 = 0.25.
        return (viewMin - contentMin) / range;
    };
    return {axis(b.viewMin.x, b.viewSize.x, b.contentMin.x, b.contentSize.x),
            axis(b.viewMin.y, b.viewSize.y, b.contentMin.y, b.contentSize.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds b;
    if (!GetBounds(b)) return;
    Vector2 delta;
    auto axis = [](float n, float viewMin, float viewSize, float contentMin, float contentSize) {
        float range = std::max(0.0f, contentSize - viewSize);
        // The inverse of the reading above: with those sizes, 1 puts the content's minimum at
        // -200, so its far edge meets the view's at 100.
        float wanted = viewMin - Clamp01(n) * range;
        return wanted - contentMin;
    };
    delta.x = axis(position.x, b.viewMin.x, b.viewSize.x, b.contentMin.x, b.contentSize.x);
    delta.y = axis(position.y, b.viewMin.y, b.viewSize.y, b.contentMin.y, b.contentSize.y);
    RectTransform* content = _content.Get();
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
    // Raised even when the delta is zero, unlike in MoveContent.
    OnValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void ScrollRect::MoveContent(Vector2 d) {
    Bounds b;
    if (!GetBounds(b)) return;
    if (!_horizontal) d.x = 0;
    if (!_vertical) d.y = 0;
    // Keep the content covering the viewport (or pinned to its start when it is smaller).
    auto clampAxis = [](float d, float viewMin, float viewSize, float contentMin, float contentSize, bool fromTop) {
        float lo, hi;  // allowed range of the content's min
        if (contentSize >= viewSize) {
            // Content of 300 in a view from 0 to 100 may have its minimum between -200 and 0;
            // beyond either end a gap would show.
            lo = viewMin + viewSize - contentSize;
            hi = viewMin;
        } else {
            lo = hi = fromTop ? viewMin + viewSize - contentSize : viewMin;
        }
        float next = std::clamp(contentMin + d, lo, hi);
        return next - contentMin;
    };
    d.x = clampAxis(d.x, b.viewMin.x, b.viewSize.x, b.contentMin.x, b.contentSize.x, false);
    d.y = clampAxis(d.y, b.viewMin.y, b.viewSize.y, b.contentMin.y, b.contentSize.y, true);
    // A drag against the end stop changes nothing, so listeners are not told.
    if (d.x == 0 && d.y == 0) return;
    RectTransform* content = _content.Get();
    content->SetAnchoredPosition(content->AnchoredPosition() + d);
    OnValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
    // The pointer's movement in the viewport's own units.
    Vector2 a, b;
    auto* view = gameObject().GetComponent<RectTransform>();
    // Converting both points and subtracting removes the scale: under a total scale of 2, a drag
    // of 20 pixels moves the content 10 units.
    if (!view || !view->ScreenPointToLocal(e.position - e.delta, a) || !view->ScreenPointToLocal(e.position, b)) return;
    MoveContent(b - a);
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

}  // namespace nk
