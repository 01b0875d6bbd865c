#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace nk {

class Component;
class CompositeDisposable;

// An RAII handle of one subscription: disposing it (or destroying it) ends the subscription.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _dispose = std::exchange(other._dispose, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto dispose = std::exchange(_dispose, nullptr)) dispose();
    }
    bool Active() const { return static_cast<bool>(_dispose); }

    // Ties the subscription to a component's object: it ends when the object is destroyed.
    void AddTo(Component& component);
    void AddTo(CompositeDisposable& composite);
    // Keeps the subscription for as long as its source lives.
    void Forget() { _dispose = nullptr; }

private:
    std::function<void()> _dispose;
};

// Holds many subscriptions and ends them together.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }
    void Add(Subscription subscription) { _items.push_back(std::move(subscription)); }
    void Dispose() {
        auto items = std::move(_items);
        _items.clear();
        for (auto& item : items) item.Dispose();
    }
    size_t Count() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
};

inline void Subscription::AddTo(CompositeDisposable& composite) { composite.Add(std::move(*this)); }

}  // namespace nk
