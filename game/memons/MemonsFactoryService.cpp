/*
 * Manages the player's memons and bottles: it merges memons into bottles and bottles into higher
 * ones, times and opens bottles, hands out rewards and keeps the arena team. The state lives in
 * the user's MemonUserData, reached through Data(), and is saved after changes, many of which also
 * raise an event. Callers hold copies, so merges, openings and team changes first look up the
 * stored record, by Guid for memons and by Id for bottles. A merge runs through
 * CreationTimeNewBottle to AddBottle, an opening through OpenBottle to CollectNextMemonFromBottle.
 */
#include "game/memons/MemonsFactoryService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/data/IGlobalTimeService.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/MemonUserData.h"
#include "game/frame/ExtensionsTime.h"
#include "game/memons/DataTierBottles.h"
#include "game/memons/MemonInLevel.h"
#include "game/memons/SelectTeamCombatWindow.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {
namespace {

// A sum of two values times a single-precision factor, truncated toward zero.
int MergedValue(int value1, int value2, float factor) {
    // The sum is taken in 64 bits because two large ints could overflow. Values 112 and 100 with
    // factor 0.85 give 180.2, which ends as 180.
    const float product = static_cast<float>(int64_t{value1} + value2) * factor;
    constexpr float limit = 2147483520.0f;  // the largest float below 2^31
    // The clamp keeps the cast defined, since converting a float outside the range of int is
    // undefined behaviour.
    return static_cast<int>(std::clamp(std::trunc(product), -limit, limit));
}

// The factors apply to the sum of both values, so even one below 1 can give a gain: two memons
// with Defense 100 make a bottle with 170, and two such bottles merge to 510.
constexpr float MergeMemonsDefense = 0.85f;
constexpr float MergeMemonsHpDps = 0.8f;
constexpr float MergeBottles = 1.5f;
constexpr int CountMemonsWin = 2;
constexpr int CountMemonsWinTutorial = 4;

}  // namespace

MemonsFactoryService::MemonsFactoryService(std::shared_ptr<ILoadSaveService> loadSaveService,
                                           std::shared_ptr<IGlobalTimeService> globalTimeService,
                                           std::shared_ptr<IStaticDataService> staticDataService,
                                           std::shared_ptr<IAdapterAnalyticsService> analyticsService,
                                           std::shared_ptr<IStatsService> statsService,
                                           std::shared_ptr<IGameFactoryService> gameFactoryService,
                                           std::shared_ptr<IUIFactoryService> uiFactoryService,
                                           std::shared_ptr<ITranslateService> translateService)
    : _loadSaveService(std::move(loadSaveService)),
      _globalTimeService(std::move(globalTimeService)),
      _staticDataService(std::move(staticDataService)),
      _analyticsService(std::move(analyticsService)),
      _statsService(std::move(statsService)),
      _gameFactoryService(std::move(gameFactoryService)),
      _uiFactoryService(std::move(uiFactoryService)),
      _translateService(std::move(translateService)) {
    // Maps a tier to its number of pictures. Extra memons use their enum value as the tier. A tier
    // without a row gets no picture path, and CollectExtraMemons gives nothing for it.
    _numberTierAndMaxCount = {{1, MemonCountTier1},
                              {2, MemonCountTier2},
                              {static_cast<int>(TypeExtraMemon::AnimePumpkin1), MemonCountExtraTier},
                              {static_cast<int>(TypeExtraMemon::AnimePumpkin2), MemonCountExtraTier},
                              {static_cast<int>(TypeExtraMemon::AnimePumpkin3), MemonCountExtraTier}};
    _currentExtraMemons = {TypeExtraMemon::AnimePumpkin1, TypeExtraMemon::AnimePumpkin2,
                           TypeExtraMemon::AnimePumpkin3};
    // Pairs of completed nights and team size. They must stay in ascending order and not be empty,
    // because GetMaxSizeCombatTeam takes the first row that reaches the player's nights and falls
    // back to the last one.
    _limitsByCompleteNight = {{4, 5}, {5, 6}, {7, 7}, {11, 8}, {13, 9}, {15, 10}};
    _numberPlaceAndTargetCountNights = {{5, 5}, {6, 7}, {7, 11}, {8, 13}, {9, 15}};
}

