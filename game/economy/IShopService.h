#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/economy/OfferType.h"
#include "game/economy/ShopData.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"

namespace nk {

class OfferShop;
class MemonOfferShop;

// Why a purchase ended without a grant.
enum class ShopPurchaseFailure {
    Cancelled,    // the player backed out
    Failed,       // declined or broken off by the store
    InProgress,   // another purchase had not finished yet
    Unavailable,  // the store is not ready or does not sell the product
};

// Prices of survivalists and boss cards, the store purchases of the shop and the offers it
// remembers as bought. Store prices are only valid once the store has initialised.
class IShopService {
public:
    virtual ~IShopService() = default;

    virtual int GetPriceSurvivalist(SurvivalistType type) = 0;
    virtual int GetPriceBoss(TypeBoss type) = 0;
    // Owns the survivalist, spends its price and selects it; the caller checks the rubies.
    virtual void BuySurvivalist(SurvivalistType survivalistType) = 0;
    // Takes the boss's price in its boss cards (a boss night's fee), with no lower limit.
    virtual void GiveBossCards(TypeBoss typeBoss) = 0;
    // Buys a shop position, or an offer card's position when offerShop is given; the grant comes
    // with the store's completion. The card may be gone by then.
    virtual void TryBuy(const ShopPositionData& shopPositionData, OfferShop* offerShop) = 0;
    virtual ShopPositionData GetOfferData(OfferType offerType) = 0;
    virtual std::string GetRealPricePurchaseString(const ShopPositionData& shopPositionData) = 0;
    virtual ShopPositionData GetPositionMainShopData(int number) = 0;
    virtual int CountMainShopPositions() const = 0;
    virtual bool IsBoughtOffer(OfferType offerType) = 0;
    virtual bool IsExistsAvailableOffers() = 0;
    // Raised after an offer card or a memon pack was bought.
    virtual Subscription SubscribeBoughtOffer(std::function<void()> handler) = 0;
    virtual double GetRealPricePurchase(const ShopPositionData& shopPositionData) = 0;
    virtual std::vector<SurvivalistType> GetSortByPriceSurvivalistType() = 0;
    virtual std::vector<TypeBoss> GetSortByPriceBossType() = 0;
    virtual std::string GetRealPricePurchaseStringMemon() = 0;
    // Buys a memon pack card's pack; the card may be gone when the store completes.
    virtual void TryBuy(MemonOfferShop& offerShop) = 0;
    virtual bool ExistsNotBaughtMemonOffer() = 0;
    virtual double GetRealPriceDecimal(const std::string& productId) = 0;
    // The store currency's sign with "*" where the amount goes ("$*", "*€").
    virtual std::string GetCurrencySignWithAsterisk() = 0;
    virtual void TryBuy(const std::string& productId, std::function<void()> onComplete) = 0;
    virtual std::string GetRealPriceString(const std::string& productId) = 0;

    // A purchase was started and has not yet completed or failed; a new one is refused meanwhile,
    // so a second tap cannot replace the first purchase's grant.
    virtual bool IsPurchaseInProgress() = 0;
    // A purchase ended, or was refused, without a grant: the product id and why.
    virtual Subscription SubscribePurchaseFailed(
        std::function<void(const std::string&, ShopPurchaseFailure)> handler) = 0;
    // A purchase was granted (a position, an offer card, a memon pack or an offer of the offers).
    virtual Subscription SubscribePurchaseGranted(std::function<void(const std::string&)> handler) = 0;
    // The store holds the payment for approval; it is granted when the store completes it.
    virtual Subscription SubscribePurchaseDeferred(std::function<void(const std::string&)> handler) = 0;
};

}  // namespace nk
