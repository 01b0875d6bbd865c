#include "engine/physics/BroadGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nk {
namespace {
// Cells are indexed by int32: coordinates past this are kept aside instead.
constexpr float kFarthest = 1.0e9f;
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

void BroadGrid::Items::PushBack(const Entry& e) {
    if (_count == _blocks.size() * kLanes) {
        _blocks.emplace_back();
        for (size_t lane = 0; lane < kLanes; ++lane) Set(_count + lane, {kInf, kInf, -kInf, -kInf, 0});
    }
    Set(_count++, e);
}

void BroadGrid::Items::PopBack() {
    Set(--_count, {kInf, kInf, -kInf, -kInf, 0});
}

void BroadGrid::Items::Clear() {
    while (_count > 0) PopBack();
}

size_t BroadGrid::Items::Near(Vector2 lo, Vector2 hi, int32_t x, int32_t y, uint32_t* out, bool onlyCell) const {
    size_t count = 0;
#if defined(__SSE2__)
    // The same comparisons and the same floor as CellOf, four lanes at a time; lanes past the
    // end meet nothing.
    const __m128 loX = _mm_set1_ps(lo.x), loY = _mm_set1_ps(lo.y);
    const __m128 hiX = _mm_set1_ps(hi.x), hiY = _mm_set1_ps(hi.y);
    const __m128 scale = _mm_set1_ps(1.0f / kCellSize);
    const __m128i cellX = _mm_set1_epi32(x), cellY = _mm_set1_epi32(y);
    auto floorCell = [&](__m128 v) {
        __m128 scaled = _mm_mul_ps(v, scale);
        __m128i cell = _mm_cvttps_epi32(scaled);
        __m128i below = _mm_castps_si128(_mm_cmplt_ps(scaled, _mm_cvtepi32_ps(cell)));
        return _mm_add_epi32(cell, below);  // below is -1 where true
    };
    const size_t blocks = (_count + kLanes - 1) / kLanes;
    for (size_t k = 0; k < blocks; ++k) {
        const Block& b = _blocks[k];
        __m128 bLoX = _mm_loadu_ps(b.loX), bLoY = _mm_loadu_ps(b.loY);
        __m128 meets = _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(loX, _mm_loadu_ps(b.hiX)), _mm_cmplt_ps(bLoX, hiX)),
                                  _mm_and_ps(_mm_cmplt_ps(loY, _mm_loadu_ps(b.hiY)), _mm_cmplt_ps(bLoY, hiY)));
        int mask = _mm_movemask_ps(meets);
        if (mask == 0) continue;
        if (!onlyCell) {
            __m128i here = _mm_and_si128(_mm_cmpeq_epi32(floorCell(_mm_max_ps(loX, bLoX)), cellX),
                                         _mm_cmpeq_epi32(floorCell(_mm_max_ps(loY, bLoY)), cellY));
            mask &= _mm_movemask_ps(_mm_castsi128_ps(here));
        }
        for (; mask != 0; mask &= mask - 1) out[count++] = b.item[__builtin_ctz(static_cast<unsigned>(mask))];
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

bool BroadGrid::InRange(float coordinate) {
    return std::fabs(coordinate) < kFarthest;
}

bool BroadGrid::SpanOf(const Rect2D& bounds, Span& span) {
    Vector2 lo = bounds.Min(), hi = bounds.Max();
#if defined(__SSE2__)
    // What the scalar form below does, every edge at once (a mover asks it each step).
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

uint32_t BroadGrid::Hash(int32_t x, int32_t y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

int32_t BroadGrid::Find(int32_t x, int32_t y) const {
    if (_table.empty()) return -1;
    size_t mask = _table.size() - 1;
    for (size_t i = Hash(x, y) & mask;; i = (i + 1) & mask) {
        int32_t index = _table[i];
        if (index < 0) return -1;
        const Cell& cell = _cells[static_cast<size_t>(index)];
        if (cell.x == x && cell.y == y) return index;
    }
}

void BroadGrid::Grow() {
    size_t size = std::max<size_t>(64, _table.size() * 2);
    _table.assign(size, -1);
    size_t mask = size - 1;
    for (size_t c = 0; c < _used; ++c) {
        size_t i = Hash(_cells[c].x, _cells[c].y) & mask;
        while (_table[i] >= 0) i = (i + 1) & mask;
        _table[i] = static_cast<int32_t>(c);
    }
}

uint32_t BroadGrid::FindOrAdd(int32_t x, int32_t y) {
    if (int32_t index = Find(x, y); index >= 0) return static_cast<uint32_t>(index);
    if ((_used + 1) * 2 > _table.size()) Grow();
    if (_used == _cells.size()) _cells.emplace_back();
    Cell& cell = _cells[_used];
    cell.x = x;
    cell.y = y;
    size_t mask = _table.size() - 1;
    size_t i = Hash(x, y) & mask;
    while (_table[i] >= 0) i = (i + 1) & mask;
    _table[i] = static_cast<int32_t>(_used);
    if (_used == 0) {
        _extent = {x, y, x, y};
    } else {
        _extent = {std::min(_extent.x0, x), std::min(_extent.y0, y), std::max(_extent.x1, x),
                   std::max(_extent.y1, y)};
    }
    return static_cast<uint32_t>(_used++);
}

void BroadGrid::Insert(Placement& placement, const Entry& entry) {
    const Span& span = placement.span;
    int64_t count = (int64_t{span.x1} - span.x0 + 1) * (int64_t{span.y1} - span.y0 + 1);
    placement.known = count <= Placement::kKnown ? static_cast<uint32_t>(count) : 0;
    uint32_t i = 0;
    for (int32_t y = span.y0; y <= span.y1; ++y)
        for (int32_t x = span.x0; x <= span.x1; ++x) {
            uint32_t cell = FindOrAdd(x, y);
            auto& items = _cells[cell].items;
            if (placement.known > 0) {
                placement.cells[i] = cell;
                placement.at[i++] = static_cast<uint32_t>(items.size());
            }
            items.PushBack(entry);
            ++_entries;
        }
}

void BroadGrid::Reshape(const Placement& placement, const Entry& entry) {
    if (placement.known > 0) {
        // A mover's usual case: its cells and places are at hand.
        for (uint32_t i = 0; i < placement.known; ++i) _cells[placement.cells[i]].items.Set(placement.at[i], entry);
        return;
    }
    ForEachOwnCell(entry.item, placement, [&](uint32_t, Cell& cell, uint32_t at) { cell.items.Set(at, entry); });
}

void BroadGrid::Rename(uint32_t from, uint32_t to, const Placement& placement) {
    ForEachOwnCell(from, placement, [&](uint32_t, Cell& cell, uint32_t at) { cell.items.SetItem(at, to); });
}

void BroadGrid::Clear() {
    for (size_t c = 0; c < _used; ++c) _cells[c].items.Clear();
    std::fill(_table.begin(), _table.end(), -1);
    _used = 0;
    _entries = 0;
    _extent = Span{};
}

const BroadGrid::Items* BroadGrid::At(int32_t x, int32_t y) const {
    int32_t index = Find(x, y);
    return index < 0 ? nullptr : &_cells[static_cast<size_t>(index)].items;
}

}  // namespace nk
