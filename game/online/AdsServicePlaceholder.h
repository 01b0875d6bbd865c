#pragma once
#include "game/online/IAdsService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class AdsServicePlaceholder final : public IAdsService {};

}  // namespace nk
