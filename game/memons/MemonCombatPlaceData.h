#pragma once
#include <cstddef>
#include <functional>

namespace nk {

// An arena grid position as (x = column, y = row).
struct GridPosition {
    int x = 0;
    int y = 0;
    bool operator==(const GridPosition&) const = default;
};

// The address of one arena cell: column 0 or 1 (1 faces the other side), row 0 to 4.
struct MemonCombatPlaceData {
    static constexpr int CountRows = 5;
    static constexpr int CountCols = 2;

    int NumberCol = 0;
    int NumberRow = 0;

    MemonCombatPlaceData() = default;
    // Row first.
    MemonCombatPlaceData(int row, int col) : NumberCol(col), NumberRow(row) {}

    // Places 0 to 4 are column 0, places 5 to 9 column 1.
    int NumberPlace() const { return NumberRow + CountRows * NumberCol; }
    GridPosition ConvertToVector2Int() const { return {NumberCol, NumberRow}; }

    bool operator==(const MemonCombatPlaceData&) const = default;
    size_t Hash() const {
        size_t seed = std::hash<int>{}(NumberCol);
        seed ^= std::hash<int>{}(NumberRow) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
        return seed;
    }
};

enum class BotCombatDifficult { Easy = 0, Normal = 1, Hard = 2 };

}  // namespace nk

template <>
struct std::hash<nk::MemonCombatPlaceData> {
    size_t operator()(const nk::MemonCombatPlaceData& place) const noexcept { return place.Hash(); }
};
