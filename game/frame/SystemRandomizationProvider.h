#pragma once
#include <memory>

#include "engine/core/Random.h"
#include "game/frame/IRandomizationProvider.h"

namespace nk {

// A generator of its own, seeded from the clock: draws in [0, 1).
class SystemRandomizationProvider final : public IRandomizationProvider {
public:
    SystemRandomizationProvider();
    double NextRandomValue() override { return _generator.NextDouble(); }
    static std::shared_ptr<SystemRandomizationProvider> Default() {
        return std::make_shared<SystemRandomizationProvider>();
    }

private:
    RandomGenerator _generator;
};

}  // namespace nk
