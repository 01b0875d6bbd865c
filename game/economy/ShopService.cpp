/*
 * Prices characters and offers, starts store purchases and hands out what was paid for. The
 * constructor forwards the purchase manager's failures and deferrals to the shop's own events and
 * starts the store. Each TryBuy first passes CanStart, then gives the purchase manager a
 * completion handler, and the grant and the granted event happen in that handler. Completion can
 * come long after the tap, so handlers keep copies of what they need and reach a card only through
 * a Ref.
 */
#include "game/economy/ShopService.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/economy/MemonOfferShop.h"
#include "game/economy/OfferShop.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/online/MyPurchaseManager.h"
#include "game/online/ProductIds.h"

namespace nk {

namespace {
// The survivalists put up for sale; ShopData also prices Leather, Billy and Lucius, which are left
// out here. The order decides which comes first when two prices are equal.
const std::vector<SurvivalistType> kPlayableSurvivalists = {SurvivalistType::Draco,  SurvivalistType::Rennie,
                                                            SurvivalistType::Jay,    SurvivalistType::Muzzle,
                                                            SurvivalistType::Boogie, SurvivalistType::Penny};
const std::vector<TypeBoss> kPlayableBosses = {TypeBoss::Noki, TypeBoss::Mara,    TypeBoss::Mason,
                                               TypeBoss::Ven,  TypeBoss::Freddie, TypeBoss::DorisKersh};

// Decodes the UTF-8 code point at text[i] and moves i past it; a broken sequence reads as its
// first byte.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow: 0xE2, which begins the euro sign,
    // gives 2. A stray continuation byte (0x80 to 0xBF) gives 0 and is returned as itself.
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0   ? lead
                  : extra == 1 ? (lead & 0x1Fu)
                  : extra == 2 ? (lead & 0x0Fu)
                               : (lead & 0x07u);
    // The sequence would run past the end of the text, so only the lead is consumed. With 0xE2 as
    // the last byte of a three-byte string, 2 + 2 >= 3 holds and the loop below never reads out of
    // range.
    if (i + extra >= text.size()) {
        ++i;
        return lead;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        // Continuation bytes have the form 10xxxxxx. Moving by one byte only lets the byte that
        // broke the sequence be decoded as a lead of its own on the next call.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        // Each continuation byte adds six bits: for the euro sign, E2 82 AC, cp goes 0x2, 0x82,
        // 0x20AC.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

// The Unicode currency-symbol category.
bool IsCurrencySymbol(char32_t c) {
    return c == 0x24 || (c >= 0xA2 && c <= 0xA5) || c == 0x58F || c == 0x60B || c == 0x7FE || c == 0x7FF ||
           c == 0x9F2 || c == 0x9F3 || c == 0x9FB || c == 0xAF1 || c == 0xBF9 || c == 0xE3F || c == 0x17DB ||
           (c >= 0x20A0 && c <= 0x20C0) || c == 0xA838 || c == 0xFDFC || c == 0xFE69 || c == 0xFF04 ||
           c == 0xFFE0 || c == 0xFFE1 || c == 0xFFE5 || c == 0xFFE6 || (c >= 0x11FDD && c <= 0x11FE0) ||
           c == 0x1E2FF || c == 0x1ECB0;
}

// Narrows the store's reasons to the four a player is told about; a reason without its own case
// becomes Failed. InProgress can therefore come from the store as well as from CanStart.
ShopPurchaseFailure FailureOf(StorePurchaseFailureReason reason) {
    switch (reason) {
        case StorePurchaseFailureReason::UserCancelled:
            return ShopPurchaseFailure::Cancelled;
        case StorePurchaseFailureReason::ExistingPurchasePending:
            return ShopPurchaseFailure::InProgress;
        case StorePurchaseFailureReason::PurchasingUnavailable:
        case StorePurchaseFailureReason::ProductUnavailable:
            return ShopPurchaseFailure::Unavailable;
        default:
            return ShopPurchaseFailure::Failed;
    }
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0xA0 || c == 0x202F;  // store prices put no-break spaces before the sign
}
}  // namespace

ShopService::ShopService(ShopData shopData, std::shared_ptr<IStatsService> statsService,
                         std::shared_ptr<IStaticDataService> staticDataService,
                         std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                         std::shared_ptr<IAdapterAnalyticsService> analyticsService)
    : _shopData(std::move(shopData)),
      _statsService(std::move(statsService)),
      _staticDataService(std::move(staticDataService)),
      _memonsFactoryService(std::move(memonsFactoryService)),
      _analyticsService(std::move(analyticsService)) {
    MyPurchaseManager& purchases = Purchases();
    // Both handlers are in place before Initialize, so a failure reported while the store starts
    // up already reaches the shop's subscribers. They capture this and are bound to _lifetime for
    // that reason.
    purchases.FailedPurchase.Add(_lifetime, [this](const std::string& id, StorePurchaseFailureReason reason) {
        _purchaseFailed.Raise(id, FailureOf(reason));
    });
    purchases.DeferredPurchase.Add(_lifetime, [this](const std::string& id) { _purchaseDeferred.Raise(id); });
    // The store starts with the game's services, so the shop can price as soon as it answers.
    purchases.Initialize(ProductIds::All());
}

MyPurchaseManager& ShopService::Purchases() {
    return MyPurchaseManager::Of(Engine::Current());
}

// Reads one balance cell as a whole number and throws on leftovers instead of using a partial
// value. "12" followed by a carriage return gives 12; "12a" stops after two of three characters
// and throws; an empty cell or a number too big for int throws as well.
int ShopService::BalanceInt(int row, int column) const {
    const std::string cell = _staticDataService->GetDataOtherBalance(row, column);
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(cell, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    while (used < cell.size() && (cell[used] == ' ' || cell[used] == '\r')) ++used;
    if (used == 0 || used != cell.size())
        throw std::runtime_error(
            Str("the other-balance cell (", row, ", ", column, ") \"", cell, "\" is not a whole number"));
    return value;
}

int ShopService::GetPriceSurvivalist(SurvivalistType type) {
    return _shopData.GetPrice(type);
}

// The enum value picks the row: a boss with value 3 is priced by row 4, column 1. Renumbering
// TypeBoss therefore moves prices unless the table's rows move with it.
int ShopService::GetPriceBoss(TypeBoss type) {
    return BalanceInt(static_cast<int>(type) + _offsetPriceBossY, _priceBossPosX);
}

// The price is read before any stat changes, so a type without one throws and leaves the player's
// data as it was. The ruby balance is not compared with the price here.
void ShopService::BuySurvivalist(SurvivalistType survivalistType) {
    const int price = GetPriceSurvivalist(survivalistType);
    _statsService->CollectSurvivalist(survivalistType);
    _statsService->IncCountRubies(-price);
    _statsService->SetCurrentSurvivalist(survivalistType);
}

// Takes the boss's price away from the player's cards: a price of 6 is added as -6.
void ShopService::GiveBossCards(TypeBoss typeBoss) {
    _statsService->IncCountBossCard(typeBoss, -GetPriceBoss(typeBoss));
}

// Writes the table's counts into the stored position itself. The ad position has row 9 and its
// item column 4, so its 5 rubies are replaced by the value of cell (9, 4).
void ShopService::RefreshCounts(ShopPositionData& position) const {
    if (position.PositionY == -1) return;
    for (ShopItemData& item : position.ShopItemDatas) {
        // An item with a fixed count ends the loop, so in a mixed position the items read from the
        // table have to come first.
        if (item.PositionX == -1) break;
        item.Count = BalanceInt(position.PositionY, item.PositionX);
    }
}

// A type other than DayOffer yields the no-ads offer. The caller gets a copy, so changing it does
// not alter the shop's data.
ShopPositionData ShopService::GetOfferData(OfferType offerType) {
    ShopPositionData& position =
        offerType == OfferType::DayOffer ? _shopData.OfferDayData : _shopData.OfferWithoutAds;
    RefreshCounts(position);
    return position;
}

ShopPositionData ShopService::GetPositionMainShopData(int number) {
    // The range is checked while the number is still signed; converted to size_t first, -1 would
    // turn into a huge index.
    if (number < 0 || number >= CountMainShopPositions())
        throw std::out_of_range(Str("the shop has no position ", number));
    ShopPositionData& position = _shopData.MainShopPositionsData[static_cast<size_t>(number)];
    RefreshCounts(position);
    return position;
}

int ShopService::CountMainShopPositions() const {
    return static_cast<int>(_shopData.MainShopPositionsData.size());
}

std::string ShopService::GetRealPriceString(const std::string& productId) {
    const StoreProduct* product = Purchases().GetProduct(productId);
    return product ? product->metadata.localizedPriceString : std::string();
}

// 0.0 means the store does not know the product, not that it is free; GetRealPriceString answers
// the same case with an empty string.
double ShopService::GetRealPriceDecimal(const std::string& productId) {
    const StoreProduct* product = Purchases().GetProduct(productId);
    return product ? product->metadata.localizedPrice : 0.0;
}

std::string ShopService::GetRealPricePurchaseString(const ShopPositionData& shopPositionData) {
    return GetRealPriceString(shopPositionData.ProductId);
}

double ShopService::GetRealPricePurchase(const ShopPositionData& shopPositionData) {
    return GetRealPriceDecimal(shopPositionData.ProductId);
}

std::string ShopService::GetRealPricePurchaseStringMemon() {
    return GetRealPriceString(ProductIds::ExtraMemon);
}

std::string ShopService::CurrencySignWithAsterisk(const std::string& priceString) {
    size_t i = 0;
    bool first = true;
    bool afterSpace = false;
    while (i < priceString.size()) {
        const size_t start = i;
        // Moves i forward by at least one byte even on broken text, so the loop always ends.
        const char32_t cp = NextCodePoint(priceString, i);
        if (IsCurrencySymbol(cp)) {
            const std::string sign = priceString.substr(start, i - start);
            // The asterisk stands where the amount would. A sign that opens the text or follows a
            // space gets it behind: "$4.99" gives "$*" and "4,99 €" gives "€*". A sign joined to
            // the amount, as in "4,99€", gives "*€".
            return first || afterSpace ? sign + "*" : "*" + sign;
        }
        first = false;
        afterSpace = IsSpace(cp);
    }
    // Reached for an empty price and for currencies written in letters, such as "kr".
    return "*";
}

// The sign is taken from one product's price string and stands for the whole shop. While the store
// has no price for that product the result is a bare "*".
std::string ShopService::GetCurrencySignWithAsterisk() {
    const std::string price = GetRealPriceString(ProductIds::ConversionOffer1);
    Log::Info(price);
    const std::string result = CurrencySignWithAsterisk(price);
    Log::Info("res: " + result);
    return result;
}

bool ShopService::IsPurchaseInProgress() {
    return Purchases().IsPurchasing();
}

bool ShopService::CanStart(const std::string& productId) {
    if (productId.empty()) {
        Log::Warning("Shop: a position without a product cannot be bought");
        // Raised as an ordinary failure so that subscribers, such as the status line, can tell the
        // player.
        _purchaseFailed.Raise(productId, ShopPurchaseFailure::Unavailable);
        return false;
    }
    if (Purchases().IsPurchasing()) {
        // A second tap, or another button meanwhile: the running purchase keeps its grant.
        _purchaseFailed.Raise(productId, ShopPurchaseFailure::InProgress);
        return false;
    }
    return true;
}

// Items are applied in order and nothing is rolled back: if one throws, those before it stay
// granted. Only the first three types use Count.
void ShopService::Grant(const ShopPositionData& position) {
    for (const ShopItemData& item : position.ShopItemDatas) {
        switch (item.Type) {
            case ShopItemType::Ruby:
                _statsService->IncCountRubies(item.Count);
                break;
            case ShopItemType::Attempt:
                _statsService->IncCountAttempt(item.Count);
                break;
            case ShopItemType::SkipAds:
                _statsService->IncCountSkipAds(item.Count);
                break;
            case ShopItemType::DisableAds:
                _statsService->DisableAds();
                break;
            default:
                throw std::out_of_range(
                    Str("the shop item type ", static_cast<int>(item.Type), " grants nothing"));
        }
    }
}

// Sells a shop position. A null offerShop means a plain position, which can be bought again and
// again: nothing is registered and BoughtOffer stays silent.
void ShopService::TryBuy(const ShopPositionData& shopPositionData, OfferShop* offerShop) {
    if (!CanStart(shopPositionData.ProductId)) return;
    std::optional<OfferType> offerType;
    if (offerShop) {
        offerType = offerShop->Type;
        // a one-time offer bought already is not sold again
        if (IsBoughtOffer(*offerType)) return;
    }
    MyPurchaseManager& purchases = Purchases();
    // CanStart has ruled out a running purchase, so a listener still present is left from an
    // attempt that never completed. Kept, it would grant too when the same product is bought on a
    // retry.
    purchases.RemoveAllListenersCompletedPurchase();
    Ref<OfferShop> card(offerShop);
    // The position is copied because the caller's reference may be gone by the time the store
    // answers; the grant uses the counts as they were when the purchase began.
    purchases.AddListenerCompletedPurchase(
        _lifetime, [this, position = shopPositionData, card, offerType](const std::string& id) {
            // Completion of another product is not this listener's business, and it goes on
            // waiting for its own.
            if (id != position.ProductId) return;
            // Removed before the grant, so a second completion of the same product finds no
            // listener and gives nothing twice.
            Purchases().RemoveAllListenersCompletedPurchase();
            if (offerType) {
                // Registered first: a one-time offer that was paid for stays bought, even when
                // its card has gone with its window or a grant below fails.
                _statsService->RegisterPurchaseOffer(*offerType);
            }
            Grant(position);
            if (offerType) {
                if (OfferShop* shown = card.Get()) shown->Close();
                BoughtOffer.Raise();
            }
            // Raised last, so a subscriber that reads the player's counts sees them with the
            // purchase included.
            _purchaseGranted.Raise(id);
        });
    purchases.TryPurchase(shopPositionData.ProductId);
}

void ShopService::TryBuy(MemonOfferShop& offerShop) {
    if (!CanStart(ProductIds::ExtraMemon)) return;
    // The packs share one product id, so the pack remembered here, not the id, decides which
    // memons are given. Its number is reused as an OfferType, so the two enums have to agree on
    // their values.
    const TypeExtraMemon pack = offerShop.Type;
    const auto offerType = static_cast<OfferType>(static_cast<int>(pack));
    if (IsBoughtOffer(offerType)) return;
    MyPurchaseManager& purchases = Purchases();
    purchases.RemoveAllListenersCompletedPurchase();
    Ref<MemonOfferShop> card(offerShop);
    purchases.AddListenerCompletedPurchase(_lifetime, [this, card, pack, offerType](const std::string& id) {
        if (id != ProductIds::ExtraMemon) return;
        Purchases().RemoveAllListenersCompletedPurchase();
        if (_analyticsService) _analyticsService->SendBuyingExtraMemon(pack);
        // As with the other offers, the purchase is recorded before the memons are collected, so a
        // failure there cannot put the pack back on sale.
        _statsService->RegisterPurchaseOffer(offerType);
        _memonsFactoryService->CollectExtraMemons(pack);
        if (MemonOfferShop* shown = card.Get()) shown->Close();
        BoughtOffer.Raise();
        _purchaseGranted.Raise(id);
    });
    purchases.TryPurchase(ProductIds::ExtraMemon);
}

// Sells a product by id alone. What it grants is up to onComplete, which may be empty; no offer is
// registered and BoughtOffer is not raised.
void ShopService::TryBuy(const std::string& productId, std::function<void()> onComplete) {
    if (!CanStart(productId)) return;
    Purchases().TryBuy(
        productId,
        [this, productId, onComplete = std::move(onComplete)] {
            // Cleared before onComplete runs: if the callback starts another purchase, clearing
            // afterwards would remove that purchase's listener.
            Purchases().RemoveAllListenersCompletedPurchase();
            if (onComplete) onComplete();
            _purchaseGranted.Raise(productId);
        },
        _lifetime);
}

bool ShopService::IsBoughtOffer(OfferType offerType) {
    return _statsService->IsBoughtOffer(offerType);
}

bool ShopService::IsExistsAvailableOffers() {
    return _statsService->IsExistsAvailableOffers();
}

// True when at least one of the current packs is still unsold; with no current packs the answer is
// false.
bool ShopService::ExistsNotBaughtMemonOffer() {
    for (TypeExtraMemon pack : _memonsFactoryService->GetCurrentExtraMemons())
        if (!IsBoughtOffer(static_cast<OfferType>(static_cast<int>(pack)))) return true;
    return false;
}

// Fires after an offer card or a memon pack is bought. Plain positions and purchases by product id
// raise only the granted event.
Subscription ShopService::SubscribeBoughtOffer(std::function<void()> handler) {
    return BoughtOffer.Subscribe(std::move(handler));
}

Subscription ShopService::SubscribePurchaseFailed(
    std::function<void(const std::string&, ShopPurchaseFailure)> handler) {
    return _purchaseFailed.Subscribe(std::move(handler));
}

Subscription ShopService::SubscribePurchaseGranted(std::function<void(const std::string&)> handler) {
    return _purchaseGranted.Subscribe(std::move(handler));
}

// A deferral grants nothing by itself; the goods come with the completion.
Subscription ShopService::SubscribePurchaseDeferred(std::function<void(const std::string&)> handler) {
    return _purchaseDeferred.Subscribe(std::move(handler));
}

std::vector<SurvivalistType> ShopService::GetSortByPriceSurvivalistType() {
    std::vector<std::pair<int, SurvivalistType>> priced;
    for (SurvivalistType type : kPlayableSurvivalists) priced.emplace_back(GetPriceSurvivalist(type), type);
    // Prices were collected beforehand, so the comparison does no lookups, and the stable sort
    // keeps equal prices in list order.
    std::stable_sort(priced.begin(), priced.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SurvivalistType> sorted;
    for (const auto& [price, type] : priced) sorted.push_back(type);
    return sorted;
}

std::vector<TypeBoss> ShopService::GetSortByPriceBossType() {
    std::vector<std::pair<int, TypeBoss>> priced;
    // Each price is a table read, so one cell that fails to parse throws and no list is returned.
    for (TypeBoss type : kPlayableBosses) priced.emplace_back(GetPriceBoss(type), type);
    std::stable_sort(priced.begin(), priced.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TypeBoss> sorted;
    for (const auto& [price, type] : priced) sorted.push_back(type);
    return sorted;
}

}  // namespace nk
