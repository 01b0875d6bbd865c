#pragma once
#include "game/economy/IAttemptsService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class AttemptsServicePlaceholder final : public IAttemptsService {};

}  // namespace nk
