/*
 * Stores cells in a dense array and finds them by coordinates through a hash table of indices.
 * Insert adds an item to every cell of its span and notes in the placement where each entry
 * landed, which lets later updates of small spans skip the search. Cells are never dropped singly,
 * so those indices hold until Clear.
 */
#include "engine/physics/BroadGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nk {
namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

void BroadGrid::Items::PushBack(const Entry& e) {
    // Storage grows a block of four lanes at a time. Flag words past the first 64 items are sized
    // before Set writes to them: 68 lanes need one extra word, 132 need two.
    if (_count == _blocks.size() * kLanes) {
        _blocks.emplace_back();
        _items.resize(_blocks.size() * kLanes);
        if (_items.size() > 64) _moreFirsts.resize((_items.size() - 1) / 64);
        // Inverted infinite bounds fail every overlap comparison, so a scan can test whole blocks
        // without checking the count.
        for (size_t lane = 0; lane < kLanes; ++lane) Set(_count + lane, {kInf, kInf, -kInf, -kInf, 0});
    }
    Set(_count++, e);
}

// Needs a non-empty list. The freed lane gets the bounds that meet nothing, since scans still read
// it.
void BroadGrid::Items::PopBack() {
    Set(--_count, {kInf, kInf, -kInf, -kInf, 0});
}

void BroadGrid::Items::Clear() {
    while (_count > 0) PopBack();
}

uint32_t BroadGrid::Hash(int32_t x, int32_t y) {
    // Unsigned arithmetic lets negative coordinates wrap harmlessly; the shifts below bring high
    // bits down to where the table mask keeps them.
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

int32_t BroadGrid::Find(int32_t x, int32_t y) const {
    if (_table.empty()) return -1;
    size_t mask = _table.size() - 1;
    // Linear probing ends because the table is kept at most half full, so an empty slot exists.
    // The mask needs a power-of-two size, which Grow keeps.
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
    // With 64 slots, the 33rd cell gives 66 > 64 and doubles the table. This comes before probing,
    // as growing moves every slot.
    if ((_used + 1) * 2 > _table.size()) Grow();
    // After Clear, old cells are reused along with their item storage.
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

void BroadGrid::Insert(Placement& placement, const Entry& placed) {
    const Span& span = placement.span;
    Entry entry = placed;
    const int64_t count = CellCount(span);
    // A 2 by 2 span is recorded; a 3 by 2 span has six cells, so known is 0 and later updates
    // search for the item. ForEachOwnCell relies on this same row-by-row order.
    placement.known = count <= Placement::kKnown ? static_cast<uint32_t>(count) : 0;
    uint32_t i = 0;
    for (int32_t y = span.y0; y <= span.y1; ++y)
        for (int32_t x = span.x0; x <= span.x1; ++x) {
            uint32_t cell = FindOrAdd(x, y);
            auto& items = _cells[cell].items;
            entry.firstColumn = x == span.x0;
            entry.firstRow = y == span.y0;
            if (placement.known > 0) {
                placement.cells[i] = cell;
                // The size before the push is the index the entry is about to take.
                placement.at[i++] = static_cast<uint32_t>(items.size());
            }
            items.PushBack(entry);
            ++_entries;
        }
}

void BroadGrid::ReshapeFar(const Placement& placement, const Entry& entry) {
    ForEachOwnCell(entry.item, placement, [&](uint32_t, Cell& cell, uint32_t at) { cell.items.SetBounds(at, entry); });
}

void BroadGrid::Rename(uint32_t from, uint32_t to, const Placement& placement) {
    ForEachOwnCell(from, placement, [&](uint32_t, Cell& cell, uint32_t at) { cell.items.SetItem(at, to); });
}

void BroadGrid::Clear() {
    // Old coordinates may stay in the cells, as the emptied table no longer leads to them.
    for (size_t c = 0; c < _used; ++c) _cells[c].items.Clear();
    std::fill(_table.begin(), _table.end(), -1);
    _used = 0;
    _entries = 0;
    _extent = Span{};
}

// The pointer is good until an Insert adds a cell, which may move the array.
const BroadGrid::Items* BroadGrid::At(int32_t x, int32_t y) const {
    int32_t index = Find(x, y);
    return index < 0 ? nullptr : &_cells[static_cast<size_t>(index)].items;
}

}  // namespace nk
