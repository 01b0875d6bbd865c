#pragma once
#include "game/economy/IDailyRewardsService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class DailyRewardsServicePlaceholder final : public IDailyRewardsService {};

}  // namespace nk
