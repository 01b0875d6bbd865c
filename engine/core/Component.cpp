#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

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
        engine.Unpark(this);
        if (!_enabledCalled) engine.CallOnEnable(this);
    } else {
        engine.CallOnDisable(this);
    }
}

// StartCoroutine, StopCoroutine and StopAllCoroutines are defined with the routine scheduler
// (engine/routine), the layer above this one.

}  // namespace nk
