#pragma once
#include "game/economy/IShopService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class ShopServicePlaceholder final : public IShopService {};

}  // namespace nk
