#pragma once
#include <cstdint>
#include <vector>

#include "engine/world/Rect2D.h"

namespace nk {

// Items (the owner's collider slots) by the square cells their bounds cover, so a contact or a query looks only at its
// neighbours. The cells are hashed, so the world needs no size; cells are kept when they empty
// (no allocation while things move about) and the owner rebuilds the grid when too many stand
// empty.
class BroadGrid {
public:
    static constexpr float kCellSize = 2.0f;
    // A collider spanning more cells than this is kept aside and tested against everything.
    static constexpr int64_t kMaxCellsPerCollider = 256;

    struct Span {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
        bool operator==(const Span&) const = default;
        bool Contains(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };

    // The cells a collider with these bounds goes in, slightly widened so that rounding in a
    // shape test never finds a point outside them. False when the bounds are too large or not
    // finite.
    static bool SpanOf(const Rect2D& bounds, Span& span);
    static int32_t CellOf(float coordinate);
    // False when the coordinate is too far out to have a cell.
    static bool InRange(float coordinate);

    void Insert(uint32_t item, const Span& span);
    void Remove(uint32_t item, const Span& span);
    // The item now goes by another number.
    void Rename(uint32_t from, uint32_t to, const Span& span);
    // Empties every cell, keeping their storage.
    void Clear();

    // The items in a cell (null when the cell was never used).
    const std::vector<uint32_t>* At(int32_t x, int32_t y) const;
    // Every cell ever used since the last Clear, as a span (empty when none).
    const Span& Extent() const { return _extent; }
    size_t CellCount() const { return _used; }
    size_t EntryCount() const { return _entries; }

    template <typename F>
    void ForEachIn(const Span& span, F&& visit) const {
        for (int32_t y = span.y0; y <= span.y1; ++y)
            for (int32_t x = span.x0; x <= span.x1; ++x)
                if (const auto* items = At(x, y))
                    for (uint32_t item : *items) visit(item);
    }

private:
    struct Cell {
        int32_t x = 0, y = 0;
        std::vector<uint32_t> items;
    };
    static uint32_t Hash(int32_t x, int32_t y);
    int32_t Find(int32_t x, int32_t y) const;
    Cell& FindOrAdd(int32_t x, int32_t y);
    void Grow();

    std::vector<Cell> _cells;    // the first _used are in use
    std::vector<int32_t> _table;  // open addressing: cell index, or -1
    size_t _used = 0;
    size_t _entries = 0;
    Span _extent;
};

}  // namespace nk
