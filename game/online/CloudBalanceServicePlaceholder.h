#pragma once
#include "game/online/ICloudBalanceService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class CloudBalanceServicePlaceholder final : public ICloudBalanceService {};

}  // namespace nk
