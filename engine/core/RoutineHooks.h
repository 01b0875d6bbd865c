#pragma once

namespace nk {

class Component;

// What the frame loop asks of routines, which live a layer above core. The routine layer's
// scheduler puts itself in the engine when first used; until then there are no routines and
// these do nothing.
class RoutineHooks {
public:
    virtual ~RoutineHooks() = default;
    // The routine phase of the frame, after Update.
    virtual void RunFrame() {}
    // After each fixed step.
    virtual void RunFixedStep() {}
    // Ends the routines a component hosts (it was deactivated or destroyed).
    virtual void StopAll(Component& /*host*/) {}
};

}  // namespace nk
