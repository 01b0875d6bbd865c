#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Owner.h"
#include "engine/core/Subscription.h"

namespace nk {

namespace detail {
// Logs a handler's exception and lets the raise go on; defined in core.
void ReportHandlerException(const char* what);

template <typename... Args>
struct HandlerList {
    struct Entry {
        uint64_t id;
        std::function<void(Args...)> fn;
        bool alive;
        Owner owner;
    };
    // A deque keeps a running handler in place when another is added during the raise.
    std::deque<Entry> entries;
    uint64_t nextId = 1;
    int raising = 0;
    bool dirty = false;
    size_t pruneAt = 16;

    uint64_t Add(std::function<void(Args...)> fn, Owner owner = Owner::Unowned()) {
        // An event that is added to often but seldom raised still lets go of dead owners' handlers.
        if (raising == 0 && entries.size() >= pruneAt) {
            std::erase_if(entries, [](const Entry& e) { return !e.alive || !e.owner.Alive(); });
            pruneAt = std::max<size_t>(16, entries.size() * 2);
        }
        uint64_t id = nextId++;
        entries.push_back(Entry{id, std::move(fn), true, std::move(owner)});
        return id;
    }
    void Remove(uint64_t id) {
        auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                   [](const Entry& e, uint64_t value) { return e.id < value; });
        if (it == entries.end() || it->id != id) return;
        if (raising > 0) {
            it->alive = false;
            dirty = true;
        } else {
            entries.erase(it);
        }
    }
    void Clear() {
        if (raising > 0) {
            for (auto& e : entries) e.alive = false;
            dirty = true;
        } else {
            entries.clear();
        }
    }
    template <typename... Call>
    void Raise(Call&&... args) {
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = entries[i];
            if (!entry.alive) continue;
            if (!entry.owner.Alive()) {
                // Its owner is gone: drop it unrun, and its captures with it.
                entry.alive = false;
                entry.fn = nullptr;
                dirty = true;
                continue;
            }
            try {
                entry.fn(args...);
            } catch (const std::exception& e) {
                ReportHandlerException(e.what());
            } catch (...) {
                ReportHandlerException("unknown exception");
            }
        }
        if (--raising == 0 && dirty) {
            dirty = false;
            std::erase_if(entries, [](const Entry& e) { return !e.alive; });
        }
    }
    size_t AliveCount() const {
        auto counts = [](const Entry& e) { return e.alive && e.owner.Alive(); };
        return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), counts));
    }
};

template <typename... Args>
Subscription MakeSubscription(const std::shared_ptr<HandlerList<Args...>>& list, uint64_t id) {
    return Subscription([weak = std::weak_ptr<HandlerList<Args...>>(list), id] {
        if (auto l = weak.lock()) l->Remove(id);
    });
}
}  // namespace detail

// A plain multicast event: handlers see only later raises; a handler added twice runs twice.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    Event() : _list(std::make_shared<detail::HandlerList<Args...>>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) const {
        return detail::MakeSubscription(_list, _list->Add(std::move(handler)));
    }
    // Adds a handler that stays until its owner is gone (checked on each raise) or the event ends.
    void Add(Owner owner, Handler handler) const { _list->Add(std::move(handler), std::move(owner)); }
    template <typename... Call>
    void Raise(Call&&... args) const {
        auto keep = _list;  // a handler may destroy the event's owner
        keep->Raise(std::forward<Call>(args)...);
    }
    template <typename... Call>
    void operator()(Call&&... args) const {
        Raise(std::forward<Call>(args)...);
    }
    void Clear() const { _list->Clear(); }
    size_t HandlerCount() const { return _list->AliveCount(); }

private:
    std::shared_ptr<detail::HandlerList<Args...>> _list;
};

}  // namespace nk
