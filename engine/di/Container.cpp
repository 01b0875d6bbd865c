/*
 * Creates and hands out one shared instance per binding, found through a map from type to binding
 * index and caster. Start makes the instances, then runs the late injections, then the initialise
 * hooks. A factory may resolve other types while it runs, so Instance recurses, with _creating as
 * the stack of bindings under way.
 */
#include "engine/di/Container.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Injectable.h"

namespace nk {

std::string DemangledTypeName(const std::type_index& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // The demangler allocates the name with malloc, so it is freed here; free accepts null when
    // demangling failed.
    std::free(name);
    return result;
}

Container::~Container() {
    // Later bindings may hold earlier ones; release in reverse.
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) it->instance.reset();
}

void Container::AddKey(std::type_index type, size_t index, Caster cast) {
    if (_keys.count(type))
        throw std::logic_error("type " + DemangledTypeName(type) + " is bound twice");
    _keys.emplace(type, Key{index, std::move(cast)});
}

std::shared_ptr<void>& Container::Instance(size_t index) {
    Binding& binding = _bindings[index];
    // Instances given through BindInstance also return here, so they never enter _creationOrder.
    if (binding.instance) return binding.instance;
    if (binding.creating) {
        std::string chain;
        bool inCycle = false;
        // Skips what merely led to the cycle: with A, B and C under way and B asked for again, the
        // message reads "B -> C -> B".
        for (size_t i : _creating) {
            if (i == index) inCycle = true;
            if (inCycle) chain += _bindings[i].name + " -> ";
        }
        chain += binding.name;
        throw std::logic_error("binding cycle: " + chain);
    }
    binding.creating = true;
    _creating.push_back(index);
    try {
        auto made = binding.factory(*this);
        // Indexed afresh, because a factory that binds more may reallocate _bindings and leave the
        // reference above dangling.
        _bindings[index].instance = made;
    } catch (...) {
        // Cleared on failure too, or a later attempt would be reported as a cycle.
        _bindings[index].creating = false;
        _creating.pop_back();
        throw;
    }
    _bindings[index].creating = false;
    _creating.pop_back();
    _creationOrder.push_back(_bindings[index].name);
    return _bindings[index].instance;
}

std::shared_ptr<void> Container::ResolveKey(std::type_index type, bool required) {
    auto it = _keys.find(type);
    if (it == _keys.end()) {
        if (!required) return nullptr;
        std::string needer = _creating.empty() ? std::string() : " (needed by " + _bindings[_creating.back()].name + ")";
        throw std::logic_error("no binding for " + DemangledTypeName(type) + needer);
    }
    // The caster adjusts the pointer to the requested type, whose address may differ from the
    // bound object's under multiple inheritance.
    return it->second.cast(Instance(it->second.index));
}

void Container::Start() {
    if (_started) return;
    _started = true;
    // If the first factory resolves the third binding, the creation order is third, first, second;
    // the loop then finds the third already made.
    for (size_t i = 0; i < _bindings.size(); ++i) Instance(i);
    for (auto& binding : _bindings)
        if (binding.lateInject) binding.lateInject(binding.instance, *this);
    for (auto& binding : _bindings)
        if (binding.initialize) binding.initialize(binding.instance);
}

void Container::InjectGameObject(GameObject& root) {
    for (auto& c : root.Components())
        if (auto* injectable = dynamic_cast<Injectable*>(c.get())) injectable->InjectFrom(*this);
    // A parent's components are injected before those of its children.
    for (Transform* child : root.transform().Children()) InjectGameObject(child->GetGameObject());
}

}  // namespace nk
