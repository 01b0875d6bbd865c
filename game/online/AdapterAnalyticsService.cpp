/*
 * Turns game events into analytics calls for two back ends. Each public method first writes itself
 * to the journal through Note, then, in nearly all cases, stops if _isActive is off, and last
 * hands its event to Cloud, Services or SendBoth. The journal therefore also shows calls that were
 * never sent. Event names and parameters differ between the back ends, and changing one starts a
 * separate series in the collected data.
 */
#include "game/online/AdapterAnalyticsService.h"

#include "engine/core/Engine.h"
#include "game/data/EnumNames.h"

namespace nk {
namespace {
std::string Arg(int value) {
    return std::to_string(value);
}
// Needed beside the int overload so that flags are noted as words. A bare string literal passed to
// Arg would also land here, since a pointer converts to bool before it converts to std::string;
// pass a std::string instead.
std::string Arg(bool value) {
    return value ? "true" : "false";
}
std::string Arg(const std::string& value) {
    return value;
}
// Cloud events carry a flag as the integer 1 or 0, while services events take the bool itself.
int64_t Flag(bool value) {
    return value ? 1 : 0;
}
}  // namespace

// An empty result from EnumNames means the value has no name there, and the number is used
// instead, so the event parameter is not left blank.
std::string AdapterAnalyticsService::Name(TypeBoss type) {
    std::string name = EnumNames::Name(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : name;
}
// The switch has no default, so a value without a case leaves it and is returned as its number. A
// new totem type needs a case here, or its events will be named by number.
std::string AdapterAnalyticsService::Name(TotemType type) {
    switch (type) {
        case TotemType::Defense:
            return "Defense";
        case TotemType::Damage:
            return "Damage";
        case TotemType::Health:
            return "Health";
    }
    return std::to_string(static_cast<int>(type));
}
std::string AdapterAnalyticsService::Name(SpellType type) {
    switch (type) {
        case SpellType::Castling:
            return "Castling";
        case SpellType::Merge:
            return "Merge";
        case SpellType::Clone:
            return "Clone";
    }
    return std::to_string(static_cast<int>(type));
}
std::string AdapterAnalyticsService::Name(TypeExtraMemon type) {
    switch (type) {
        case TypeExtraMemon::AnimePumpkin1:
            return "AnimePumpkin1";
        case TypeExtraMemon::AnimePumpkin2:
            return "AnimePumpkin2";
        case TypeExtraMemon::AnimePumpkin3:
            return "AnimePumpkin3";
    }
    return std::to_string(static_cast<int>(type));
}

// At 4096 entries the oldest 2048 are erased and the new call makes 2049. Dropping half at once
// means the remaining entries are shifted once in 2048 calls rather than on each one.
void AdapterAnalyticsService::Note(std::string call) {
    if (Calls.size() >= kMaxCalls) Calls.erase(Calls.begin(), Calls.begin() + kMaxCalls / 2);
    Calls.push_back(call);
    // The listener gets the local string, not a reference into Calls, so it stays valid even if
    // the listener causes another call to be noted and the vector reallocates.
    if (Listener) Listener(call);
}

// The engine is looked up on each call, so the service can outlive one engine and work with the
// next. With no engine the event is dropped, not queued.
void AdapterAnalyticsService::Cloud(const std::string& name,
                                    const std::vector<CloudAnalyticsParameter>& parameters) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Local<CloudAnalytics>().LogEvent(name, parameters);
}

void AdapterAnalyticsService::Services(const std::string& name,
                                       const ServicesAnalyticsParameters& parameters) {
    if (Engine* engine = Engine::CurrentOrNull()) {
        auto& services = engine->Local<ServicesAnalytics>();
        services.CustomData(name, parameters);
        // The flush has to follow CustomData, because a flush made earlier would not cover this
        // event.
        services.Flush();
    }
}

void AdapterAnalyticsService::SendBoth(const std::string& name) {
    Cloud(name);
    Services(name);
}

// The cloud gets three events for one night: for night 5, Start_night with Number 5,
// Start_night_5, and the SDK's own level-start event with level 5. The services get a single event
// with the number as a parameter.
void AdapterAnalyticsService::SendStartNightParent(int numberNight) {
    Note("SendStartNightParent(" + Arg(numberNight) + ")");
    if (!_isActive) return;
    Cloud("Start_night", {{"Number", int64_t{numberNight}}});
    Cloud("Start_night_" + std::to_string(numberNight));
    Cloud(CloudAnalytics::EventLevelStart, {{CloudAnalytics::ParameterLevel, int64_t{numberNight}}});
    Services("start_night_parent", {{"number", numberNight}});
}

// Mirrors SendStartNightParent, with the result added. A loss on night 5 sends Status_win 0 to the
// cloud and status_win false to the services; the event named End_night_5 carries no result.
void AdapterAnalyticsService::SendEndNight(int numberNight, bool isWin) {
    Note("SendEndNight(" + Arg(numberNight) + ", " + Arg(isWin) + ")");
    if (!_isActive) return;
    Cloud("End_night", {{"Number", int64_t{numberNight}}, {"Status_win", Flag(isWin)}});
    Cloud("End_night_" + std::to_string(numberNight));
    Cloud(CloudAnalytics::EventLevelEnd, {{CloudAnalytics::ParameterLevel, int64_t{numberNight}},
                                          {CloudAnalytics::ParameterSuccess, Flag(isWin)}});
    Services("end_night_parent", {{"number", numberNight}, {"status_win", isWin}});
}

// Uses the SDK's standard earning event, which needs a currency name beside the amount.
// SendSpendVirtualCurrency must use the same name, or earnings and spending would be counted as
// different currencies.
void AdapterAnalyticsService::SendEarnVirtualCurrency(int countCurrency) {
    Note("SendEarnVirtualCurrency(" + Arg(countCurrency) + ")");
    if (!_isActive) return;
    Cloud(CloudAnalytics::EventEarnVirtualCurrency,
          {{CloudAnalytics::ParameterVirtualCurrencyName, std::string("TempRubies")},
           {CloudAnalytics::ParameterValue, int64_t{countCurrency}}});
    Services("earn_rubies", {{"count", countCurrency}});
}

void AdapterAnalyticsService::SendSpendVirtualCurrency(int countCurrency) {
    Note("SendSpendVirtualCurrency(" + Arg(countCurrency) + ")");
    if (!_isActive) return;
    Cloud(CloudAnalytics::EventSpendVirtualCurrency,
          {{CloudAnalytics::ParameterVirtualCurrencyName, std::string("TempRubies")},
           {CloudAnalytics::ParameterValue, int64_t{countCurrency}}});
    Services("spend_rubies", {{"count", countCurrency}});
}

void AdapterAnalyticsService::SendAdsRewardShown(const std::string& nameAds) {
    Note("SendAdsRewardShown(" + Arg(nameAds) + ")");
    if (!_isActive) return;
    Services("ads_reward", {{"ads_name", nameAds}});
}

// The journal holds the boss's number, while the event holds its name from Name. The same split
// applies to the totem, spell and extra memon methods.
void AdapterAnalyticsService::SendStartNightChild(TypeBoss typeBoss) {
    Note("SendStartNightChild(" + Arg(static_cast<int>(typeBoss)) + ")");
    if (!_isActive) return;
    Services("start_night_child", {{"child_name", Name(typeBoss)}});
}

void AdapterAnalyticsService::SendBuyingTalent(int numberTalent) {
    Note("SendBuyingTalent(" + Arg(numberTalent) + ")");
    if (!_isActive) return;
    Services("buying_talent", {{"number_talent", numberTalent}});
}

void AdapterAnalyticsService::SendStartTutorial() {
    Note("SendStartTutorial()");
    if (!_isActive) return;
    SendBoth("Start_tutorial");
}

// The cloud gets the step inside the event name, such as Step_tutorial_3, and the services get one
// event name with the step as a parameter.
void AdapterAnalyticsService::SendStepTutorial(int numberStep) {
    Note("SendStepTutorial(" + Arg(numberStep) + ")");
    if (!_isActive) return;
    Cloud("Step_tutorial_" + std::to_string(numberStep));
    Services("Step_tutorial", {{"number_step", numberStep}});
}

void AdapterAnalyticsService::SendEndTutorial() {
    Note("SendEndTutorial()");
    if (!_isActive) return;
    SendBoth("End_tutorial");
}

void AdapterAnalyticsService::SendShareMemon() {
    Note("SendShareMemon()");
    if (!_isActive) return;
    SendBoth("Share_memon");
}

// Goes to the cloud only, and the flag picks one of two event names instead of travelling as a
// parameter.
void AdapterAnalyticsService::SendStartGameWithTutorial(bool value) {
    Note("SendStartGameWithTutorial(" + Arg(value) + ")");
    if (!_isActive) return;
    Cloud(value ? "First_start_with_tutorial" : "First_start_without_tutorial");
}

void AdapterAnalyticsService::SendMergeBottle() {
    Note("SendMergeBottle()");
    if (!_isActive) return;
    SendBoth("Merge_bottles");
}

void AdapterAnalyticsService::SendMergeMemons() {
    Note("SendMergeMemons()");
    if (!_isActive) return;
    SendBoth("Merge_memons");
}

// Sending stops from the next call on, while noting continues. Events skipped in the meantime are
// not kept, so Enable does not send them later.
void AdapterAnalyticsService::Disable() {
    Note("Disable()");
    _isActive = false;
}

void AdapterAnalyticsService::Enable() {
    Note("Enable()");
    _isActive = true;
}

void AdapterAnalyticsService::SendFeedbackStars(int countStars) {
    Note("SendFeedbackStars(" + Arg(countStars) + ")");
    // Ratings are reported even while the rest is switched off.
    Services("feedback_stars", {{"count_stars", countStars}});
}

void AdapterAnalyticsService::SendActivateDemonPatron() {
    Note("SendActivateDemonPatron()");
    if (!_isActive) return;
    Services("Activate_demon_patron");
}

void AdapterAnalyticsService::SendActivateVampirism() {
    Note("SendActivateVampirism()");
    if (!_isActive) return;
    Services("Activate_vampirism");
}

void AdapterAnalyticsService::SendOpenTalentWindow() {
    Note("SendOpenTalentWindow()");
    if (!_isActive) return;
    SendBoth("Open_talent_window");
}

void AdapterAnalyticsService::SendShowBuyTalentWindow() {
    Note("SendShowBuyTalentWindow()");
    if (!_isActive) return;
    SendBoth("Open_buy_talent_window");
}

// The item's name is the whole event name, with no prefix: AnimePumpkin2 is sent as just that, and
// a value without a name as its bare number.
void AdapterAnalyticsService::SendBuyingExtraMemon(TypeExtraMemon offerShopType) {
    Note("SendBuyingExtraMemon(" + Arg(static_cast<int>(offerShopType)) + ")");
    if (!_isActive) return;
    SendBoth(Name(offerShopType));
}

void AdapterAnalyticsService::SendOpenShopMemons() {
    Note("SendOpenShopMemons()");
    if (!_isActive) return;
    SendBoth("Open_shop_memons");
}

void AdapterAnalyticsService::SendAbTestVersion(int numberVersionNightBalance) {
    Note("SendAbTestVersion(" + Arg(numberVersionNightBalance) + ")");
    if (!_isActive) return;
    Cloud("Ab_test_" + std::to_string(numberVersionNightBalance));
    Services("Ab_test", {{"number_version_test", numberVersionNightBalance}});
}

// Only the services event tells a win from a loss; the cloud event counts finished combats.
void AdapterAnalyticsService::SendEndCombat(bool isMyVictory) {
    Note("SendEndCombat(" + Arg(isMyVictory) + ")");
    if (!_isActive) return;
    Cloud("End_combat");
    Services("End_combat", {{"status_win", isMyVictory}});
}

void AdapterAnalyticsService::SendStartCombat() {
    Note("SendStartCombat()");
    if (!_isActive) return;
    SendBoth("Start_combat");
}

void AdapterAnalyticsService::SendNotEnoughCombatMemon() {
    Note("SendNotEnoughCombatMemon()");
    if (!_isActive) return;
    SendBoth("Not_enough_memons");
}

// The cloud name is built from the type, as in Buying_totem_Damage, so each totem has its own
// event, while the services event keeps the type in a parameter.
void AdapterAnalyticsService::SendBuyingTotem(TotemType totemType) {
    Note("SendBuyingTotem(" + Arg(static_cast<int>(totemType)) + ")");
    if (!_isActive) return;
    Cloud("Buying_totem_" + Name(totemType));
    Services("Buying_totem", {{"Type", Name(totemType)}});
}

void AdapterAnalyticsService::SendActivatedSpell(SpellType spellType) {
    Note("SendActivatedSpell(" + Arg(static_cast<int>(spellType)) + ")");
    if (!_isActive) return;
    Cloud("Activated_spell_" + Name(spellType));
    Services("Activated_spell", {{"Type_spell", Name(spellType)}});
}

void AdapterAnalyticsService::SendStartActivationSpell(SpellType spellType) {
    Note("SendStartActivationSpell(" + Arg(static_cast<int>(spellType)) + ")");
    if (!_isActive) return;
    Cloud("Start_activation_spell_" + Name(spellType));
    Services("Start_activation_spell", {{"Type_spell", Name(spellType)}});
}

void AdapterAnalyticsService::SendActivateFlask() {
    Note("SendActivateFlask()");
    if (!_isActive) return;
    SendBoth("Mana_flask_activated");
}

// Like SendFeedbackStars, this does not consult _isActive, so it is sent even after Disable.
void AdapterAnalyticsService::SendClickButtonCommunity() {
    Note("SendClickButtonCommunity()");
    SendBoth("Click_button_community");
}

// The open-ended route for events with no method of their own: names and value pass through
// unchanged, to the services only, with exactly one string parameter.
void AdapterAnalyticsService::SendEvent(const std::string& nameEvent, const std::string& nameParameter,
                                        const std::string& valueParameter) {
    Note("SendEvent(" + Arg(nameEvent) + ", " + Arg(nameParameter) + ", " + Arg(valueParameter) + ")");
    if (!_isActive) return;
    Services(nameEvent, {{nameParameter, valueParameter}});
}

}  // namespace nk