MemonUserData& MemonsFactoryService::Data() const { return _loadSaveService->UserData().MemonData; }

int64_t MemonsFactoryService::Now() const { return _globalTimeService->GetCurrentTotalSeconds(); }

// ---- pictures and values

std::string MemonsFactoryService::GetMemonImageByNumber(int number, int numberTier) const {
    // An unknown tier gives an empty path. Numbers beyond the picture count start over: with 10
    // pictures, memon 11 shows (11 - 1) % 10 + 1 = 1.
    auto count = _numberTierAndMaxCount.find(numberTier);
    if (count == _numberTierAndMaxCount.end()) return {};
    // The remainder keeps the sign of number - 1, so memon 0 shows picture 0.
    const int64_t picture = (int64_t{number} - 1) % count->second + 1;
    return std::string(MemonImagePath) + std::to_string(numberTier) + "/" + std::to_string(picture);
}

std::string MemonsFactoryService::GetBottleImage(int numberTier) const {
    return std::string(BottleImagePath) + std::to_string(numberTier);
}

std::string MemonsFactoryService::GetBackgroundOfferImage(TypeExtraMemon type) const {
    return std::string(BackgroundOfferImagePath) + std::to_string(static_cast<int>(type));
}

CombatMemonData MemonsFactoryService::CalculateCombatMemonData(int numberTier, int numberMemon) const {
    // The order is Defense, Hp, Dps, as in the merges. Memon 3 of tier 2 gets 200 + 24 = 224, 200
    // + 20 = 220 and 20 + 2 = 22.
    return CombatMemonData{100 * numberTier + 12 * (numberMemon - 1), 100 * numberTier + 10 * (numberMemon - 1),
                           10 * numberTier + (numberMemon - 1)};
}

// ---- lookups

int MemonsFactoryService::FindMemon(const MemonUserData& data, const MemonData& memon) {
    // An empty Guid identifies nothing; without this check it would match the first stored memon
    // that has no Guid yet.
    if (memon.Guid.empty()) return -1;
    for (size_t i = 0; i < data.HasMemons.size(); ++i)
        if (data.HasMemons[i].Guid == memon.Guid) return static_cast<int>(i);
    return -1;
}

void MemonsFactoryService::GiveBottleIds(MemonUserData& data) {
    // A bottle with Id 0, or with an Id that an earlier bottle holds, takes the next number, and
    // the earlier one keeps its own. With the counter at n, the ids 3, 0, 3 become 3, n, n + 1.
    for (size_t i = 0; i < data.HasBottles.size(); ++i) {
        BottleData& bottle = data.HasBottles[i];
        bool taken = bottle.Id == 0;
        for (size_t j = 0; j < i && !taken; ++j) taken = data.HasBottles[j].Id == bottle.Id;
        if (taken) bottle.Id = _nextBottleId++;
    }
}

int MemonsFactoryService::FindBottle(MemonUserData& data, const BottleData& bottle) {
    // Stored bottles need their ids before they can be compared. A caller's copy that still has Id
    // 0 finds nothing.
    GiveBottleIds(data);
    if (bottle.Id == 0) return -1;
    for (size_t i = 0; i < data.HasBottles.size(); ++i)
        if (data.HasBottles[i].Id == bottle.Id) return static_cast<int>(i);
    return -1;
}

bool MemonsFactoryService::ValidTierBottle(int numberTier) {
    return numberTier >= 1 && numberTier <= DataTierBottles::MaxCountTier;
}

// Repairs the stored list before returning a copy of it: missing combat values are calculated, and
// an empty or repeated Guid is replaced, with the first holder keeping its own. It saves only when
// something was repaired.
std::vector<MemonData> MemonsFactoryService::GetHasMemoms() {
    MemonUserData& data = Data();
    bool repaired = false;
    for (size_t i = 0; i < data.HasMemons.size(); ++i) {
        MemonData& memon = data.HasMemons[i];
        // For tiers and numbers from 1 the calculated Defense is at least 100, so 0 can mark a
        // record without values.
        if (memon.Defense == 0) {
            // Made before combat values existed.
            const int tier = memon.NumberTier < 100 ? memon.NumberTier : RepairTierExtraMemon;
            memon.SetCombatData(CalculateCombatMemonData(tier, memon.Number));
            repaired = true;
        }
        bool taken = memon.Guid.empty();
        for (size_t j = 0; j < i && !taken; ++j) taken = data.HasMemons[j].Guid == memon.Guid;
        if (taken) {
            memon.GenerateGuid();
            repaired = true;
        }
    }
    if (repaired) _loadSaveService->Save();
    return Data().HasMemons;
}

