#pragma once
#include <memory>

#include "engine/core/Ref.h"

namespace nk {

// Who a deferred callback belongs to. Every callback that runs later (tween and sequence
// callbacks, timers, next-frame actions, wait predicates, permanent event handlers) is given one,
// and is dropped, never run, once its owner is gone:
// - a scene object or component: the callback dies with it;
// - a service's Lifetime member: the callback dies with the service;
// - Owner::Unowned(): only for callbacks that reach nothing that can die (values, shared state).
class Owner {
public:
    Owner(const Object& owner) : _handle(owner.Handle()) {}
    Owner(const Object* owner) : _handle(owner ? owner->Handle() : Dead()) {}
    template <typename T>
    Owner(const Ref<T>& ref) : Owner(static_cast<const Object*>(ref.Get())) {}
    static Owner Unowned() { return Owner(); }

    bool Alive() const { return !_handle || _handle->alive; }
    bool IsUnowned() const { return !_handle; }
    // The owner's identity (null when unowned), for things that die with it.
    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

private:
    Owner() = default;
    static const std::shared_ptr<ObjectHandle>& Dead() {
        static const auto dead = std::make_shared<ObjectHandle>(ObjectHandle{false});
        return dead;
    }
    std::shared_ptr<ObjectHandle> _handle;
};

// A token a service keeps as a member so that what it schedules dies with it.
class Lifetime final : public Object {};

}  // namespace nk
