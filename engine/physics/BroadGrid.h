#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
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
        // No branch: a mover asks it each step, and its answer is anyone's guess.
        bool operator==(const Span& o) const { return ((x0 ^ o.x0) | (y0 ^ o.y0) | (x1 ^ o.x1) | (y1 ^ o.y1)) == 0; }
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
    // An item in a cell, with its bounds as last placed; and whether the cell is in the first
    // column and the first row of the item's span.
    struct Entry {
        float loX, loY, hiX, hiY;
        uint32_t item;
        bool firstColumn = false, firstRow = false;
    };
    // A cell's items, in blocks of four with each field side by side, so a scan tests four at
    // once; a block's bounds fill one cache line, its item numbers are kept apart (read only
    // where the bounds meet), the first column and row flags are bits by item. Lanes past the
    // end hold bounds that meet nothing.
    class Items {
    public:
        static constexpr uint32_t kLanes = 4;
        struct alignas(64) Block {
            float loX[kLanes], loY[kLanes], hiX[kLanes], hiY[kLanes];
        };
        size_t size() const { return _count; }
        uint32_t ItemAt(size_t i) const { return _items[i]; }
        void SetItem(size_t i, uint32_t item) { _items[i] = item; }
        void Set(size_t i, const Entry& e) {
            SetBounds(i, e);
            _items[i] = e.item;
            const uint64_t bit = uint64_t{1} << (i % 64);
            Firsts& f = FirstsOf(i / 64);
            f.column = (f.column & ~bit) | (e.firstColumn ? bit : 0);
            f.row = (f.row & ~bit) | (e.firstRow ? bit : 0);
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
            const Firsts& f = FirstsOf(i / 64);
            return {b.loX[lane], b.loY[lane], b.hiX[lane], b.hiY[lane], _items[i], (f.column >> (i % 64) & 1) != 0,
                    (f.row >> (i % 64) & 1) != 0};
        }
        void PushBack(const Entry& e);
        void PopBack();
        void Clear();
        // Calls visit(item) with each item whose bounds meet lo..hi (sharing area), in order, for
        // a caller whose span holds this cell, starting here (`firstColumn`, `firstRow`) or not.
        // A pair sharing several cells is found in one: the cell of the later of the two spans'
        // first columns and the later of their first rows, which both spans hold.
        template <typename F>
        void ForEachNear(Vector2 lo, Vector2 hi, bool firstColumn, bool firstRow, F&& visit) const;

    private:
        // The first column and row flags of 64 items, a bit each.
        struct Firsts {
            uint64_t column = 0, row = 0;
        };
        // The first 64 are kept here, in the cell: a scan reads no more lines than it must.
        Firsts& FirstsOf(size_t word) { return word == 0 ? _firsts : _moreFirsts[word - 1]; }
        const Firsts& FirstsOf(size_t word) const { return word == 0 ? _firsts : _moreFirsts[word - 1]; }

        // What a scan reads first, ahead (with the cell's place, in its first cache line).
        size_t _count = 0;
        Firsts _firsts;
        std::vector<Block> _blocks;
        std::vector<uint32_t> _items;  // lanes past the end too
        std::vector<Firsts> _moreFirsts;
    };

    // The cells a collider with these bounds goes in, slightly widened so that rounding in a
    // shape test never finds a point outside them. False when the bounds are too far out or not
    // finite; a span of more than kMaxCellsPerCollider cells is the caller's to refuse.
    static bool Covers(Vector2 lo, Vector2 hi, Span& span);
    static int64_t CellCount(const Span& span) { return (int64_t{span.x1} - span.x0 + 1) * (int64_t{span.y1} - span.y0 + 1); }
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
    void Reshape(const Placement& placement, const Entry& entry) {
        if (placement.known == 0) return ReshapeFar(placement, entry);
        // A mover's usual case: its cells and places are at hand.
        for (uint32_t i = 0; i < placement.known; ++i) _cells[placement.cells[i]].items.SetBounds(placement.at[i], entry);
    }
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

    // A scan's first reads lie in the cell's first cache line.
    struct alignas(64) Cell {
        int32_t x = 0, y = 0;
        Items items;
    };
    // The placement's cells by index: its own list when known, else found into `spare` (room
    // for kMaxCellsPerCollider). One loop over them keeps a scan's body in one place.
    std::span<const uint32_t> CellsOf(const Placement& placement, uint32_t* spare) const {
        if (placement.known > 0) return {placement.cells, placement.known};
        size_t count = 0;
        const Span& span = placement.span;
        for (int32_t y = span.y0; y <= span.y1; ++y)
            for (int32_t x = span.x0; x <= span.x1; ++x)
                if (int32_t index = Find(x, y); index >= 0) spare[count++] = static_cast<uint32_t>(index);
        return {spare, count};
    }
    const Cell& CellAt(uint32_t index) const { return _cells[index]; }