std::vector<BottleData> MemonsFactoryService::GetHasBottles() {
    MemonUserData& data = Data();
    GiveBottleIds(data);
    return data.HasBottles;
}

// ---- bottle times

int64_t MemonsFactoryService::GetTimeWaitingOpenBottle(int numberTier) const {
    auto tiers = _staticDataService->DataTierBottles();
    if (!tiers) throw std::logic_error("the static data has no bottle tiers");
    const int64_t wait = tiers->GetDataTierBottle(numberTier).TimeWaitingOpenBottle;
    // Until the first bottle has been created every wait counts half, rounded down: 25 seconds
    // become 12.
    return Data().FirstBottleCreated ? wait : wait / 2;
}

int64_t MemonsFactoryService::LastWaitingTime(const BottleData& bottle) const {
    // The stored record counts: a caller's copy may predate a reduction.
    const BottleData& current = [&]() -> const BottleData& {
        for (const BottleData& stored : Data().HasBottles)
            if (bottle.Id != 0 && stored.Id == bottle.Id) return stored;
        return bottle;
    }();
    // A bottle created at 1000 with a wait of 600 has 100 seconds left at 1500. Once the wait is
    // over the result goes negative.
    return current.TimeCreated + GetTimeWaitingOpenBottle(current.NumberTier) - Now();
}

bool MemonsFactoryService::IsReadyOpenBottle(const BottleData& bottle) const {
    // Zero seconds left is not ready yet; the bottle opens from the following second on.
    return LastWaitingTime(bottle) < 0;
}

int64_t MemonsFactoryService::GetReduceValueTimeOpenBottle(int numberTier) const {
    auto tiers = _staticDataService->DataTierBottles();
    if (!tiers) throw std::logic_error("the static data has no bottle tiers");
    return tiers->GetDataTierBottle(numberTier).ReduceTimeOpen;
}

int MemonsFactoryService::GetPriceOpenNowBottle(int numberTier) const {
    auto tiers = _staticDataService->DataTierBottles();
    if (!tiers) throw std::logic_error("the static data has no bottle tiers");
    return tiers->GetDataTierBottle(numberTier).PriceOpenNow;
}

bool MemonsFactoryService::ReduceWaitingTimeOpen(const BottleData& bottle) {
    MemonUserData& data = Data();
    const int index = FindBottle(data, bottle);
    if (index < 0) return false;
    const int64_t reduce = GetReduceValueTimeOpenBottle(data.HasBottles[index].NumberTier);
    BottleData& stored = data.HasBottles[index];
    stored.AlreadyReduceTimeAds = true;
    // The wait itself comes from the tier, so it is shortened by moving the creation time back:
    // with a reduction of 100, a bottle created at 1000 counts as created at 900 and ends 100
    // seconds sooner.
    stored.TimeCreated -= reduce;
    _loadSaveService->Save();
    return true;
}

// Gives the earliest moment at which a stored bottle's wait ends, which may already have passed,
// or nothing when there are no bottles.
std::optional<DateTime> MemonsFactoryService::GetTimeFirstBottle() {
    const std::vector<BottleData> bottles = Data().HasBottles;
    if (bottles.empty()) return std::nullopt;
    int64_t first = std::numeric_limits<int64_t>::max();
    for (const BottleData& bottle : bottles)
        first = std::min(first, bottle.TimeCreated + GetTimeWaitingOpenBottle(bottle.NumberTier));
    return ExtensionsTime::GetDateTimeByTotalSeconds(std::max<int64_t>(first, 0));
}

// ---- merges

int64_t MemonsFactoryService::CreationTimeNewBottle(int numberTier) {
    if (Data().FirstBottleCreated) return Now();
    // Asked while the flag is still false: half the tier's wait.
    const int64_t created = Now() - GetTimeWaitingOpenBottle(numberTier);
    // From here on the full wait counts, so a creation time half a wait back leaves the other
    // half. For a tier with a wait of 600 the bottle is dated Now - 300 and ends at Now + 300.
    Data().FirstBottleCreated = true;
    SaveShownTutorial();
    return created;
}

