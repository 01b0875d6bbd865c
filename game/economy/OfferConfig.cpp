/*
 * Defines when each kind of timed offer is triggered, what its purchase grants, and the built-in
 * list of offers. InitHandler subscribes to the service whose state matters and calls Fire when
 * the condition holds; ApplyPurchase later resolves the services it needs and hands out the goods.
 * The two are linked only by the config's fields, so an offer is tuned by changing its data.
 * Product ids tie everything together: the list is searched by them, and one currency offer names
 * its predecessor by id.
 */
#include "game/economy/OfferConfig.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStatsService.h"
#include "game/economy/IOffersService.h"
#include "game/economy/IShopService.h"
#include "game/economy/ITalentService.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/IMemonsFactoryService.h"

namespace nk {

// Type and number together form the key, for example "conversion.offer.3" or
// "progressive.offer.1". Lookups in the list and in the saved offer data use this text, so
// changing the format or an offer's number cuts the link to what was stored before.
std::string OfferConfig::GetProductId() const {
    return std::string(Type == TypeOffer::Progressive ? "progressive" : "conversion") + ".offer." +
           std::to_string(NumberOfferProduct);
}

void OfferConfig::InitHandlerUserCovered(Container& container, std::function<void()> callback) {
    Hook(container.Resolve<IOffersService>()->UserCovered.Subscribe(std::move(callback)));
}

// ---- characters ----

void CharactersOfferConfig::InitHandler(Container& container) {
    switch (_triggerType) {
        case CharactersOfferTriggerType::AfterNight2:
            Hook(container.Resolve<IStatsService>()->CountNightsChanged.Subscribe([this](int nights) {
                // At least 2 rather than exactly 2, so a count that jumps from 1 to 3 still
                // triggers the offer.
                if (nights >= 2) Fire();
            }));
            return;
        case CharactersOfferTriggerType::AfterBuySurvivalist:
        case CharactersOfferTriggerType::AfterBossNight:
            return;  // kept for old assets: these never fire
    }
    // Reached only when the stored trigger is a number outside the cases above.
    throw std::invalid_argument("offer " + GetProductId() + ": unknown characters trigger " +
                                std::to_string(static_cast<int>(_triggerType)));
}

void CharactersOfferConfig::ApplyPurchase(Container& container) const {
    auto stats = container.Resolve<IStatsService>();
    auto shop = container.Resolve<IShopService>();
    for (SurvivalistType type : _survivalists) stats->CollectSurvivalist(type);
    // Each boss comes as exactly the cards its price asks for: a price of 40 grants 40 cards,
    // added to those already held.
    for (TypeBoss boss : _bosses) stats->IncCountBossCard(boss, shop->GetPriceBoss(boss));
}

// ---- first talents ----

void FirstTalentsOfferConfig::InitHandler(Container& container) {
    Hook(container.Resolve<IStatsService>()->CountNightsChanged.Subscribe([this](int nights) {
        if (nights >= 1) Fire();
    }));
}

void FirstTalentsOfferConfig::ApplyPurchase(Container& container) const {
    auto talents = container.Resolve<ITalentService>();
    // The numbers are fetched once, before the first talent is collected, so collecting does not
    // shift the list being walked. A player with fewer than CountTalents left to own gets just
    // those.
    for (int number : talents->GetNumbersFirstNotBoughtTalent(CountTalents)) talents->CollectTalent(number);
}

// ---- memons ----

void MemonsOfferConfig::InitHandler(Container& container) {
    switch (TypeTrigger) {
        case MemonsOfferTriggerType::NotEnoughCombat:
            Hook(container.Resolve<IMemonCombatGameCoreService>()->NotEnoughCombatMemonWindowClosed.Subscribe(
                [this] { Fire(); }));
            return;
        case MemonsOfferTriggerType::After10_Memons: {
            // The handler sits on an event of this same service; a shared pointer inside it would
            // make the service keep itself alive.
            std::weak_ptr<IMemonsFactoryService> weak = container.Resolve<IMemonsFactoryService>();
            auto check = [this, weak] {
                auto memons = weak.lock();
                if (memons && memons->GetHasMemoms().size() >= static_cast<size_t>(TargetCountMemons)) Fire();
            };
            Hook(weak.lock()->CreatedMemon.Subscribe([check](const MemonData&) { check(); }));
            // Looks at the count on UserCovered too, so a player who already has enough memons
            // need not gain another to trigger the offer.
            InitHandlerUserCovered(container, check);
            return;
        }
    }
    throw std::invalid_argument("offer " + GetProductId() + ": unknown memons trigger " +
                                std::to_string(static_cast<int>(TypeTrigger)));
}

void MemonsOfferConfig::ApplyPurchase(Container& container) const {
    auto memons = container.Resolve<IMemonsFactoryService>();
    // An empty list means the standard set, one memon of each number from 1 to 6; a filled list
    // replaces that set entirely.
    if (MemonDatas.empty()) {
        for (int number = 1; number <= 6; ++number) memons->CollectMemonJustOne(number);
        return;
    }
    for (const MemonData& memon : MemonDatas) {
        MemonData copy = memon;
        // A new Guid per grant keeps memons made from the same entry distinct.
        copy.Guid = MemonData::NewGuid();  // a copy, never the template's own record
        memons->CollectMemon(copy);
    }
}

// ---- arena items ----

void PvpItemsOfferConfig::InitHandler(Container& container) {
    Hook(
        container.Resolve<IMemonCombatGameCoreService>()->CountCombatGameChanged.Subscribe([this](int count) {
            // The trigger kind is tested when the count changes, not when subscribing; a config
            // with another kind stays subscribed without firing.
            if (TypeTrigger == TypeTriggerPvpItemsOffer::CountPvpGame && count >= TargetCountPvp) Fire();
        }));
}

void PvpItemsOfferConfig::ApplyPurchase(Container& container) const {
    auto combat = container.Resolve<IMemonCombatGameCoreService>();
    combat->IncCountFlaskSpells(CountFlaskMana);
    combat->IncCountTotem(TotemType::Defense, CountDefenseTotem);
    combat->IncCountTotem(TotemType::Damage, CountDamageTotem);
    combat->IncCountTotem(TotemType::Health, CountHealthTotem);
}

// ---- currency ----

void CurrencyOfferConfig::InitHandler(Container& container) {
    // Check is repeated whenever some offer is activated, and run once directly below because the
    // condition may already hold at start. The handler keeps a reference to the container, which
    // must therefore outlive the subscription.
    Hook(container.Resolve<IOffersService>()->AnyOfferActivated.Subscribe(
        [this, &container] { Check(container); }));
    Check(container);
}

void CurrencyOfferConfig::Check(Container& container) {
    auto save = container.Resolve<ILoadSaveService>();
    auto offers = container.Resolve<IOffersService>();
    auto& group = save->UserData().OffersGroupUserData;
    if (_typeTrigger == CurrencyOfferTypeTrigger::SecondDay) {
        const int today = container.Resolve<IGlobalTimeService>()->GetCurrentDateTime().DayOfYear();
        // 0 means no first day is recorded yet. This run only notes the day, so the offer cannot
        // fire on it.
        if (group.NumberDayOfYearFisrtStartGame == 0) {
            group.NumberDayOfYearFisrtStartGame = today;
            // Saved at once: if the day were lost, the next start would count as the first day and
            // put the offer off again.
            save->Save();
            return;
        }
        // Needs both a later day number and a low balance: with day 100 stored, day 101 fires only
        // while the rubies are below RubiesBelow.
        if (group.NumberDayOfYearFisrtStartGame < today &&
            container.Resolve<IStatsService>()->CountRubies() < RubiesBelow)
            Fire();
        return;
    }
    const OfferUserData* previous = group.GetOfferData(_previousOfferProductId);
    // No record of the earlier offer means there is no activation time to count from.
    if (!previous) return;
    auto previousConfig = offers->GetOfferConfigByProductId(_previousOfferProductId);
    const int64_t minutes = previousConfig ? previousConfig->TimeActionMinutes : 0;
    // Waits for the earlier offer's running time plus one day (86400 s). For an offer of 1440
    // minutes that is 86400 + 86400, so this fires once more than 172800 s have passed since its
    // activation. If its config is no longer in the list, only the one day counts.
    if (previous->TimeActivated + minutes * 60 + 86400 < offers->Now()) Fire();
}

void CurrencyOfferConfig::ApplyPurchase(Container& container) const {
    auto stats = container.Resolve<IStatsService>();
    stats->IncCountRubies(CountRubies);
    stats->IncCountAttempt(CountPenta);
    stats->IncCountSkipAds(CountTicketAds);
}

// ---- the list ----

std::vector<std::string> OffersServiceData::GetAllProductIds() const {
    std::vector<std::string> ids;
    for (const auto& config : OfferConfigs)
        if (config) ids.push_back(config->GetProductId());
    return ids;
}

// Empty entries are skipped and the first match wins, so a second config with the same type and
// number would never be found. Callers must handle null for an unknown id.
std::shared_ptr<OfferConfig> OffersServiceData::GetOfferConfig(const std::string& productId) const {
    for (const auto& config : OfferConfigs)
        if (config && config->GetProductId() == productId) return config;
    return nullptr;
}

std::shared_ptr<OffersServiceData> OffersServiceData::Default() {
    auto data = std::make_shared<OffersServiceData>();
    // Fills the fields common to all offers. The description's text id is the name's plus one (280
    // and 281 for the first), which is why the offers below take ids two apart.
    auto base = [](OfferConfig& c, TypeOffer type, int number, int minutes, int bonus, int textId,
                   const char* content) {
        c.Type = type;
        c.NumberOfferProduct = number;
        c.TimeActionMinutes = minutes;
        c.BonusPercents = bonus;
        c.NameTranslateId = textId;
        c.DescriptionTranslateId = textId + 1;
        c.OfferContentPath = content;
        // Night and arena counts change inside a night or a fight: those offers wait for the
        // menu's check rather than cover the game.
        c.ShowImmediately = false;
    };
    {
        auto c = std::make_shared<FirstTalentsOfferConfig>();
        base(*c, TypeOffer::Conversion, 1, 120, 100, 280, "OfferContentTalents");
        data->OfferConfigs.push_back(c);
    }
    {
        auto c = std::make_shared<CharactersOfferConfig>();
        base(*c, TypeOffer::Conversion, 2, 180, 150, 282, "OfferContentCharacters");
        c->_survivalists = {SurvivalistType::Jay, SurvivalistType::Boogie, SurvivalistType::Penny};
        c->_bosses = {TypeBoss::Noki, TypeBoss::Mara, TypeBoss::Mason};
        data->OfferConfigs.push_back(c);
    }
    {
        auto c = std::make_shared<CurrencyOfferConfig>();
        base(*c, TypeOffer::Conversion, 3, 1440, 200, 284, "OfferContentCurrency");
        // Must follow base, which resets the flag to false.
        c->ShowImmediately = true;
        c->CountRubies = 500;
        c->CountPenta = 10;
        c->CountTicketAds = 5;
        data->OfferConfigs.push_back(c);
    }
    {
        auto c = std::make_shared<PvpItemsOfferConfig>();
        base(*c, TypeOffer::Conversion, 4, 120, 100, 286, "OfferContentPvpItems");
        c->CountFlaskMana = 5;
        c->CountDefenseTotem = 3;
        c->CountDamageTotem = 3;
        c->CountHealthTotem = 3;
        c->TargetCountPvp = 3;
        data->OfferConfigs.push_back(c);
    }
    {
        auto c = std::make_shared<MemonsOfferConfig>();
        base(*c, TypeOffer::Conversion, 5, 60, 50, 288, "OfferContentMemons");
        c->TypeTrigger = MemonsOfferTriggerType::NotEnoughCombat;
        c->ShowImmediately = true;  // its trigger is a window of the menu closing
        // MemonDatas stays empty here, so the purchase grants the standard set of six.
        data->OfferConfigs.push_back(c);
    }
    {
        auto c = std::make_shared<MemonsOfferConfig>();
        base(*c, TypeOffer::Conversion, 6, 120, 150, 290, "OfferContentMemons");
        c->TypeTrigger = MemonsOfferTriggerType::After10_Memons;
        // a memon arrives in the middle of a purchase or a merge: this one waits for the menu too
        for (int number : {4, 5, 6}) {
            MemonData memon;
            memon.Number = number;
            memon.NumberTier = 2;
            // With these three entries ApplyPurchase grants copies of them instead of the standard
            // set.
            c->MemonDatas.push_back(memon);
        }
        data->OfferConfigs.push_back(c);
    }
    {
        auto c = std::make_shared<CurrencyOfferConfig>();
        base(*c, TypeOffer::Conversion, 7, 1440, 200, 292, "OfferContentCurrency");
        c->ShowImmediately = true;
        c->_typeTrigger = CurrencyOfferTypeTrigger::AfterOfferCurrency;
        // Must stay equal to the product id of conversion offer 3 above. With a name that has no
        // saved record, Check returns early and this offer never fires.
        c->_previousOfferProductId = "conversion.offer.3";
        c->CountRubies = 800;
        c->CountPenta = 15;
        data->OfferConfigs.push_back(c);
    }
    {
        auto c = std::make_shared<PvpItemsOfferConfig>();
        // Numbers are counted per type: this 1 does not clash with conversion offer 1, because the
        // id's prefix differs.
        base(*c, TypeOffer::Progressive, 1, 240, 100, 294, "OfferContentPvpItems");
        c->CountFlaskMana = 10;
        c->CountDefenseTotem = 5;
        c->CountDamageTotem = 5;
        c->CountHealthTotem = 5;
        // Fires from the fifth arena game, while conversion offer 4 with the same goods in smaller
        // amounts fires from the third.
        c->TargetCountPvp = 5;
        data->OfferConfigs.push_back(c);
    }
    return data;
}

}  // namespace nk
