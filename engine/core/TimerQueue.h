#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace nk {

// Callbacks due at a time on one clock, run in order of due time then scheduling order.
class TimerQueue {
public:
    struct Entry {
        std::function<void()> callback;
        int64_t periodMicros = 0;  // 0: once
        bool cancelled = false;
    };

    // Returns the entry so the caller can cancel it.
    std::shared_ptr<Entry> Schedule(int64_t dueMicros, std::function<void()> callback, int64_t periodMicros = 0);
    // Runs every callback due at or before now.
    void Run(int64_t nowMicros);
    size_t Pending() const { return _heap.size(); }
    void Clear();

private:
    struct Item {
        int64_t due;
        uint64_t sequence;
        std::shared_ptr<Entry> entry;
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
    };
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> _heap;
    uint64_t _sequence = 0;
};

}  // namespace nk