void MemonsFactoryService::AddBottle(BottleData bottle) {
    MemonUserData& data = Data();
    GiveBottleIds(data);
    bottle.Id = _nextBottleId++;
    data.HasBottles.push_back(bottle);
    // Listeners receive the bottle with its new Id, so they can hand it back to the methods that
    // look bottles up.
    CreatedBottle.Raise(bottle);
    _loadSaveService->Save();
}

bool MemonsFactoryService::CreateBottle(const MemonData& memon1, const MemonData& memon2) {
    MemonUserData& data = Data();
    const int index1 = FindMemon(data, memon1);
    const int index2 = FindMemon(data, memon2);
    // Both memons must be owned and be two different records. This and the tier check come before
    // the first change, so a refused merge leaves the collection as it was.
    if (index1 < 0 || index2 < 0 || index1 == index2) return false;
    // The stored records count, not the caller's copies.
    const MemonData stored1 = data.HasMemons[index1];
    const MemonData stored2 = data.HasMemons[index2];
    const int tier = std::min(stored1.NumberTier, stored2.NumberTier);
    if (!ValidTierBottle(tier)) return false;

    // Removal goes by Guid because erasing by index would shift the second memon. The values used
    // below come from the copies taken above.
    std::erase_if(data.HasMemons, [&](const MemonData& m) { return m.Guid == stored1.Guid || m.Guid == stored2.Guid; });
    BottleData bottle;
    bottle.NumberTier = tier;
    bottle.CombatMemonData = CombatMemonData{MergedValue(stored1.Defense, stored2.Defense, MergeMemonsDefense),
                                             MergedValue(stored1.Hp, stored2.Hp, MergeMemonsHpDps),
                                             MergedValue(stored1.Dps, stored2.Dps, MergeMemonsHpDps)};
    bottle.TimeCreated = CreationTimeNewBottle(tier);
    _analyticsService->SendMergeMemons();
    AddBottle(bottle);
    return true;
}

bool MemonsFactoryService::CreateBottleMerge(const BottleData& bottle1, const BottleData& bottle2) {
    MemonUserData& data = Data();
    const int index1 = FindBottle(data, bottle1);
    const int index2 = FindBottle(data, bottle2);
    if (index1 < 0 || index2 < 0 || index1 == index2) return false;
    // Copies are needed because the erase below moves the stored elements, and the values are read
    // after it.
    const BottleData stored1 = data.HasBottles[index1];
    const BottleData stored2 = data.HasBottles[index2];
    const int lowerTier = std::min(stored1.NumberTier, stored2.NumberTier);
    // The result is one tier above the lower of the two, so two bottles of tier 2 make one of tier
    // 3. A result above the last tier is refused before either bottle is removed.
    if (!ValidTierBottle(lowerTier + 1)) return false;

    std::erase_if(data.HasBottles, [&](const BottleData& b) { return b.Id == stored1.Id || b.Id == stored2.Id; });
    const CombatMemonData& values1 = stored1.CombatMemonData;
    const CombatMemonData& values2 = stored2.CombatMemonData;
    BottleData bottle;
    bottle.NumberTier = lowerTier + 1;
    bottle.CombatMemonData = CombatMemonData{MergedValue(values1.Defense, values2.Defense, MergeBottles),
                                             MergedValue(values1.Hp, values2.Hp, MergeBottles),
                                             MergedValue(values1.Dps, values2.Dps, MergeBottles)};
    bottle.TimeCreated = CreationTimeNewBottle(lowerTier);
    _analyticsService->SendMergeBottle();
    AddBottle(bottle);
    return true;
}

// ---- openings

bool MemonsFactoryService::OpenBottle(const BottleData& bottle, std::optional<int> priceRubies) {
    MemonUserData& data = Data();
    const int index = FindBottle(data, bottle);
    if (index < 0) return false;
    // A copy, because the record is erased before its memon is made.
    const BottleData stored = data.HasBottles[index];
    if (!ValidTierBottle(stored.NumberTier)) return false;
    // A price means paying to skip the wait; without one the wait must be over.
    if (!priceRubies && !IsReadyOpenBottle(stored)) return false;
    data.HasBottles.erase(data.HasBottles.begin() + index);
    if (priceRubies) {
        // The count is changed by an increment, so spending passes the price negated.
        _statsService->IncCountRubies(-*priceRubies);
        _loadSaveService->Save();
    }
    Data().FirstBottleOpened = true;
    _loadSaveService->Save();
    CollectNextMemonFromBottle(stored);
    return true;
}

