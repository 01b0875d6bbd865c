#pragma once
#include "engine/routine/Routine.h"

namespace nk {

// Runs timed routines on one object that survives scene changes.
class IRunnerCoroutine {
public:
    virtual ~IRunnerCoroutine() = default;
    virtual RoutineHandle StartCoroutine(Routine routine) = 0;
};

}  // namespace nk
