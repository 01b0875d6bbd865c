/*
 * Forwards the engine's random draw as a double, its range unchanged.
 */
#include "game/frame/EngineRandomizationProvider.h"

#include "engine/core/Random.h"

namespace nk {

double EngineRandomizationProvider::NextRandomValue() {
    return static_cast<double>(Random::Value());
}

}  // namespace nk