bool MemonsFactoryService::TryOpenBottle(const BottleData& bottle) { return OpenBottle(bottle, std::nullopt); }

bool MemonsFactoryService::NowOpenBottle(const BottleData& bottle) {
    MemonUserData& data = Data();
    const int index = FindBottle(data, bottle);
    // The tier is checked before the price is looked up in the tier data. That price follows the
    // stored bottle and not the caller's copy.
    if (index < 0 || !ValidTierBottle(data.HasBottles[index].NumberTier)) return false;
    return OpenBottle(bottle, GetPriceOpenNowBottle(data.HasBottles[index].NumberTier));
}

// Numbers memons per tier in the order their bottles are opened: if the last one of the tier was
// 4, this one is 5. Returns that number, or 0 when the tier is not valid and nothing was made.
int MemonsFactoryService::CollectNextMemonFromBottle(const BottleData& bottle) {
    const int tier = bottle.NumberTier;
    if (!ValidTierBottle(tier)) return 0;
    MemonUserData& data = Data();
    // An old or hand-made save may hold fewer tiers.
    if (data.LastNumberMemoms.size() < static_cast<size_t>(tier)) data.LastNumberMemoms.resize(tier, 0);
    const int number = ++data.LastNumberMemoms[tier - 1];
    // Values merged into the bottle carry over to the memon; a bottle with Defense 0 has none, so
    // they are calculated from the tier and the new number.
    const CombatMemonData values =
        bottle.CombatMemonData.Defense == 0 ? CalculateCombatMemonData(tier, number) : bottle.CombatMemonData;
    const MemonData stored = StoreNewMemon(MakeMemon(number, tier, values));
    CreatedMemon.Raise(stored);
    _loadSaveService->Save();
    return number;
}

// Adds a tier 1 bottle without using up any memons. Unlike AddBottle it raises no CreatedBottle
// event, and it leaves the first-bottle flag alone.
void MemonsFactoryService::TestCreateOnlyBottle() {
    BottleData bottle;
    bottle.TimeCreated = Now();
    bottle.NumberTier = 1;
    MemonUserData& data = Data();
    GiveBottleIds(data);
    bottle.Id = _nextBottleId++;
    data.HasBottles.push_back(bottle);
    _loadSaveService->Save();
}

// ---- rewards

MemonData MemonsFactoryService::MakeMemon(int number, int numberTier, const CombatMemonData& values) const {
    MemonData memon;
    memon.Number = number;
    memon.NumberTier = numberTier;
    memon.TimeCreated = Now();
    memon.SetCombatData(values);
    return memon;
}

// Each stored copy gets a Guid of its own, so the same memon can be passed several times. The copy
// is returned because its Guid is what finds it later; raising the event and saving are left to
// the caller.
MemonData MemonsFactoryService::StoreNewMemon(const MemonData& memon) {
    MemonData copy = memon;
    copy.GenerateGuid();
    Data().HasMemons.push_back(copy);
    return copy;
}

// Rewards a won night with two equal memons of tier 1, or four when the bottle tutorial starts,
// and returns how many were given.
int MemonsFactoryService::CollectWinLevelMemon(int numberLevel) {
    const MemonData memon = MakeMemon(numberLevel, 1, CalculateCombatMemonData(1, numberLevel));
    std::vector<MemonData> stored;
    for (int i = 0; i < CountMemonsWin; ++i) stored.push_back(StoreNewMemon(memon));
    MemonUserData& data = Data();
    if (_statsService->CurrentLevelUser() >= 2 && data.CurrentStepTutorialMergeBottle == 0 &&
        data.CountGameCombatStart >= 1) {
        // The night that starts the bottle tutorial: enough memons for two merges.
        for (int i = CountMemonsWin; i < CountMemonsWinTutorial; ++i) stored.push_back(StoreNewMemon(memon));
        // Leaving step 0 keeps the extra memons from being given again, and step 1 is what
        // IsFirstTime4Memons reports.
        data.CurrentStepTutorialMergeBottle = 1;
    }
    Data().IsHasNewMemon = true;
    // The events come after all the memons and flags are set, so a listener to the first one
    // already sees the complete reward.
    for (const MemonData& copy : stored) CreatedMemon.Raise(copy);
    _loadSaveService->Save();
    return static_cast<int>(stored.size());
}

