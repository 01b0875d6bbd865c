/*
 * Reads and changes the player's saved counters, choices and purchases. The values live in the
 * tree owned by the load/save service, not in this class. A change is written to that tree, then
 * announced through an event where one exists, and saved. Events carry the new total, not the
 * step. Collecting something already owned leaves the lists as they are, so each list works as a
 * set.
 */
#include "game/data/StatsService.h"

#include <algorithm>

#include "game/data/DeviceLanguage.h"

namespace nk {
namespace {
// Number of distinct offers that can be bought; IsExistsAvailableOffers compares with it, so a new
// offer type must raise it.
constexpr size_t kOfferTypeCount = 5;

// Linear search by equality. The enum values are stored as int in the stats lists, so callers cast
// first to make both types match.
template <typename T>
bool Contains(const std::vector<T>& items, const T& value) {
    return std::find(items.begin(), items.end(), value) != items.end();
}
}  // namespace

StatsService::StatsService(std::shared_ptr<ILoadSaveService> loadSaveService,
                           std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService)
    : _loadSaveService(std::move(loadSaveService)),
      _adapterAnalyticsService(std::move(adapterAnalyticsService)) {}

void StatsService::IncCountAttempt(int incValue) {
    Stats().CountAttempt += incValue;
    CountAttemptChanged.Raise(Stats().CountAttempt);
    _loadSaveService->Save();
}

// The sign selects the analytics event, and a spend is reported as a positive amount: -5 is sent
// as 5 spent while the balance changes by -5. The balance has no floor here, so the caller checks
// that the player can pay.
void StatsService::IncCountRubies(int incValue) {
    if (incValue >= 1)
        _adapterAnalyticsService->SendEarnVirtualCurrency(incValue);
    else
        _adapterAnalyticsService->SendSpendVirtualCurrency(-incValue);
    Stats().CountRubies += incValue;
    CountRubiesChanged.Raise(Stats().CountRubies);
    _loadSaveService->Save();
}

void StatsService::IncCountSkipAds(int incValue) {
    Stats().CountSkipAds += incValue;
    CountSkipAdsChanged.Raise(Stats().CountSkipAds);
    _loadSaveService->Save();
}

// Each boss has one entry in the list, created with zero cards the first time it is needed.
void StatsService::IncCountBossCard(TypeBoss typeBoss, int incValue) {
    auto& cards = Stats().CountBossCards;
    auto it = std::find_if(cards.begin(), cards.end(),
                           [typeBoss](const BossCardData& c) { return c.TypeBoss == typeBoss; });
    if (it == cards.end()) {
        cards.emplace_back(typeBoss, 0);
        // Adding an element can move the vector's storage and invalidate the iterator, so it is
        // taken again.
        it = cards.end() - 1;
    }
    it->CountCard += incValue;
    // Listeners get the total over all bosses. With 2 cards of one boss and 3 of another, adding 1
    // raises 6.
    CountAllCardsBossChanged.Raise(Stats().CountAllBossCards());
    _loadSaveService->Save();
}

// A boss without an entry counts as zero cards; reading does not create the entry.
int StatsService::GetCountBossCards(TypeBoss typeBoss) const {
    for (const auto& card : Stats().CountBossCards)
        if (card.TypeBoss == typeBoss) return card.CountCard;
    return 0;
}

int StatsService::CountAttempt() const {
    return Stats().CountAttempt;
}
int StatsService::CountRubies() const {
    return Stats().CountRubies;
}
int StatsService::CountSkipAds() const {
    return Stats().CountSkipAds;
}
int StatsService::CountAllCardsBoss() const {
    return Stats().CountAllBossCards();
}
std::string StatsService::UserName() const {
    return Stats().UserName;
}
SurvivalistType StatsService::CurrentSurvivalist() const {
    return static_cast<SurvivalistType>(Stats().CurrentSurvivalist);
}
TypeBoss StatsService::CurrentBoss() const {
    return static_cast<TypeBoss>(Stats().CurrentBoss);
}
int StatsService::CurrentLevelUser() const {
    return Stats().CurrentLevelUser;
}
std::vector<int> StatsService::HasTalents() const {
    return Stats().HasTalents;
}

// A stored boss of 0 means that none is selected. The setters below clear one side when they set
// the other, so this single field decides the side.
TypeCharacter StatsService::CurrentTypeCharacter() const {
    return Stats().CurrentBoss != 0 ? TypeCharacter::Boss : TypeCharacter::Survivalist;
}

int StatsService::CountNights() const {
    return Stats().CountNights;
}
int StatsService::CountCups() const {
    return Stats().CountCups;
}

bool StatsService::IsHasSurvivalist(SurvivalistType type) const {
    return Contains(Stats().HasSurvivalists, static_cast<int>(type));
}

// An owned survivalist ends the call early, with no second entry, event or save.
void StatsService::CollectSurvivalist(SurvivalistType type) {
    if (IsHasSurvivalist(type)) return;
    Stats().HasSurvivalists.push_back(static_cast<int>(type));
    SurvivalistCollected.Raise();
    _loadSaveService->Save();
}

// Survivalist and boss exclude each other. Both fields are written before the first event, so a
// listener that reads back either value already sees the final state. The cleared side is
// announced first, then the new choice.
void StatsService::SetCurrentSurvivalist(SurvivalistType type) {
    Stats().CurrentSurvivalist = static_cast<int>(type);
    Stats().CurrentBoss = 0;
    CurrentBossChanged.Raise(0);
    CurrentSurvivalistChanged.Raise(static_cast<int>(type));
    _loadSaveService->Save();
}

// Mirror of SetCurrentSurvivalist: the survivalist becomes 0 and its event comes before the boss
// event.
void StatsService::SetCurrentBoss(TypeBoss type) {
    Stats().CurrentBoss = static_cast<int>(type);
    Stats().CurrentSurvivalist = 0;
    CurrentSurvivalistChanged.Raise(0);
    CurrentBossChanged.Raise(static_cast<int>(type));
    _loadSaveService->Save();
}

// Raises no event, so a view that shows the level has to read it again.
void StatsService::IncCurrentLevel() {
    Stats().CurrentLevelUser += 1;
    _loadSaveService->Save();
}

// Talents are stored by number; an owned one returns early and causes no save.
void StatsService::CollectTalent(int number) {
    if (IsHasTalent(number)) return;
    Stats().HasTalents.push_back(number);
    _loadSaveService->Save();
}

bool StatsService::IsHasTalent(int numberTalent) const {
    return Contains(Stats().HasTalents, numberTalent);
}

// Unlike the counters, the name is saved before the event is raised, so listeners run when the
// save call has returned.
void StatsService::SetUserName(const std::string& name) {
    Stats().UserName = name;
    _loadSaveService->Save();
    UserNameChanged.Raise(name);
}

// The flag belongs to the user data itself, outside the stats part, and is only ever turned off
// here.
void StatsService::DisableAds() {
    _loadSaveService->UserData().AdsInterstitialIsActive = false;
    _loadSaveService->Save();
}

// Skipping duplicates matters beyond the lookup: IsExistsAvailableOffers takes the list's size as
// the number of different offers bought.
void StatsService::RegisterPurchaseOffer(OfferType type) {
    auto& offers = _loadSaveService->UserData().RegisteredPurchaseOffer;
    if (Contains(offers, type)) return;
    offers.push_back(type);
    _loadSaveService->Save();
}

bool StatsService::IsBoughtOffer(OfferType type) const {
    return Contains(_loadSaveService->UserData().RegisteredPurchaseOffer, type);
}

// Four registered offers leave one to buy and give true; with five the answer is false.
bool StatsService::IsExistsAvailableOffers() const {
    return _loadSaveService->UserData().RegisteredPurchaseOffer.size() < kOfferTypeCount;
}

void StatsService::IncCountNights() {
    Stats().CountNights += 1;
    CountNightsChanged.Raise(Stats().CountNights);
    _loadSaveService->Save();
}

// The save runs even when the boss was already in the list.
void StatsService::AddToPlayedChild(TypeBoss type) {
    auto& played = Stats().PlayedChildren;
    if (!Contains(played, static_cast<int>(type))) played.push_back(static_cast<int>(type));
    _loadSaveService->Save();
}

bool StatsService::BossIsAlreadyPlayed(TypeBoss type) const {
    return Contains(Stats().PlayedChildren, static_cast<int>(type));
}

// A zero change is dropped here, so listeners are not told of an unchanged total and nothing is
// saved.
void StatsService::IncCountCups(int countCupPerWin) {
    if (countCupPerWin == 0) return;
    Stats().CountCups += countCupPerWin;
    CountCupsChanged.Raise(Stats().CountCups);
    _loadSaveService->Save();
}

// The first call asks the device and stores the answer, later calls return the stored code, even
// if the device setting has changed. This write is why the method is not const. If the device
// gives an empty code, the next call asks again. CountryIsoChanged is not raised here, only by
// SetCountryIso.
std::string StatsService::GetCountryIso() {
    if (Stats().CountyIso.empty()) {
        Stats().CountyIso = DeviceLanguage::IsoCode();
        _loadSaveService->Save();
    }
    return Stats().CountyIso;
}

void StatsService::SetCountryIso(const std::string& iso) {
    Stats().CountyIso = iso;
    CountryIsoChanged.Raise(iso);
    _loadSaveService->Save();
}

}  // namespace nk
