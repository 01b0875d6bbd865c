#include "engine/core/TimerQueue.h"

#include "engine/core/Log.h"

namespace nk {

std::shared_ptr<TimerQueue::Entry> TimerQueue::Schedule(int64_t dueMicros, std::function<void()> callback,
                                                        int64_t periodMicros) {
    auto entry = std::make_shared<Entry>(Entry{std::move(callback), periodMicros, false});
    _heap.push(Item{dueMicros, _sequence++, entry});
    return entry;
}

void TimerQueue::Run(int64_t nowMicros) {
    // Take what is due first, so a callback scheduling for "now" runs next frame, not in this loop.
    std::vector<Item> due;
    while (!_heap.empty() && _heap.top().due <= nowMicros) {
        due.push_back(_heap.top());
        _heap.pop();
    }
    for (auto& item : due) {
        if (item.entry->cancelled) continue;
        int64_t at = item.due;
        // A period shorter than the frame ticks once per period that has passed.
        for (int guard = 0; guard < 10000; ++guard) {
            try {
                item.entry->callback();
            } catch (const std::exception& e) {
                Log::Error(Str("timer callback: ", e.what()));
                Log::CountComponentError();
            }
            if (item.entry->cancelled || item.entry->periodMicros <= 0) break;
            at += item.entry->periodMicros;
            if (at > nowMicros) {
                _heap.push(Item{at, _sequence++, item.entry});
                break;
            }
        }
    }
}

void TimerQueue::Clear() {
    while (!_heap.empty()) _heap.pop();
}

}  // namespace nk