void MemonsFactoryService::CollectMemonJustOne(int numberLevel) {
    const MemonData stored = StoreNewMemon(MakeMemon(numberLevel, 1, CalculateCombatMemonData(1, numberLevel)));
    Data().IsHasNewMemon = true;
    CreatedMemon.Raise(stored);
    _loadSaveService->Save();
}

void MemonsFactoryService::CollectMemon(const MemonData& memon) {
    MemonData copy = memon;
    // Two stored memons never share a Guid, or the later one could not be told apart.
    if (FindMemon(Data(), copy) >= 0 || copy.Guid.empty()) copy.GenerateGuid();
    Data().HasMemons.push_back(copy);
    CreatedMemon.Raise(copy);
    _loadSaveService->Save();
}

void MemonsFactoryService::CollectExtraMemons(TypeExtraMemon offerShopType) {
    const int tier = static_cast<int>(offerShopType);
    auto count = _numberTierAndMaxCount.find(tier);
    if (count == _numberTierAndMaxCount.end()) return;
    // Gives one memon for each picture of the tier. Their values use CombatTierExtraMemon, because
    // the enum value that serves as their tier would otherwise be multiplied into the combat
    // values.
    for (int number = 1; number <= count->second; ++number) {
        MemonData memon = MakeMemon(number, tier, CalculateCombatMemonData(CombatTierExtraMemon, number));
        Data().HasMemons.push_back(memon);
        Data().IsHasNewMemon = true;
        CreatedMemon.Raise(memon);
    }
    _loadSaveService->Save();
}

// ---- flags

bool MemonsFactoryService::CountMemonsMoreOne() {
    const auto& memons = Data().HasMemons;
    // Only tiers below 100 count, the same line GetHasMemoms draws between ordinary and extra
    // memons.
    return std::count_if(memons.begin(), memons.end(), [](const MemonData& m) { return m.NumberTier < 100; }) > 1;
}

bool MemonsFactoryService::ShownTutorial() const { return Data().ShownTutorial; }

void MemonsFactoryService::SaveShownTutorial() {
    Data().ShownTutorial = true;
    _loadSaveService->Save();
}

bool MemonsFactoryService::IsFirstBottleOpened() const { return Data().FirstBottleOpened; }

bool MemonsFactoryService::HasNewMemon() const { return Data().IsHasNewMemon; }

void MemonsFactoryService::ForgetNewMemons() {
    Data().IsHasNewMemon = false;
    _loadSaveService->Save();
}

bool MemonsFactoryService::HasBottles() const { return !Data().HasBottles.empty(); }

// Becomes true when CollectWinLevelMemon hands out four memons, and stays so until the step is set
// to another value.
bool MemonsFactoryService::IsFirstTime4Memons() const { return Data().CurrentStepTutorialMergeBottle == 1; }

void MemonsFactoryService::SetCurrentStepTutorialMergeBottle(int numberStep) {
    Data().CurrentStepTutorialMergeBottle = numberStep;
    _loadSaveService->Save();
}

// ---- the arena team

std::vector<MemonData> MemonsFactoryService::GetCombatTeam() {
    // Reading the team also tidies the stored one: members no longer owned, such as those merged
    // into a bottle, and repeated members drop out while the rest keep their order. A team that
    // was not empty is saved on each call.
    MemonUserData& data = Data();
    if (data.CombatTeam.empty()) return {};
    std::vector<MemonData> team;
    for (const MemonData& member : data.CombatTeam) {
        const int owned = FindMemon(data, member);
        if (owned < 0) continue;
        const bool twice = std::any_of(team.begin(), team.end(), [&](const MemonData& m) { return m.Guid == member.Guid; });
        // The collection's record: a repair since the member was added shows in the team too.
        if (!twice) team.push_back(data.HasMemons[owned]);
    }
    data.CombatTeam = team;
    _loadSaveService->Save();
    return team;
}

