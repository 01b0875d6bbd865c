#pragma once
#include <cmath>
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/world/Rect2D.h"

namespace nk {

// Items (the owner's collider slots) by the square cells their bounds cover, so a contact or a
// query looks only at its neighbours. Each cell keeps its items' bounds too, so a scan of a cell
// reads one array and touches an item's own record only where the bounds meet. The cells are hashed, so the world needs no size; cells
// are kept when they empty (no allocation while things move about) and the owner rebuilds the
// grid when too many stand empty.
class BroadGrid {
public:
    static constexpr float kCellSize = 2.0f;
    // A collider spanning more cells than this is kept aside and tested against everything.
    static constexpr int64_t kMaxCellsPerCollider = 256;
    // Cells are indexed by int32: coordinates past this are kept aside instead.
    static constexpr float kFarthest = 1.0e9f;

    struct Span {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
        bool operator==(const Span&) const = default;
        bool Contains(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };

    // Where an item is: its span and, for a small span, its cells by index and its place in each
    // (no hashing or search to find them again; good until Clear).
    struct Placement {
        static constexpr uint32_t kKnown = 4;
        Span span;
        uint32_t cells[kKnown] = {};
        uint32_t at[kKnown] = {};
        uint32_t known = 0;  // 0 when the span has more cells than kKnown
    };
    // An item in a cell, with its bounds as last placed.
    struct Entry {
        float loX, loY, hiX, hiY;
        uint32_t item;
    };
    // A cell's items, in blocks of four with each field side by side, so a scan tests four at
    // once; a block's bounds fill one cache line, its item numbers are kept apart (read only
    // where the bounds meet). Lanes past the end hold bounds that meet nothing.
    class Items {
    public:
        static constexpr uint32_t kLanes = 4;
        // For each mask of lanes: the lanes set, in order (then lane 0 as filler), and their count.
        static constexpr uint8_t kPacked[16][5] = {
            {0, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {0, 1, 0, 0, 2},
            {2, 0, 0, 0, 1}, {0, 2, 0, 0, 2}, {1, 2, 0, 0, 2}, {0, 1, 2, 0, 3},
            {3, 0, 0, 0, 1}, {0, 3, 0, 0, 2}, {1, 3, 0, 0, 2}, {0, 1, 3, 0, 3},
            {2, 3, 0, 0, 2}, {0, 2, 3, 0, 3}, {1, 2, 3, 0, 3}, {0, 1, 2, 3, 4}};
        struct alignas(64) Block {
            float loX[kLanes], loY[kLanes], hiX[kLanes], hiY[kLanes];
        };
        size_t size() const { return _count; }
        uint32_t ItemAt(size_t i) const { return _items[i]; }
        void SetItem(size_t i, uint32_t item) { _items[i] = item; }
        void Set(size_t i, const Entry& e) {
            SetBounds(i, e);
            _items[i] = e.item;
        }
        // The bounds alone: the item stays.
        void SetBounds(size_t i, const Entry& e) {
            Block& b = _blocks[i / kLanes];
            size_t lane = i % kLanes;
            b.loX[lane] = e.loX;
            b.loY[lane] = e.loY;
            b.hiX[lane] = e.hiX;
            b.hiY[lane] = e.hiY;
        }
        Entry Get(size_t i) const {
            const Block& b = _blocks[i / kLanes];
            size_t lane = i % kLanes;
            return {b.loX[lane], b.loY[lane], b.hiX[lane], b.hiY[lane], _items[i]};
        }
        void PushBack(const Entry& e);
        void PopBack();
        void Clear();
        // Writes out the items whose bounds meet lo..hi (sharing area), keeping only those whose
        // common lower corner of bounds lies in cell (x, y): a pair sharing several cells is
        // found in one. With `onlyCell` (lo..hi lies in this one cell) that corner always does.
        // Returns how many; `out` has room for size() + kLanes.
        size_t Near(Vector2 lo, Vector2 hi, int32_t x, int32_t y, uint32_t* out, bool onlyCell = false) const;

    private:
        std::vector<Block> _blocks;
        std::vector<uint32_t> _items;  // lanes past the end too
        size_t _count = 0;
    };

    // The cells a collider with these bounds goes in, slightly widened so that rounding in a
    // shape test never finds a point outside them. False when the bounds are too large or not
    // finite.
    static bool SpanOf(Vector2 lo, Vector2 hi, Span& span);
    static bool SpanOf(const Rect2D& bounds, Span& span) { return SpanOf(bounds.Min(), bounds.Max(), span); }
    static int32_t CellOf(float coordinate) {
        // floor without a library call; InRange keeps it within int32.
        float scaled = coordinate * (1.0f / kCellSize);
        auto cell = static_cast<int32_t>(scaled);
        return cell - (scaled < static_cast<float>(cell) ? 1 : 0);
    }
    // False when the coordinate is too far out to have a cell.
    static bool InRange(float coordinate) { return std::fabs(coordinate) < kFarthest; }

