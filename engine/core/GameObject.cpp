/*
 * Carries out the scene object's non-template work. Creation, activation and destruction go to the
 * engine: static calls and the free functions use the current one, members the one the object was
 * built with. Tag lookups scan all objects on each call, skipping inactive ones and those awaiting
 * destruction.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace nk {

GameObject::GameObject(std::string name, Engine& engine, int sceneId, uint64_t creationIndex)
    : _name(std::move(name)), _sceneId(sceneId), _creationIndex(creationIndex), _engine(&engine) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Engine::Current().CreateObject(name, parent);
}

GameObject& GameObject::AddChild(const std::string& name) { return *_engine->CreateObject(name, &_transform); }

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto* go : AllGameObjects())
        if (go->_tag == tag && go->_activeInHierarchy && !go->_destroyPending) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto* go : AllGameObjects())
        if (go->_tag == tag && go->_activeInHierarchy && !go->_destroyPending) out.push_back(go);
    return out;
}

void GameObject::SetActive(bool active) { _engine->SetActiveInternal(this, active); }

std::string GameObject::Path() const {
    std::string path = _name;
    // Prepends each ancestor in turn: Lamp under Desk under Room grows from "Lamp" to "Desk/Lamp"
    // to "Room/Desk/Lamp".
    for (const Transform* t = _transform.Parent(); t; t = t->Parent()) path = t->GetGameObject()._name + "/" + path;
    return path;
}

// One counter serves all objects, which keeps stamps unique across them. The first stamp is 1, so
// 0 means the list has never changed.
void GameObject::ComponentsChanged() {
    static uint64_t stamps = 0;
    _componentsStamp = ++stamps;
}

// AddComponent has already stored the component in the list. The back pointer and flags are set
// before the engine is told, so it receives a component that knows its object.
void GameObject::AttachComponent(Component* component, bool hasUpdate, bool hasFixed, bool hasLate) {
    ComponentsChanged();
    component->_gameObject = this;
    component->_hasUpdate = hasUpdate;
    component->_hasFixedUpdate = hasFixed;
    component->_hasLateUpdate = hasLate;
    _engine->ComponentAdded(component);
}

void Destroy(GameObject* object, double delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace nk
