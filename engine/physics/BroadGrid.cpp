#include "engine/physics/BroadGrid.h"

#include <algorithm>
#include <cmath>

namespace nk {
namespace {
// Cells are indexed by int32: coordinates past this are kept aside instead.
constexpr float kFarthest = 1.0e9f;
}  // namespace

bool BroadGrid::InRange(float coordinate) {
    return std::fabs(coordinate) < kFarthest;
}

int32_t BroadGrid::CellOf(float coordinate) {
    // floor without a library call; InRange keeps it within int32.
    float scaled = coordinate * (1.0f / kCellSize);
    auto cell = static_cast<int32_t>(scaled);
    return cell - (scaled < static_cast<float>(cell) ? 1 : 0);
}

bool BroadGrid::SpanOf(const Rect2D& bounds, Span& span) {
    Vector2 lo = bounds.Min(), hi = bounds.Max();
    if (!InRange(lo.x) || !InRange(lo.y) || !InRange(hi.x) || !InRange(hi.y)) return false;  // NaN too
    float far =
        std::max(std::max(std::fabs(lo.x), std::fabs(lo.y)), std::max(std::fabs(hi.x), std::fabs(hi.y)));
    float margin = 1e-3f + 1e-6f * far;
    span = {CellOf(lo.x - margin), CellOf(lo.y - margin), CellOf(hi.x + margin), CellOf(hi.y + margin)};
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

void BroadGrid::Insert(uint32_t item, Placement& placement) {
    const Span& span = placement.span;
    int64_t count = (int64_t{span.x1} - span.x0 + 1) * (int64_t{span.y1} - span.y0 + 1);
    placement.known = count <= Placement::kKnown ? static_cast<uint32_t>(count) : 0;
    uint32_t i = 0;
    for (int32_t y = span.y0; y <= span.y1; ++y)
        for (int32_t x = span.x0; x <= span.x1; ++x) {
            uint32_t cell = FindOrAdd(x, y);
            _cells[cell].items.push_back(item);
            ++_entries;
            if (placement.known > 0) placement.cells[i++] = cell;
        }
}

std::vector<uint32_t>* BroadGrid::ItemsAt(const Placement& placement, uint32_t i, int32_t x, int32_t y) {
    if (placement.known > 0) return &_cells[placement.cells[i]].items;
    int32_t index = Find(x, y);
    return index < 0 ? nullptr : &_cells[static_cast<size_t>(index)].items;
}

template <typename F>
void BroadGrid::ForEachOwnCell(const Placement& placement, F&& visit) {
    const Span& span = placement.span;
    uint32_t i = 0;
    for (int32_t y = span.y0; y <= span.y1; ++y)
        for (int32_t x = span.x0; x <= span.x1; ++x)
            if (auto* items = ItemsAt(placement, i++, x, y)) visit(*items);
}

void BroadGrid::Remove(uint32_t item, const Placement& placement) {
    ForEachOwnCell(placement, [&](std::vector<uint32_t>& items) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return;
        *it = items.back();
        items.pop_back();
        --_entries;
    });
}

void BroadGrid::Rename(uint32_t from, uint32_t to, const Placement& placement) {
    ForEachOwnCell(placement,
                   [&](std::vector<uint32_t>& items) { std::replace(items.begin(), items.end(), from, to); });
}

void BroadGrid::Clear() {
    for (size_t c = 0; c < _used; ++c) _cells[c].items.clear();
    std::fill(_table.begin(), _table.end(), -1);
    _used = 0;
    _entries = 0;
    _extent = Span{};
}

const std::vector<uint32_t>* BroadGrid::At(int32_t x, int32_t y) const {
    int32_t index = Find(x, y);
    return index < 0 ? nullptr : &_cells[static_cast<size_t>(index)].items;
}

}  // namespace nk
