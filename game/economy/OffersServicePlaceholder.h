#pragma once
#include "engine/di/Container.h"

namespace nk {

// Timed offers; stands in until they are built. Bound with the container's start-up step,
// which it does not use yet.
class OffersServicePlaceholder final : public IInitializable {
public:
    void Initialize() override {}
};

}  // namespace nk
