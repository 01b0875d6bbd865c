#pragma once
#include "engine/ui/LayoutGroup.h"

namespace nk {

// Children in a column, top to bottom, Spacing apart. With ChildControlWidth/Height the group sets
// their sizes; with ChildForceExpand it shares out the free space (sizes when it controls them,
// positions otherwise).
class VerticalLayoutGroup : public LayoutGroup {
public:
    explicit VerticalLayoutGroup(float spacing = 0) : _spacing(spacing) {}

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetChildControlSize(bool width, bool height) {
        _controlWidth = width;
        _controlHeight = height;
    }
    void SetChildForceExpand(bool width, bool height) {
        _expandWidth = width;
        _expandHeight = height;
    }

    void Arrange(RectTransform& self, const Rect& rect) override {
        ArrangeLine(self, rect, 1, _spacing, _controlWidth, _controlHeight, _expandWidth, _expandHeight);
    }

private:
    float _spacing;
    bool _controlWidth = false, _controlHeight = false;
    bool _expandWidth = false, _expandHeight = false;
};

}  // namespace nk
