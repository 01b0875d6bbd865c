#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace nk {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
struct RoutineState;

// A behaviour on a scene object. The engine calls the virtual callbacks in its usual order;
// every call runs under a guard that logs an exception with the object's path.
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine hosted by this component: it ends when the object is destroyed or deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Ends the subscription when this component's object is destroyed.
    void AddSubscription(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool _removed = false;  // destroyed (memory stays until the end of the frame)
    bool _hasUpdate = false, _hasFixedUpdate = false, _hasLateUpdate = false;
    bool _parked = false;  // waiting to start, but disabled or inactive: not looked at each frame
    int _updateSlot = -1, _fixedSlot = -1, _lateSlot = -1;  // places in the engine's lists
    std::vector<Subscription> _subscriptions;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

inline void Subscription::AddTo(Component& component) { component.AddSubscription(std::move(*this)); }

}  // namespace nk
