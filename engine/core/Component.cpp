#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineScheduler.h"

namespace nk {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::Name() const { return _gameObject->Name(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || _gameObject->_constructing || !_gameObject->ActiveInHierarchy() || _removed) return;
    auto& engine = *_gameObject->_engine;
    if (enabled) {
        if (!_enabledCalled) engine.CallOnEnable(this);
    } else {
        engine.CallOnDisable(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return _gameObject->_engine->Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (handle.Valid()) _gameObject->_engine->Routines().Stop(handle.State());
}

void Component::StopAllCoroutines() { _gameObject->_engine->Routines().StopAll(*this); }

}  // namespace nk
