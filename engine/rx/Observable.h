/*
 * Push streams built as values: an Observable wraps a subscribe function, and its operators return
 * a new Observable whose function subscribes to the one before it. Nothing runs until Subscribe is
 * called, and state such as the counters of Skip and Take is made at that moment. Subject and
 * ReactiveProperty are the sources; both forward to an Event and can be viewed as an Observable.
 * That view holds a bare pointer to its source, so it must not be subscribed to once the source is
 * gone.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace nk {

// A cold stream: subscribing starts it, disposing the subscription ends it.
template <typename T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Observer)>;

    // Holds no subscribe function, so calling Subscribe on it throws std::bad_function_call.
    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : _subscribe(std::move(subscribe)) {}

    Subscription Subscribe(Observer observer) const { return _subscribe(std::move(observer)); }
    template <typename F>
        requires std::invocable<F>
    Subscription Subscribe(F f) const {
        return _subscribe([f = std::move(f)](const T&) mutable { f(); });
    }

    // Drops the first n values.
    Observable Skip(int n) const {
        auto upstream = _subscribe;
        return Observable([upstream, n](Observer observer) {
            // Made per subscription, so two subscribers skip separately; shared, so copies of the
            // handler use one count. With n = 2 the values met at counts 0 and 1 are dropped and
            // the one at 2 passes.
            auto seen = std::make_shared<int>(0);
            return upstream([observer = std::move(observer), seen, n](const T& value) {
                if ((*seen)++ >= n) observer(value);
            });
        });
    }

    // Passes the first n values, then ends.
    Observable Take(int n) const {
        auto upstream = _subscribe;
        return Observable([upstream, n](Observer observer) {
            struct State {
                int left;
                Subscription upstream;
            };
            auto state = std::make_shared<State>(State{n, {}});
            if (n <= 0) return Subscription();
            // The handler holds the state weakly: the state owns the upstream subscription, and a
            // strong pointer here would close a cycle that keeps both alive.
            state->upstream = upstream([observer = std::move(observer), weak = std::weak_ptr<State>(state)](
                                           const T& value) {
                auto s = weak.lock();
                if (!s || s->left <= 0) return;
                // Counted before the observer runs, so a value raised from inside the observer
                // cannot take the total past n.
                --s->left;
                observer(value);
                if (s->left == 0) s->upstream.Dispose();
            });
            // A source that delivers at once may have used up the count before upstream was set.
            if (state->left <= 0) state->upstream.Dispose();
            // Capturing the state here keeps it alive after this function returns.
            return Subscription([state] { state->upstream.Dispose(); });
        });
    }

    Observable Where(std::function<bool(const T&)> predicate) const {
        auto upstream = _subscribe;
        return Observable([upstream, predicate](Observer observer) {
            return upstream([observer = std::move(observer), predicate](const T& value) {
                if (predicate(value)) observer(value);
            });
        });
    }

private:
    SubscribeFn _subscribe;
};

// Only later values reach a subscriber.
template <typename T>
class Subject {
public:
    Subscription Subscribe(std::function<void(const T&)> observer) const { return _event.Subscribe(std::move(observer)); }
    void OnNext(const T& value) const { _event.Raise(value); }
    Observable<T> AsObservable() const {
        auto list = this;
        return Observable<T>([list](auto observer) { return list->Subscribe(std::move(observer)); });
    }
    size_t ObserverCount() const { return _event.HandlerCount(); }

private:
    Event<const T&> _event;
};

// A value that tells its current value at once on subscribe, then each change of value.
template <typename T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T value) : _value(std::move(value)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return _value; }
    void SetValue(T value) {
        // An equal value stops here: setting 3 over 3 raises nothing.
        if (_value == value) return;
        // Stored before raising, so an observer that reads Value() sees the new value.
        _value = std::move(value);
        _event.Raise(_value);
    }
    void SetValueAndForceNotify(T value) {
        _value = std::move(value);
        _event.Raise(_value);
    }
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    Subscription Subscribe(std::function<void(const T&)> observer) const {
        // Called before it is registered, so a change the observer makes during this first call
        // does not come back to it.
        observer(_value);
        return _event.Subscribe(std::move(observer));
    }
    // Later changes only, without the current value.
    Subscription SubscribeChanges(std::function<void(const T&)> observer) const {
        return _event.Subscribe(std::move(observer));
    }
    Observable<T> AsObservable() const {
        auto self = this;
        return Observable<T>([self](auto observer) { return self->Subscribe(std::move(observer)); });
    }
    size_t ObserverCount() const { return _event.HandlerCount(); }

private:
    T _value{};
    Event<const T&> _event;
};

}  // namespace nk