bool MemonsFactoryService::TryAddMemonTeamCombat(const MemonData& memon) {
    // The team is tidied before its size is checked, so a memon that was merged away does not take
    // up a place.
    const std::vector<MemonData> team = GetCombatTeam();
    if (static_cast<int>(team.size()) >= GetMaxSizeCombatTeam()) return false;
    MemonUserData& data = Data();
    const int owned = FindMemon(data, memon);
    if (owned < 0 || MemonIsInTeamCombat(memon)) return false;
    const MemonData stored = data.HasMemons[owned];
    data.CombatTeam.push_back(stored);
    _loadSaveService->Save();
    TeamCombatMemonAdded.Raise(stored);
    return true;
}

// Adds a memon without checking the size limit and without raising TeamCombatMemonAdded; a memon
// that is not owned or is already in the team is refused.
bool MemonsFactoryService::AddMemonTeamCombat(const MemonData& memon) {
    MemonUserData& data = Data();
    const int owned = FindMemon(data, memon);
    if (owned < 0 || MemonIsInTeamCombat(memon)) return false;
    data.CombatTeam.push_back(data.HasMemons[owned]);
    _loadSaveService->Save();
    return true;
}

bool MemonsFactoryService::RemoveMemonTeamCombat(const MemonData& memon) {
    auto& team = Data().CombatTeam;
    auto it = std::find_if(team.begin(), team.end(),
                           [&](const MemonData& m) { return !memon.Guid.empty() && m.Guid == memon.Guid; });
    if (it == team.end()) return false;
    // Copied before the erase because the event needs it afterwards.
    const MemonData removed = *it;
    team.erase(it);
    _loadSaveService->Save();
    TeamCombatMemonRemoved.Raise(removed);
    return true;
}

bool MemonsFactoryService::MemonIsInTeamCombat(const MemonData& memon) {
    if (memon.Guid.empty()) return false;
    const auto& team = Data().CombatTeam;
    return std::any_of(team.begin(), team.end(), [&](const MemonData& m) { return m.Guid == memon.Guid; });
}

int MemonsFactoryService::GetMaxSizeCombatTeam() const {
    // The current level is the night still to be played, so one less is completed. At level 7 that
    // is 6 nights; the first row reaching 6 is {7, 7}, so the team may have 7. At level 17 no row
    // reaches 16 and the last size, 10, applies.
    const int completedNights = _statsService->CurrentLevelUser() - 1;
    for (const auto& [nights, size] : _limitsByCompleteNight)
        if (nights >= completedNights) return size;
    return _limitsByCompleteNight.back().second;
}

bool MemonsFactoryService::CheckSizeCombatTeam() {
    // Counts the tidied team, so members no longer owned do not help to reach the minimum.
    return static_cast<int>(GetCombatTeam().size()) >= MinSizeCombatTeam;
}

bool MemonsFactoryService::CheckCountMemonForCombat() {
    return static_cast<int>(GetHasMemoms().size()) >= MinSizeCombatTeam;
}

void MemonsFactoryService::ShowSelectCombatTeamWindow() {
    // Looks at all owned memons and not at the team, since the team is what the window lets the
    // player choose.
    if (CheckCountMemonForCombat()) {
        _uiFactoryService->CreateElementUI<SelectTeamCombatWindow>(SelectMemonCombatWindowPath)->Run();
        return;
    }
    _uiFactoryService->ShowMessageWindow(_translateService->GetTranslate(NeedMoreMemonsForCombatIdTranslate));
    _analyticsService->SendNotEnoughCombatMemon();
}

void MemonsFactoryService::CreateMemomsInLevel(Room& room) {
    MemonInLevel::CreateInRoom(GetHasMemoms(), *this, *_gameFactoryService, room);
}

int MemonsFactoryService::GetTargetCountNightByNumberPlaceCombat(int numberPlaceCombat) const {
    // A place without a row gives 0 and no error; place 6, for example, gives 7 nights.
    auto it = _numberPlaceAndTargetCountNights.find(numberPlaceCombat);
    return it == _numberPlaceAndTargetCountNights.end() ? 0 : it->second;
}

}  // namespace nk