private:
    static uint32_t Hash(int32_t x, int32_t y);
    int32_t Find(int32_t x, int32_t y) const;
    uint32_t FindOrAdd(int32_t x, int32_t y);
    void Grow();
    // Reshape of a span too large for its cells to be known.
    void ReshapeFar(const Placement& placement, const Entry& entry);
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
inline bool BroadGrid::Covers(Vector2 lo, Vector2 hi, Span& span) {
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
    return true;
}

// Kept inline in the caller's loop: the call alone would cost a tenth of a scan.
template <typename F>
[[gnu::always_inline]] inline void BroadGrid::Items::ForEachNear(Vector2 lo, Vector2 hi, bool firstColumn,
                                                                 bool firstRow, F&& visit) const {
    // Both spans hold this cell, so each first column is here or before: the later of the two
    // is here when the caller's is, else when the item's is. Rows alike.
    const uint64_t anyColumn = 0 - uint64_t{firstColumn}, anyRow = 0 - uint64_t{firstRow};
    const uint32_t* items = _items.data();
    const Firsts* firsts = &_firsts;
#if defined(__SSE2__)
    // Four lanes at a time into one mask of 64; lanes past the end meet nothing. Whether
    // bounds meet is anyone's guess: a block costs no branch, only the lanes that meet are
    // looked at.
    const __m128 loX = _mm_set1_ps(lo.x), loY = _mm_set1_ps(lo.y);
    const __m128 hiX = _mm_set1_ps(hi.x), hiY = _mm_set1_ps(hi.y);
    constexpr ptrdiff_t kBlocksPerMask = 64 / kLanes;
    const Block* b = _blocks.data();
    const Block* const end = b + (_count + kLanes - 1) / kLanes;
    while (b != end) {
        const Block* const last = end - b > kBlocksPerMask ? b + kBlocksPerMask : end;
        uint64_t meets = 0;
        for (unsigned shift = 0; b != last; ++b, shift += kLanes) {
            const __m128 m =
                _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(loX, _mm_load_ps(b->hiX)), _mm_cmplt_ps(_mm_load_ps(b->loX), hiX)),
                           _mm_and_ps(_mm_cmplt_ps(loY, _mm_load_ps(b->hiY)), _mm_cmplt_ps(_mm_load_ps(b->loY), hiY)));
            meets |= static_cast<uint64_t>(_mm_movemask_ps(m)) << shift;
        }
#else
    for (size_t first = 0; first < _count; first += 64) {
        uint64_t meets = 0;
        for (size_t i = first; i < std::min(_count, first + 64); ++i) {
            Entry e = Get(i);
            bool m = (lo.x < e.hiX) & (e.loX < hi.x) & (lo.y < e.hiY) & (e.loY < hi.y);
            meets |= static_cast<uint64_t>(m) << (i - first);
        }
#endif
        meets &= (firsts->column | anyColumn) & (firsts->row | anyRow);
        for (; meets != 0; meets &= meets - 1) visit(items[std::countr_zero(meets)]);
        items += 64;
        // (Past the first 64 only: the rest of the flags lie outside the cell's first line.)
        if (_count > static_cast<size_t>(items - _items.data()))
            firsts = firsts == &_firsts ? _moreFirsts.data() : firsts + 1;
    }
}

}  // namespace nk
