/*
 * Describes timed offers as data plus a few virtual steps. The base config carries the product
 * number, duration, texts and bonus, while the derived kinds add their goods and trigger settings
 * and override InitHandler and ApplyPurchase, which receive the container. Subscriptions handed to
 * Hook stay with the config until ReleaseHooks, and Fire tells the listeners of Activated.
 * OffersServiceData holds the configs and finds one by its product id.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/data/MemonData.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"

namespace nk {

class Container;

enum class TypeOffer { Conversion = 0, Progressive = 1 };

// One timed offer: its product, timer, texts and price bonus. Each kind hooks its own trigger and
// grants its own goods; the kinds resolve what they need from the container.
class OfferConfig {
public:
    virtual ~OfferConfig() = default;

    int NumberOfferProduct = 1;
    TypeOffer Type = TypeOffer::Conversion;
    bool ShowImmediately = true;
    // Run multiplies this by 60 and adds it to the activation time in seconds: 60 minutes ends the
    // offer 3600 seconds after activation.
    int TimeActionMinutes = 60;
    bool NoAds = false;
    int NameTranslateId = 0;
    int DescriptionTranslateId = 0;
    // Percent added on top of the real price to show the old price: 50 on a price of 4.00 shows
    // 6.00, and 0 shows the same price twice.
    int BonusPercents = 0;
    std::string OfferContentPath;

    // Raised by the kind's trigger.
    Event<TypeOffer> Activated;

    virtual void CheckCondition(Container&) {}
    virtual void InitHandler(Container&) {}
    virtual void ApplyPurchase(Container&) const {}

    // "conversion.offer.3"
    std::string GetProductId() const;
    void InitHandlerUserCovered(Container& container, std::function<void()> callback);
    // Ends every trigger hook of this offer.
    void ReleaseHooks() { _hooks.clear(); }

protected:
    // Listeners receive the Type and not the config, so two offers of one Type look alike to them.
    void Fire() { Activated.Raise(Type); }
    void Hook(Subscription subscription) { _hooks.push_back(std::move(subscription)); }

private:
    std::vector<Subscription> _hooks;
};

enum class CharactersOfferTriggerType { AfterNight2 = 0, AfterBuySurvivalist = 1, AfterBossNight = 2 };

class CharactersOfferConfig final : public OfferConfig {
public:
    std::vector<SurvivalistType> _survivalists;
    std::vector<TypeBoss> _bosses;
    CharactersOfferTriggerType _triggerType = CharactersOfferTriggerType::AfterNight2;

    void InitHandler(Container& container) override;
    void ApplyPurchase(Container& container) const override;
};

class FirstTalentsOfferConfig final : public OfferConfig {
public:
    // Shared by the talent template, which builds this many tiles, and by the talent content,
    // which asks for this many talents.
    static constexpr int CountTalents = 5;
    void InitHandler(Container& container) override;
    void ApplyPurchase(Container& container) const override;
};

enum class MemonsOfferTriggerType { NotEnoughCombat = 0, After10_Memons = 1 };

class MemonsOfferConfig final : public OfferConfig {
public:
    static constexpr int TargetCountMemons = 10;
    // The order is the order of the pictures, left to right; the memon template has six, so
    // entries past the sixth are not shown.
    std::vector<MemonData> MemonDatas;
    // The memon content fills in its pictures for After10_Memons; with another value it leaves the
    // template's pictures alone.
    MemonsOfferTriggerType TypeTrigger = MemonsOfferTriggerType::NotEnoughCombat;

    void InitHandler(Container& container) override;
    void ApplyPurchase(Container& container) const override;
};

enum class TypeTriggerPvpItemsOffer { None = 0, CountPvpGame = 1 };

class PvpItemsOfferConfig final : public OfferConfig {
public:
    int CountFlaskMana = 0;
    int CountDefenseTotem = 0;
    int CountDamageTotem = 0;
    int CountHealthTotem = 0;
    int TargetCountPvp = 0;
    TypeTriggerPvpItemsOffer TypeTrigger = TypeTriggerPvpItemsOffer::CountPvpGame;

    void InitHandler(Container& container) override;
    void ApplyPurchase(Container& container) const override;
};

enum class CurrencyOfferTypeTrigger { SecondDay = 0, AfterOfferCurrency = 1 };

class CurrencyOfferConfig final : public OfferConfig {
public:
    static constexpr int RubiesBelow = 100;
    int CountRubies = 0;
    int CountPenta = 0;
    int CountTicketAds = 0;
    CurrencyOfferTypeTrigger _typeTrigger = CurrencyOfferTypeTrigger::SecondDay;
    std::string _previousOfferProductId;

    void InitHandler(Container& container) override;
    void ApplyPurchase(Container& container) const override;

private:
    void Check(Container& container);
};

// The list of timed offers.
class OffersServiceData {
public:
    // Shared ownership lets an open content and a running purchase keep their config alive on
    // their own.
    std::vector<std::shared_ptr<OfferConfig>> OfferConfigs;

    std::vector<std::string> GetAllProductIds() const;
    // The first offer of that product; null when there is none.
    std::shared_ptr<OfferConfig> GetOfferConfig(const std::string& productId) const;

    // The game's offers, one per registered offer product.
    static std::shared_ptr<OffersServiceData> Default();
};

}  // namespace nk
