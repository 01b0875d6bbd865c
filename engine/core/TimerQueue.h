#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/Owner.h"

namespace nk {

// Callbacks due at a time on one clock, run in order of due time then scheduling order.
class TimerQueue {
public:
    // A period shorter than the frame ticks once per period that has passed, up to this many
    // times a run; beyond that the missed ticks are skipped (and logged).
    static constexpr int kMaxCatchUpTicks = 10000;

    struct Entry {
        Owner owner;
        std::function<void()> callback;
        int64_t periodMicros = 0;  // 0: once
        bool cancelled = false;
    };

    // The callback is dropped, never run, once its owner is gone. Returns the entry so the caller
    // can cancel it.
    std::shared_ptr<Entry> Schedule(Owner owner, int64_t dueMicros, std::function<void()> callback,
                                    int64_t periodMicros = 0);
    // Runs every callback due at or before now.
    void Run(int64_t nowMicros);
    // Timers still waiting (cancelled ones and those of dead owners may count until pruned).
    size_t Pending() const { return _heap.size(); }
    void Clear();

private:
    struct Item {
        int64_t due;
        uint64_t sequence;
        std::shared_ptr<Entry> entry;
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
    };
    void RunOne(const Item& item, int64_t nowMicros);
    void Prune();

    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> _heap;
    uint64_t _sequence = 0;
    size_t _pruneAt = 64;
};

}  // namespace nk
