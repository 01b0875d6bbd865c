#pragma once

namespace nk {

// Prices of survivalists and boss cards, purchases, bought offers.
class IShopService {
public:
    virtual ~IShopService() = default;
};

}  // namespace nk
