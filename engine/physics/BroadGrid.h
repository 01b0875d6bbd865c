#pragma once
#include <cstdint>
#include <vector>

#include "engine/world/Rect2D.h"

namespace nk {

// Items (the owner's collider slots) by the square cells their bounds cover, so a contact or a
// query looks only at its neighbours. The cells are hashed, so the world needs no size; cells
// are kept when they empty (no allocation while things move about) and the owner rebuilds the
// grid when too many stand empty.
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

    // Where an item is: its span and, for a small span, its cells by index (no hashing to find
    // them again; good until Clear).
    struct Placement {
        static constexpr uint32_t kKnown = 4;
        Span span;
        uint32_t cells[kKnown] = {};
        uint32_t known = 0;  // 0 when the span has more cells than kKnown
    };

    // The cells a collider with these bounds goes in, slightly widened so that rounding in a
    // shape test never finds a point outside them. False when the bounds are too large or not
    // finite.
    static bool SpanOf(const Rect2D& bounds, Span& span);
    static int32_t CellOf(float coordinate);
    // False when the coordinate is too far out to have a cell.
    static bool InRange(float coordinate);

    // Puts the item in the placement's span, filling in its cells.
    void Insert(uint32_t item, Placement& placement);
    void Remove(uint32_t item, const Placement& placement);
    // The item now goes by another number.
    void Rename(uint32_t from, uint32_t to, const Placement& placement);
    // Empties every cell, keeping their storage.
    void Clear();

    // The items of a cell (null when the cell was never used).
    const std::vector<uint32_t>* At(int32_t x, int32_t y) const;
    // Every cell ever used since the last Clear, as a span (empty when none).
    const Span& Extent() const { return _extent; }
    size_t CellCount() const { return _used; }
    size_t EntryCount() const { return _entries; }

    // Calls visit(items) with the items of each of the placement's cells.
    template <typename F>
    void ForEachCell(const Placement& placement, F&& visit) const {
        if (placement.known > 0) {
            for (uint32_t i = 0; i < placement.known; ++i) visit(_cells[placement.cells[i]].items);
            return;
        }
        const Span& span = placement.span;
        for (int32_t y = span.y0; y <= span.y1; ++y)
            for (int32_t x = span.x0; x <= span.x1; ++x)
                if (const auto* items = At(x, y)) visit(*items);
    }

private:
    struct Cell {
        int32_t x = 0, y = 0;
        std::vector<uint32_t> items;
    };
    static uint32_t Hash(int32_t x, int32_t y);
    int32_t Find(int32_t x, int32_t y) const;
    uint32_t FindOrAdd(int32_t x, int32_t y);
    void Grow();
    std::vector<uint32_t>* ItemsAt(const Placement& placement, uint32_t i, int32_t x, int32_t y);
    template <typename F>
    void ForEachOwnCell(const Placement& placement, F&& visit);

    std::vector<Cell> _cells;     // the first _used are in use
    std::vector<int32_t> _table;  // open addressing: cell index, or -1
    size_t _used = 0;
    size_t _entries = 0;
    Span _extent;
};

}  // namespace nk
