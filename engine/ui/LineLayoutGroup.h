#pragma once
#include "engine/ui/LayoutGroup.h"

namespace nk {

// Children in one line along an axis (0: a row, left to right; 1: a column, top to bottom),
// Spacing apart. With ChildControlWidth/Height the group sets their sizes; with ChildForceExpand
// it shares out the free space (sizes when it controls them, positions otherwise).
class LineLayoutGroup : public LayoutGroup {
public:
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
        ArrangeLine(self, rect, _axis, _spacing, _controlWidth, _controlHeight, _expandWidth, _expandHeight);
    }

protected:
    LineLayoutGroup(int axis, float spacing) : _axis(axis), _spacing(spacing) {}

private:
    int _axis;
    float _spacing;
    bool _controlWidth = false, _controlHeight = false;
    bool _expandWidth = false, _expandHeight = false;
};

}  // namespace nk
