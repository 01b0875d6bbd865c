#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace nk {

class Engine;

// A scene object: name, tag, active flag, transform and components.
class GameObject final : public Object {
public:
    // Creates an object in the active scene (under parent when given).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // The first active object with the tag, in creation order; null when there is none.
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // Every component of type T on active objects (or all objects), in creation order.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    // Object names from the root joined by "/".
    std::string Path() const;

    // Makes a child object.
    GameObject& AddChild(const std::string& name);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Changes whenever a component is added or removed, and is never the same on two objects or
    // twice on one: what was worked out from the list holds while it stays.
    uint64_t ComponentsStamp() const { return _componentsStamp; }

    // Destroy was called (the object goes at the end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }
    bool IsPersistent() const { return _sceneId == 0; }
    int SceneId() const { return _sceneId; }
    uint64_t CreationIndex() const { return _creationIndex; }

    // Raised once, just before the object's components get OnDestroy.
    Event<GameObject&> Destroyed;

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, Engine& engine, int sceneId, uint64_t creationIndex);
    void AttachComponent(Component* component, bool hasUpdate, bool hasFixed, bool hasLate);
    void ComponentsChanged();
    void RefreshActiveInHierarchy(bool parentActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _destroyed = false;  // its OnDestroy callbacks have run
    bool _constructing = false;  // part of a template or scene still being built
    bool _injected = false;
    size_t _slot = 0;  // its place in the engine's object list
    int _sceneId;
    uint64_t _creationIndex;
    Engine* _engine;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    uint64_t _componentsStamp = 0;
};

template <typename T>
constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <typename T>
constexpr bool kOverridesFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <typename T>
constexpr bool kOverridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    _components.push_back(std::move(component));
    AttachComponent(&ref, kOverridesUpdate<T>, kOverridesFixedUpdate<T>, kOverridesLateUpdate<T>);
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (auto* child : _transform.Children()) {
        child->GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (auto* found = t->GetGameObject().GetComponent<T>()) return found;
    return nullptr;
}

// The engine's objects in creation order. Freed objects leave an empty slot until the list is
// compacted, so destroying one never walks them all; iteration skips the empty slots.
class ObjectList {
public:
    class Iterator {
    public:
        Iterator(GameObject* const* at, GameObject* const* end) : _at(at), _end(end) { Skip(); }
        GameObject* operator*() const { return *_at; }
        Iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return _at != other._at; }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        void Skip() {
            while (_at != _end && !*_at) ++_at;
        }
        GameObject* const* _at;
        GameObject* const* _end;
    };
    explicit ObjectList(const std::vector<GameObject*>& slots) : _slots(&slots) {}
    Iterator begin() const { return {_slots->data(), _slots->data() + _slots->size()}; }
    Iterator end() const { return {_slots->data() + _slots->size(), _slots->data() + _slots->size()}; }

private:
    const std::vector<GameObject*>* _slots;
};

// Every live object in creation order; defined by the engine.
ObjectList AllGameObjects();

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (auto* go : AllGameObjects()) {
        if (go->IsDestroyPending() || (!includeInactive && !go->ActiveInHierarchy())) continue;
        for (auto& c : go->Components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// Destroys the object (with its children) at the end of the frame, or after a delay of game time.
void Destroy(GameObject* object, double delaySeconds = 0);
void Destroy(Component* component);
// Keeps the object (a root) across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace nk
