/*
 * Declares the service through which the game prices characters and sells store products. It keeps
 * its own ShopData and works on the player's stats, the balance table and the memons through
 * shared services. TryBuy returns nothing: callers learn the outcome from the failed, deferred and
 * granted subscriptions, which can fire well after the call.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Owner.h"
#include "game/economy/IShopService.h"
#include "game/economy/ShopData.h"

namespace nk {

class IAdapterAnalyticsService;
class IMemonsFactoryService;
class IStaticDataService;
class IStatsService;
class MyPurchaseManager;

// Prices the characters and sells the shop's store products; what a purchase grants is given
// when the store completes it, whether or not its window is still open.
class ShopService final : public IShopService {
public:
    // Construction has an effect beyond this object: it starts the store through the current
    // engine's purchase manager. Of the services, only analyticsService is tested for null before
    // use.
    ShopService(ShopData shopData, std::shared_ptr<IStatsService> statsService,
                std::shared_ptr<IStaticDataService> staticDataService,
                std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                std::shared_ptr<IAdapterAnalyticsService> analyticsService);

    int GetPriceSurvivalist(SurvivalistType type) override;
    int GetPriceBoss(TypeBoss type) override;
    void BuySurvivalist(SurvivalistType survivalistType) override;
    void GiveBossCards(TypeBoss typeBoss) override;
    // The card may be destroyed while the store works; it is closed on completion only if it still
    // exists.
    void TryBuy(const ShopPositionData& shopPositionData, OfferShop* offerShop) override;
    ShopPositionData GetOfferData(OfferType offerType) override;
    std::string GetRealPricePurchaseString(const ShopPositionData& shopPositionData) override;
    // Positions count from 0, and a number outside the list throws std::out_of_range.
    ShopPositionData GetPositionMainShopData(int number) override;
    int CountMainShopPositions() const override;
    bool IsBoughtOffer(OfferType offerType) override;
    bool IsExistsAvailableOffers() override;
    Subscription SubscribeBoughtOffer(std::function<void()> handler) override;
    double GetRealPricePurchase(const ShopPositionData& shopPositionData) override;
    std::vector<SurvivalistType> GetSortByPriceSurvivalistType() override;
    std::vector<TypeBoss> GetSortByPriceBossType() override;
    std::string GetRealPricePurchaseStringMemon() override;
    void TryBuy(MemonOfferShop& offerShop) override;
    bool ExistsNotBaughtMemonOffer() override;
    double GetRealPriceDecimal(const std::string& productId) override;
    std::string GetCurrencySignWithAsterisk() override;
    void TryBuy(const std::string& productId, std::function<void()> onComplete) override;
    std::string GetRealPriceString(const std::string& productId) override;
    bool IsPurchaseInProgress() override;
    Subscription SubscribePurchaseFailed(
        std::function<void(const std::string&, ShopPurchaseFailure)> handler) override;
    Subscription SubscribePurchaseGranted(std::function<void(const std::string&)> handler) override;
    Subscription SubscribePurchaseDeferred(std::function<void(const std::string&)> handler) override;

    // Where "*" goes beside the first currency sign of a price string: "$*", "€*", "*€"; "*"
    // when it has none.
    static std::string CurrencySignWithAsterisk(const std::string& priceString);

    // Raised after the grant and the closing of the card, so handlers already find the offer
    // marked as bought.
    Event<> BoughtOffer;

private:
    // Added to the TypeBoss value to get the balance row; the column is the same for every boss.
    static constexpr int _offsetPriceBossY = 1;
    static constexpr int _priceBossPosX = 1;

    MyPurchaseManager& Purchases();
    // False (and the failure raised) when a purchase may not start now.
    bool CanStart(const std::string& productId);
    void RefreshCounts(ShopPositionData& position) const;
    // Throws std::runtime_error when the cell does not parse, which carries through to boss prices
    // and to positions with table counts.
    int BalanceInt(int row, int column) const;
    void Grant(const ShopPositionData& position);

    // Not constant after construction: reading an offer or a position writes its refreshed counts
    // back in here.
    ShopData _shopData;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IAdapterAnalyticsService> _analyticsService;
    Event<const std::string&, ShopPurchaseFailure> _purchaseFailed;
    Event<const std::string&> _purchaseGranted;
    Event<const std::string&> _purchaseDeferred;
    // Declared last and so destroyed first: the purchase manager's handlers bound to it capture
    // this, and it has to end before the events and services they use.
    Lifetime _lifetime;
};

}  // namespace nk
