/*
 * Ranks the arena rows by distance from a given row, using a stable sort over ascending rows; for
 * myRow 1 the order is 1, 0, 2, 3, 4.
 */
#include "game/frame/CombaterInAreaHelper.h"

#include <algorithm>
#include <cstdlib>

namespace nk {

std::vector<std::pair<int, int>> CombaterInAreaHelper::GetRowPriority(int myRow) {
    std::vector<std::pair<int, int>> rows;
    for (int row = 0; row < kRows; ++row) rows.emplace_back(row, std::abs(row - myRow));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return rows;
}

}  // namespace nk