    // Puts the item in the placement's span, filling in its cells.
    void Insert(Placement& placement, const Entry& entry);
    // placementOf(item) gives any item's placement: an item moved within a cell is told so.
    template <typename PlacementOf>
    void Remove(uint32_t item, const Placement& placement, PlacementOf&& placementOf);
    // New bounds within the same span.
    void Reshape(const Placement& placement, const Entry& entry);
    // The item now goes by another number.
    void Rename(uint32_t from, uint32_t to, const Placement& placement);
    // Empties every cell, keeping their storage.
    void Clear();

    // The items of a cell (null when the cell was never used).
    const Items* At(int32_t x, int32_t y) const;
    // Every cell ever used since the last Clear, as a span (empty when none).
    const Span& Extent() const { return _extent; }
    size_t CellCount() const { return _used; }
    size_t EntryCount() const { return _entries; }

    // Calls visit(x, y, items) with each of the placement's cells.
    template <typename F>
    void ForEachCell(const Placement& placement, F&& visit) const {
        if (placement.known > 0) {
            for (uint32_t i = 0; i < placement.known; ++i) {
                const Cell& cell = _cells[placement.cells[i]];
                visit(cell.x, cell.y, cell.items);
            }
            return;
        }
        const Span& span = placement.span;
        for (int32_t y = span.y0; y <= span.y1; ++y)
            for (int32_t x = span.x0; x <= span.x1; ++x)
                if (const auto* items = At(x, y)) visit(x, y, *items);
    }

private:
    struct Cell {
        int32_t x = 0, y = 0;
        Items items;
    };
    static uint32_t Hash(int32_t x, int32_t y);
    int32_t Find(int32_t x, int32_t y) const;
    uint32_t FindOrAdd(int32_t x, int32_t y);
    void Grow();
    Cell* CellAt(const Placement& placement, uint32_t i, int32_t x, int32_t y);
    // visit(cell index, cell, the item's place in it).
    template <typename F>
    void ForEachOwnCell(uint32_t item, const Placement& placement, F&& visit);

