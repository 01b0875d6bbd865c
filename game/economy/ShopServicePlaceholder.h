#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/economy/IShopService.h"

namespace nk {

// Stands in until the service is built: only the boss price and the boss night's fee.
class ShopServicePlaceholder final : public IShopService {
public:
    ShopServicePlaceholder() = default;
    ShopServicePlaceholder(std::shared_ptr<IStatsService> statsService,
                           std::shared_ptr<IStaticDataService> staticDataService)
        : _statsService(std::move(statsService)), _staticDataService(std::move(staticDataService)) {}

    // The other-balance cell at the boss's number + 1, column 1.
    int GetPriceBoss(TypeBoss type) override {
        if (!_staticDataService) return 0;
        const std::string cell = _staticDataService->GetDataOtherBalance(static_cast<int>(type) + 1, 1);
        try {
            return std::stoi(cell);
        } catch (const std::exception&) {
            throw std::runtime_error("the boss price \"" + cell + "\" is not a whole number");
        }
    }
    void GiveBossCards(TypeBoss typeBoss) override {
        if (_statsService) _statsService->IncCountBossCard(typeBoss, -GetPriceBoss(typeBoss));
    }

private:
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IStaticDataService> _staticDataService;
};

}  // namespace nk
