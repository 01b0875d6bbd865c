/*
 * Stands in for real analytics by writing down each call and sending nothing. Each method builds
 * the text of its own call, with the arguments in order, and passes it to Record, which stores it
 * in Calls and tells Listener. The texts have the same form as those noted by
 * AdapterAnalyticsService, so an expected list of calls fits either class. If the form changes in
 * one class, the other has to change with it.
 */
#include "game/online/AdapterAnalyticsServicePlaceholder.h"

namespace nk {
namespace {
// The overloads let each method write Arg(x) whatever the argument's type. They repeat the helpers
// of AdapterAnalyticsService, which are local to that source file.
std::string Arg(int value) {
    return std::to_string(value);
}
std::string Arg(bool value) {
    return value ? "true" : "false";
}
std::string Arg(const std::string& value) {
    return value;
}
}  // namespace

// The call is stored before the listener hears of it, so a listener that looks at Calls already
// finds it there. Nothing is trimmed here, so the list grows with each call until its owner clears
// it. An unset Listener is skipped, because calling an empty std::function throws.
void AdapterAnalyticsServicePlaceholder::Record(std::string call) {
    Calls.push_back(call);
    if (Listener) Listener(call);
}

void AdapterAnalyticsServicePlaceholder::SendStartNightParent(int numberNight) {
    Record("SendStartNightParent(" + Arg(numberNight) + ")");
}
// The flag is written as a word, so a win on night 5 reads SendEndNight(5, true).
void AdapterAnalyticsServicePlaceholder::SendEndNight(int numberNight, bool isWin) {
    Record("SendEndNight(" + Arg(numberNight) + ", " + Arg(isWin) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendEarnVirtualCurrency(int countCurrency) {
    Record("SendEarnVirtualCurrency(" + Arg(countCurrency) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendSpendVirtualCurrency(int countCurrency) {
    Record("SendSpendVirtualCurrency(" + Arg(countCurrency) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendAdsRewardShown(const std::string& nameAds) {
    Record("SendAdsRewardShown(" + Arg(nameAds) + ")");
}
// Enumerations are written by number, here and in the memon, totem and spell methods below, so the
// text does not depend on a value having a name. Reordering an enumeration changes the recorded
// texts.
void AdapterAnalyticsServicePlaceholder::SendStartNightChild(TypeBoss typeBoss) {
    Record("SendStartNightChild(" + Arg(static_cast<int>(typeBoss)) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendBuyingTalent(int numberTalent) {
    Record("SendBuyingTalent(" + Arg(numberTalent) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendStartTutorial() {
    Record("SendStartTutorial()");
}
void AdapterAnalyticsServicePlaceholder::SendStepTutorial(int numberStep) {
    Record("SendStepTutorial(" + Arg(numberStep) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendEndTutorial() {
    Record("SendEndTutorial()");
}
void AdapterAnalyticsServicePlaceholder::SendShareMemon() {
    Record("SendShareMemon()");
}
void AdapterAnalyticsServicePlaceholder::SendStartGameWithTutorial(bool value) {
    Record("SendStartGameWithTutorial(" + Arg(value) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendMergeBottle() {
    Record("SendMergeBottle()");
}
void AdapterAnalyticsServicePlaceholder::SendMergeMemons() {
    Record("SendMergeMemons()");
}
// Only recorded: no flag is changed, so calls made after this one are still written down. A test
// can therefore check that Disable came before or after another call by their places in the list.
void AdapterAnalyticsServicePlaceholder::Disable() {
    Record("Disable()");
}
void AdapterAnalyticsServicePlaceholder::Enable() {
    Record("Enable()");
}
void AdapterAnalyticsServicePlaceholder::SendFeedbackStars(int countStars) {
    Record("SendFeedbackStars(" + Arg(countStars) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendActivateDemonPatron() {
    Record("SendActivateDemonPatron()");
}
void AdapterAnalyticsServicePlaceholder::SendActivateVampirism() {
    Record("SendActivateVampirism()");
}
void AdapterAnalyticsServicePlaceholder::SendOpenTalentWindow() {
    Record("SendOpenTalentWindow()");
}
void AdapterAnalyticsServicePlaceholder::SendShowBuyTalentWindow() {
    Record("SendShowBuyTalentWindow()");
}
void AdapterAnalyticsServicePlaceholder::SendBuyingExtraMemon(TypeExtraMemon offerShopType) {
    Record("SendBuyingExtraMemon(" + Arg(static_cast<int>(offerShopType)) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendOpenShopMemons() {
    Record("SendOpenShopMemons()");
}
void AdapterAnalyticsServicePlaceholder::SendAbTestVersion(int numberVersionNightBalance) {
    Record("SendAbTestVersion(" + Arg(numberVersionNightBalance) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendEndCombat(bool isMyVictory) {
    Record("SendEndCombat(" + Arg(isMyVictory) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendStartCombat() {
    Record("SendStartCombat()");
}
void AdapterAnalyticsServicePlaceholder::SendNotEnoughCombatMemon() {
    Record("SendNotEnoughCombatMemon()");
}
void AdapterAnalyticsServicePlaceholder::SendBuyingTotem(TotemType totemType) {
    Record("SendBuyingTotem(" + Arg(static_cast<int>(totemType)) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendActivatedSpell(SpellType spellType) {
    Record("SendActivatedSpell(" + Arg(static_cast<int>(spellType)) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendStartActivationSpell(SpellType spellType) {
    Record("SendStartActivationSpell(" + Arg(static_cast<int>(spellType)) + ")");
}
void AdapterAnalyticsServicePlaceholder::SendActivateFlask() {
    Record("SendActivateFlask()");
}
void AdapterAnalyticsServicePlaceholder::SendClickButtonCommunity() {
    Record("SendClickButtonCommunity()");
}
// The three strings are joined without quotes or escaping, as in SendEvent(shop, item, sword). A
// comma inside an argument looks the same as a separator, so compare the whole text rather than
// splitting it.
void AdapterAnalyticsServicePlaceholder::SendEvent(const std::string& nameEvent,
                                                   const std::string& nameParameter,
                                                   const std::string& valueParameter) {
    Record("SendEvent(" + Arg(nameEvent) + ", " + Arg(nameParameter) + ", " + Arg(valueParameter) + ")");
}

}  // namespace nk
