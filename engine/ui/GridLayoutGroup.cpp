/*
 * Lays children out in equal cells, row by row. Arrange takes the column count from Columns,
 * derives the rows and the grid's size, fits its own height if asked, and then shares out the free
 * space by the alignment.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace nk {

int GridLayoutGroup::Columns(int childCount, float width) const {
    switch (_constraint) {
        case Constraint::FixedColumnCount: return _count;
        // Rounds up, so 7 children in 3 rows give 9 / 3 = 3 columns; at least 1, as Arrange
        // divides by the result.
        case Constraint::FixedRowCount: return std::max(1, (childCount + _count - 1) / _count);
        case Constraint::Flexible: break;
    }
    Padding pad = GetPadding();
    // One extra spacing, since the last column has no gap after it: width 320, cells 100, spacing
    // 10 and no padding give 330 / 110 = 3.
    float avail = width - pad.left - pad.right + _spacing.x;
    return std::max(1, static_cast<int>(std::floor(avail / (_cellSize.x + _spacing.x))));
}

void GridLayoutGroup::Arrange(RectTransform& self, const Rect& given) {
    auto children = LaidOutChildren();
    const int n = static_cast<int>(children.size());
    const Padding pad = GetPadding();
    const int columns = Columns(n, given.width);
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    const float gridW = static_cast<float>(std::min(columns, n)) * (_cellSize.x + _spacing.x) - (n > 0 ? _spacing.x : 0);
    const float gridH = static_cast<float>(rows) * (_cellSize.y + _spacing.y) - (rows > 0 ? _spacing.y : 0);
    // Comes before the rectangle is read back, so the placement below uses the fitted height.
    if (FitContent()) ResizeAxis(self, 1, gridH + pad.top + pad.bottom);
    Rect rect = FitContent() ? self.GetRect() : given;
    const float freeX = std::max(0.0f, rect.width - pad.left - pad.right - gridW);
    const float freeY = std::max(0.0f, rect.height - pad.top - pad.bottom - gridH);
    const float startX = pad.left + freeX * AnchorX(ChildAlignment());
    const float startY = pad.top + freeY * AnchorY(ChildAlignment());
    for (int i = 0; i < n; ++i) {
        int col = i % columns, row = i / columns;
        PlaceChild(*children[static_cast<size_t>(i)], rect, startX + static_cast<float>(col) * (_cellSize.x + _spacing.x),
                   startY + static_cast<float>(row) * (_cellSize.y + _spacing.y), _cellSize);
    }
}

}  // namespace nk
