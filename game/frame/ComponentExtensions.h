#pragma once
#include <functional>

#include "engine/routine/Routine.h"

namespace nk {

class Component;

class ComponentExtensions {
public:
    // Calls the action after delay seconds of real time; the wait dies with the component.
    static RoutineHandle InvokeDelay(Component& component, std::function<void()> action, float delay);
};

}  // namespace nk
