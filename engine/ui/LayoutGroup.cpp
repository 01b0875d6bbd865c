/*
 * Lays children out in a row or column. ArrangeLine measures them, resizes the group if it fits
 * its content, then works out each child's offset from the top left with y running down.
 * PlaceChild turns that offset into the y-up anchored position that RectTransform keeps. Nothing
 * is cached between passes, so each one starts from the children's current rectangles.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace nk {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().Children()) {
        GameObject& go = child->GetGameObject();
        // A skipped child takes neither a slot nor spacing, so the line closes up around it.
        if (!go.ActiveSelf() || go.IsDestroyPending()) continue;
        if (auto* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& group, float x, float y, Vector2 size) {
    Vector2 pivot = child.Pivot();
    // The anchor point is the group's top left corner; y runs down from it.
    Vector2 topLeft{group.x, group.y + group.height};
    Vector2 anchorRef = topLeft;  // with both anchors at (0, 1)
    // For a group from (-50, -50) to (50, 50), a 40 x 20 child at (10, 20) with a central pivot
    // has its pivot point at (-20, 20), so its anchored position is (30, -30).
    Vector2 pivotPoint{topLeft.x + x + pivot.x * size.x, topLeft.y - y - (1 - pivot.y) * size.y};
    // Equal anchors take no share of the group's size, so the size delta set next is the child's
    // whole size.
    if (child.AnchorMin() != Vector2{0, 1} || child.AnchorMax() != Vector2{0, 1}) child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition(pivotPoint - anchorRef);
}

void LayoutGroup::ResizeAxis(RectTransform& self, int axis, float size) {
    Rect parent = RectTransform::ParentRectOf(self.transform());
    Vector2 delta = self.SizeDelta();
    // Solves the size formula for the delta: a width of 150 in a 200 wide parent, with anchors at
    // 0 and 1, needs -50.
    if (axis == 0)
        delta.x = size - parent.width * (self.AnchorMax().x - self.AnchorMin().x);
    else
        delta.y = size - parent.height * (self.AnchorMax().y - self.AnchorMin().y);
    self.SetSizeDelta(delta);
}

void LayoutGroup::ArrangeLine(RectTransform& self, const Rect& given, int axis, float spacing, bool controlWidth,
                              bool controlHeight, bool expandWidth, bool expandHeight) {
    auto children = LaidOutChildren();
    const Padding pad = _padding;
    const bool controlMain = axis == 0 ? controlWidth : controlHeight;
    const bool controlCross = axis == 0 ? controlHeight : controlWidth;
    const bool expandMain = axis == 0 ? expandWidth : expandHeight;
    const bool expandCross = axis == 0 ? expandHeight : expandWidth;
    auto main = [axis](Vector2 v) { return axis == 0 ? v.x : v.y; };
    auto cross = [axis](Vector2 v) { return axis == 0 ? v.y : v.x; };

    const size_t n = children.size();
    float total = 0;
    std::vector<Vector2> sizes;
    for (auto* child : children) {
        // Measured before the group is resized, so a child that stretches with the group keeps
        // this size for the whole pass.
        sizes.push_back(child->GetRect().Size());
        total += main(sizes.back());
    }
    total += n > 1 ? spacing * static_cast<float>(n - 1) : 0;
    const float padMain = axis == 0 ? pad.left + pad.right : pad.top + pad.bottom;
    // Children that are controlled and expanded take their main size from the group, so fitting
    // the group to them would be circular.
    if (_fitContent && !(controlMain && expandMain)) ResizeAxis(self, axis, total + padMain);
    Rect rect = _fitContent ? self.GetRect() : given;

    const float availMain = (axis == 0 ? rect.width : rect.height) - padMain;
    const float availCross = axis == 0 ? rect.height - pad.top - pad.bottom : rect.width - pad.left - pad.right;
    const float alignMain = axis == 0 ? AnchorX(_alignment) : AnchorY(_alignment);
    const float alignCross = axis == 0 ? AnchorY(_alignment) : AnchorX(_alignment);

    float slot = 0;
    // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each. The test on n avoids a
    // division by zero.
    if (expandMain && n > 0) slot = (availMain - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
    float cursor = 0;
    // A line too long for the group has no free space to align, so it starts at the leading
    // padding and overflows at the far end.
    if (!expandMain) cursor = std::max(0.0f, availMain - total) * alignMain;
    for (size_t i = 0; i < n; ++i) {
        float m = main(sizes[i]), c = cross(sizes[i]);
        if (controlMain && expandMain) m = slot;
        if (controlCross && expandCross) c = availCross;
        float slotSize = expandMain ? slot : m;
        // Without expansion the slot equals the child's size and this adds nothing; alignment then
        // acts through the cursor's starting value.
        float offsetMain = cursor + (slotSize - m) * alignMain;
        float offsetCross = (availCross - c) * alignCross;
        float x, y;
        Vector2 size;
        if (axis == 0) {
            x = pad.left + offsetMain;
            y = pad.top + offsetCross;
            size = {m, c};
        } else {
            x = pad.left + offsetCross;
            y = pad.top + offsetMain;
            size = {c, m};
        }
        PlaceChild(*children[i], rect, x, y, size);
        cursor += slotSize + spacing;
    }
}

}  // namespace nk