    std::vector<Cell> _cells;     // the first _used are in use
    std::vector<int32_t> _table;  // open addressing: cell index, or -1
    size_t _used = 0;
    size_t _entries = 0;
    Span _extent;
};

template <typename F>
void BroadGrid::ForEachOwnCell(uint32_t item, const Placement& placement, F&& visit) {
    const Span& span = placement.span;
    uint32_t i = 0;
    for (int32_t y = span.y0; y <= span.y1; ++y)
        for (int32_t x = span.x0; x <= span.x1; ++x, ++i) {
            if (placement.known > 0) {
                visit(placement.cells[i], _cells[placement.cells[i]], placement.at[i]);
                continue;
            }
            int32_t index = Find(x, y);
            if (index < 0) continue;
            Cell& cell = _cells[static_cast<size_t>(index)];
            for (size_t k = 0; k < cell.items.size(); ++k)
                if (cell.items.ItemAt(k) == item) {
                    visit(static_cast<uint32_t>(index), cell, static_cast<uint32_t>(k));
                    break;
                }
        }
}

template <typename PlacementOf>
void BroadGrid::Remove(uint32_t item, const Placement& placement, PlacementOf&& placementOf) {
    ForEachOwnCell(item, placement, [&](uint32_t index, Cell& cell, uint32_t at) {
        const Entry last = cell.items.Get(cell.items.size() - 1);
        cell.items.Set(at, last);
        cell.items.PopBack();
        --_entries;
        if (last.item == item) return;
        // The last entry took the gap: its item learns its new place.
        Placement& moved = placementOf(last.item);
        for (uint32_t k = 0; k < moved.known; ++k)
            if (moved.cells[k] == index) moved.at[k] = at;
    });
}

// Inline, as every mover asks them each step.
inline bool BroadGrid::SpanOf(Vector2 lo, Vector2 hi, Span& span) {
#if defined(__SSE2__)
    // What the scalar form below does, every edge at once.
    const __m128 v = _mm_setr_ps(lo.x, lo.y, hi.x, hi.y);
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
    if (_mm_movemask_ps(_mm_cmplt_ps(magnitude, _mm_set1_ps(kFarthest))) != 0xF) return false;  // NaN too
    __m128 far = _mm_max_ps(magnitude, _mm_shuffle_ps(magnitude, magnitude, _MM_SHUFFLE(1, 0, 3, 2)));
    far = _mm_max_ps(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(2, 3, 0, 1)));
    __m128 margin = _mm_add_ps(_mm_set1_ps(1e-3f), _mm_mul_ps(_mm_set1_ps(1e-6f), far));
    margin = _mm_xor_ps(margin, _mm_setr_ps(-0.0f, -0.0f, 0.0f, 0.0f));  // outwards on each side
    const __m128 scaled = _mm_mul_ps(_mm_add_ps(v, margin), _mm_set1_ps(1.0f / kCellSize));
    __m128i cell = _mm_cvttps_epi32(scaled);
    cell = _mm_add_epi32(cell, _mm_castps_si128(_mm_cmplt_ps(scaled, _mm_cvtepi32_ps(cell))));
    alignas(16) int32_t edges[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(edges), cell);
    span = {edges[0], edges[1], edges[2], edges[3]};
#else
    if (!InRange(lo.x) || !InRange(lo.y) || !InRange(hi.x) || !InRange(hi.y)) return false;  // NaN too
    float far =
        std::max(std::max(std::fabs(lo.x), std::fabs(lo.y)), std::max(std::fabs(hi.x), std::fabs(hi.y)));
    float margin = 1e-3f + 1e-6f * far;
    span = {CellOf(lo.x - margin), CellOf(lo.y - margin), CellOf(hi.x + margin), CellOf(hi.y + margin)};
#endif
    int64_t cells = (int64_t{span.x1} - span.x0 + 1) * (int64_t{span.y1} - span.y0 + 1);
    return cells <= kMaxCellsPerCollider;
}

inline size_t BroadGrid::Items::Near(Vector2 lo, Vector2 hi, int32_t x, int32_t y, uint32_t* out, bool onlyCell) const {
    size_t count = 0;
#if defined(__SSE2__)
    // The same comparisons and the same floor as CellOf, four lanes at a time; lanes past the
    // end meet nothing. Every lane is written out and kept by its bit: whether bounds meet is
    // anyone's guess, and a branch on it costs more than the stores.
    const __m128 loX = _mm_set1_ps(lo.x), loY = _mm_set1_ps(lo.y);
    const __m128 hiX = _mm_set1_ps(hi.x), hiY = _mm_set1_ps(hi.y);
    const __m128 scale = _mm_set1_ps(1.0f / kCellSize);
    const __m128i cellX = _mm_set1_epi32(x), cellY = _mm_set1_epi32(y);
    // All ones when the corner test is not needed.
    const __m128i anyCell = _mm_set1_epi32(onlyCell ? -1 : 0);
    auto floorCell = [&](__m128 v) {
        __m128 scaled = _mm_mul_ps(v, scale);
        __m128i cell = _mm_cvttps_epi32(scaled);
        __m128i below = _mm_castps_si128(_mm_cmplt_ps(scaled, _mm_cvtepi32_ps(cell)));
        return _mm_add_epi32(cell, below);  // below is -1 where true
    };
    const size_t blocks = (_count + kLanes - 1) / kLanes;
    const uint32_t* items = _items.data();
    for (size_t k = 0; k < blocks; ++k, items += kLanes) {
        const Block& b = _blocks[k];
        __m128 bLoX = _mm_load_ps(b.loX), bLoY = _mm_load_ps(b.loY);
        __m128 meets = _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(loX, _mm_load_ps(b.hiX)), _mm_cmplt_ps(bLoX, hiX)),
                                  _mm_and_ps(_mm_cmplt_ps(loY, _mm_load_ps(b.hiY)), _mm_cmplt_ps(bLoY, hiY)));
        __m128i here = _mm_and_si128(_mm_cmpeq_epi32(floorCell(_mm_max_ps(loX, bLoX)), cellX),
                                     _mm_cmpeq_epi32(floorCell(_mm_max_ps(loY, bLoY)), cellY));
        meets = _mm_and_ps(meets, _mm_castsi128_ps(_mm_or_si128(here, anyCell)));
        // The lanes that meet, packed to the front by a table: the four stores and the count
        // depend on the mask alone, not on one another.
        const auto mask = static_cast<unsigned>(_mm_movemask_ps(meets));
        const uint8_t* lanes = kPacked[mask];
        uint32_t* to = out + count;
        to[0] = items[lanes[0]];
        to[1] = items[lanes[1]];
        to[2] = items[lanes[2]];
        to[3] = items[lanes[3]];
        count += lanes[4];
    }
#else
    for (size_t i = 0; i < _count; ++i) {
        Entry e = Get(i);
        bool meets = (lo.x < e.hiX) & (e.loX < hi.x) & (lo.y < e.hiY) & (e.loY < hi.y);
        if (!meets) continue;
        if (onlyCell || (CellOf(std::max(lo.x, e.loX)) == x && CellOf(std::max(lo.y, e.loY)) == y))
            out[count++] = e.item;
    }
#endif
    return count;
}

}  // namespace nk
