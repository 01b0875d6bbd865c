#pragma once
#include <memory>

#include "game/frame/IRandomizationProvider.h"

namespace nk {

// The engine's seeded uniform draw in [0, 1], both ends included.
class EngineRandomizationProvider final : public IRandomizationProvider {
public:
    double NextRandomValue() override;
    static std::shared_ptr<EngineRandomizationProvider> Default() {
        return std::make_shared<EngineRandomizationProvider>();
    }
};

}  // namespace nk
