#include "engine/core/TimerQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace nk {
namespace {
bool Dropped(const TimerQueue::Entry& entry) { return entry.cancelled || !entry.owner.Alive(); }

void ReportCallbackError(const char* what) {
    Log::Error(Str("exception in a timer callback: ", what));
    Log::CountComponentError();
}
}  // namespace

std::shared_ptr<TimerQueue::Entry> TimerQueue::Schedule(Owner owner, int64_t dueMicros,
                                                        std::function<void()> callback,
                                                        int64_t periodMicros) {
    auto entry = std::make_shared<Entry>(Entry{std::move(owner), std::move(callback), periodMicros, false});
    if (_heap.size() >= _pruneAt) Prune();
    _heap.push(Item{dueMicros, _sequence++, entry});
    return entry;
}

void TimerQueue::Prune() {
    // Far-off timers of dead owners would otherwise keep their captures until they fall due.
    std::vector<Item> kept;
    kept.reserve(_heap.size());
    while (!_heap.empty()) {
        if (!Dropped(*_heap.top().entry)) kept.push_back(_heap.top());
        _heap.pop();
    }
    for (auto& item : kept) _heap.push(std::move(item));
    _pruneAt = std::max<size_t>(64, _heap.size() * 2);
}

void TimerQueue::Run(int64_t nowMicros) {
    // Take what is due first, so a callback scheduling for "now" runs next frame, not in this loop.
    std::vector<Item> due;
    while (!_heap.empty() && _heap.top().due <= nowMicros) {
        due.push_back(_heap.top());
        _heap.pop();
    }
    size_t next = 0;
    try {
        for (; next < due.size(); ++next) RunOne(due[next], nowMicros);
    } catch (...) {
        // Only the bookkeeping itself can get here (callbacks are guarded): keep the rest queued.
        for (++next; next < due.size(); ++next) _heap.push(std::move(due[next]));
        throw;
    }
}

void TimerQueue::RunOne(const Item& item, int64_t nowMicros) {
    Entry& entry = *item.entry;
    int64_t at = item.due;
    for (int tick = 0; tick < kMaxCatchUpTicks; ++tick) {
        if (Dropped(entry)) return;
        try {
            entry.callback();
        } catch (const std::exception& e) {
            ReportCallbackError(e.what());
        } catch (...) {
            ReportCallbackError("unknown exception");
        }
        if (Dropped(entry) || entry.periodMicros <= 0) return;
        at += entry.periodMicros;
        if (at > nowMicros) {
            _heap.push(Item{at, _sequence++, item.entry});
            return;
        }
    }
    // Too far behind to catch up tick by tick: skip to the first period after now.
    const int64_t behind = nowMicros - at;
    const int64_t skipped = behind / entry.periodMicros + 1;
    at += skipped * entry.periodMicros;
    Log::Warning(Str("a periodic timer fell ", skipped, " ticks behind; they are skipped"));
    _heap.push(Item{at, _sequence++, item.entry});
}

void TimerQueue::Clear() {
    while (!_heap.empty()) _heap.pop();
}

}  // namespace nk
