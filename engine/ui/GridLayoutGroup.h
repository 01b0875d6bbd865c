#pragma once
#include "engine/ui/LayoutGroup.h"

namespace nk {

// Children in cells of one size, filled row by row from the top left. The column count is fixed,
// or the row count is, or (flexible) as many columns as fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    explicit GridLayoutGroup(Vector2 cellSize = {100, 100}, Vector2 spacing = {0, 0})
        : _cellSize(cellSize), _spacing(spacing) {}

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    void SetConstraint(Constraint constraint, int count = 1) {
        _constraint = constraint;
        _count = count < 1 ? 1 : count;
    }
    // Columns for a number of children at a rectangle width.
    int Columns(int childCount, float width) const;

    void Arrange(RectTransform& self, const Rect& rect) override;

private:
    Vector2 _cellSize;
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _count = 1;
};

}  // namespace nk
