/*
 * Answers the shop interface from the default shop data and two optional services, with no store
 * behind it. Survivalist prices, offers and main positions come from the ShopData held here; the
 * boss price is read from the static data table, and the boss night's fee is taken off through the
 * stats service. The purchase calls do nothing, and the subscription methods return an empty
 * Subscription, so a callback passed in is dropped without being called.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/economy/IShopService.h"

namespace nk {

// A shop without a store, for tests that need only the boss price and the boss night's fee:
// survivalist prices from the default data, nothing sold.
class ShopServicePlaceholder final : public IShopService {
public:
    // Leaves both services null: the boss price is then 0, GiveBossCards changes nothing and no
    // offer counts as bought.
    ShopServicePlaceholder() = default;
    ShopServicePlaceholder(std::shared_ptr<IStatsService> statsService,
                           std::shared_ptr<IStaticDataService> staticDataService)
        : _statsService(std::move(statsService)), _staticDataService(std::move(staticDataService)) {}

    int GetPriceSurvivalist(SurvivalistType type) override { return _data.GetPrice(type); }
    // The other-balance cell at the boss's number + 1, column 1.
    int GetPriceBoss(TypeBoss type) override {
        if (!_staticDataService) return 0;
        // A boss with enum value 3 reads the cell (4, 1).
        const std::string cell = _staticDataService->GetDataOtherBalance(static_cast<int>(type) + 1, 1);
        try {
            // stoi throws one exception type for text without a number and another for a number
            // too large for int; both derive from std::exception, so the handler turns either into
            // one error that quotes the cell.
            return std::stoi(cell);
        } catch (const std::exception&) {
            throw std::runtime_error("the boss price \"" + cell + "\" is not a whole number");
        }
    }
    void BuySurvivalist(SurvivalistType) override {}
    void GiveBossCards(TypeBoss typeBoss) override {
        // A price of 5 is passed as -5, so the increment takes the fee away. If the price cell
        // cannot be read, the exception leaves before the count changes.
        if (_statsService) _statsService->IncCountBossCard(typeBoss, -GetPriceBoss(typeBoss));
    }
    void TryBuy(const ShopPositionData&, OfferShop*) override {}
    ShopPositionData GetOfferData(OfferType offerType) override {
        // An offer type other than DayOffer gets the data of the offer without ads.
        return offerType == OfferType::DayOffer ? _data.OfferDayData : _data.OfferWithoutAds;
    }
    std::string GetRealPricePurchaseString(const ShopPositionData&) override { return ""; }
    ShopPositionData GetPositionMainShopData(int number) override {
        // Valid numbers run from 0 to CountMainShopPositions() - 1. A negative number becomes a
        // huge size_t, so at() throws std::out_of_range for it too.
        return _data.MainShopPositionsData.at(static_cast<size_t>(number));
    }
    int CountMainShopPositions() const override {
        return static_cast<int>(_data.MainShopPositionsData.size());
    }
    bool IsBoughtOffer(OfferType offerType) override {
        return _statsService && _statsService->IsBoughtOffer(offerType);
    }
    bool IsExistsAvailableOffers() override { return false; }
    Subscription SubscribeBoughtOffer(std::function<void()>) override { return {}; }
    double GetRealPricePurchase(const ShopPositionData&) override { return 0; }
    std::vector<SurvivalistType> GetSortByPriceSurvivalistType() override {
        // The order is written out by hand and does not consult GetPrice, so changed default
        // prices do not reorder it.
        return {SurvivalistType::Draco,  SurvivalistType::Rennie, SurvivalistType::Jay,
                SurvivalistType::Muzzle, SurvivalistType::Boogie, SurvivalistType::Penny};
    }
    std::vector<TypeBoss> GetSortByPriceBossType() override {
        return {TypeBoss::Noki, TypeBoss::Mara,    TypeBoss::Mason,
                TypeBoss::Ven,  TypeBoss::Freddie, TypeBoss::DorisKersh};
    }
    std::string GetRealPricePurchaseStringMemon() override { return ""; }
    void TryBuy(MemonOfferShop&) override {}
    bool ExistsNotBaughtMemonOffer() override { return false; }
    double GetRealPriceDecimal(const std::string&) override { return 0; }
    std::string GetCurrencySignWithAsterisk() override { return "*"; }
    void TryBuy(const std::string&, std::function<void()>) override {}
    std::string GetRealPriceString(const std::string&) override { return ""; }
    bool IsPurchaseInProgress() override { return false; }
    Subscription SubscribePurchaseFailed(
        std::function<void(const std::string&, ShopPurchaseFailure)>) override {
        return {};
    }
    Subscription SubscribePurchaseGranted(std::function<void(const std::string&)>) override { return {}; }
    Subscription SubscribePurchaseDeferred(std::function<void(const std::string&)>) override { return {}; }

private:
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    ShopData _data = ShopData::Default();
};

}  // namespace nk
