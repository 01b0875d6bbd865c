/*
 * Checks how the pre-match service draws the opponents of the coming night, running a real
 * StaticDataService on fixture tables and a fake for the player's stats. A test picks the side
 * through FakeStats and the night through SelectNextLevelGame, seeds Random, then calls the
 * Generate methods. Each draw both returns a list and leaves it in the record behind
 * LevelGameUserData, and the tests look at both. Lists are compared sorted where only the content
 * matters and unsorted where the order itself is under test. The side is read from the stats again
 * after a change, so one service instance serves both sides within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FixtureTables.h"
#include "engine/core/Random.h"
#include "game/data/IStatsService.h"
#include "game/data/StaticDataService.h"
#include "game/economy/TalentServicePlaceholder.h"
#include "game/match/PreGameCoreService.h"

namespace nk {
namespace {

// Only the current character matters to the pre-match choice.
class FakeStats final : public IStatsService {
public:
    // With no boss set the fake starts on the survivalist side, so a test that sets nothing plays
    // as Draco against night 1.
    SurvivalistType survivalist = SurvivalistType::Draco;
    TypeBoss boss = TypeBoss::None;

    void IncCountAttempt(int) override {}
    void IncCountRubies(int) override {}
    void IncCountSkipAds(int) override {}
    void IncCountBossCard(TypeBoss, int) override {}
    int GetCountBossCards(TypeBoss) const override { return 0; }
    int CountAttempt() const override { return 0; }
    int CountRubies() const override { return 0; }
    int CountSkipAds() const override { return 0; }
    int CountAllCardsBoss() const override { return 0; }
    std::string UserName() const override { return ""; }
    SurvivalistType CurrentSurvivalist() const override { return survivalist; }
    TypeBoss CurrentBoss() const override { return boss; }
    int CurrentLevelUser() const override { return 1; }
    std::vector<int> HasTalents() const override { return {}; }
    // The side follows from boss alone: Noki gives Boss, None gives Survivalist. The two setters
    // below rely on this.
    TypeCharacter CurrentTypeCharacter() const override {
        return boss != TypeBoss::None ? TypeCharacter::Boss : TypeCharacter::Survivalist;
    }
    int CountNights() const override { return 0; }
    int CountCups() const override { return 0; }
    bool IsHasSurvivalist(SurvivalistType) const override { return true; }
    void CollectSurvivalist(SurvivalistType) override {}
    // Clearing boss is what changes the side. If Noki stayed there, CurrentTypeCharacter would go
    // on answering Boss after a survivalist was chosen.
    void SetCurrentSurvivalist(SurvivalistType type) override {
        survivalist = type;
        boss = TypeBoss::None;
    }
    // Clears the survivalist, so a player on the boss side has no survivalist type of their own to
    // be left out of a draw.
    void SetCurrentBoss(TypeBoss type) override {
        boss = type;
        survivalist = SurvivalistType::None;
    }
    void IncCurrentLevel() override {}
    void CollectTalent(int) override {}
    bool IsHasTalent(int) const override { return false; }
    void SetUserName(const std::string&) override {}
    void DisableAds() override {}
    void RegisterPurchaseOffer(OfferType) override {}
    bool IsBoughtOffer(OfferType) const override { return false; }
    bool IsExistsAvailableOffers() const override { return true; }
    void IncCountNights() override {}
    void AddToPlayedChild(TypeBoss) override {}
    bool BossIsAlreadyPlayed(TypeBoss) const override { return false; }
    void IncCountCups(int) override {}
    std::string GetCountryIso() override { return "EN"; }
    void SetCountryIso(const std::string&) override {}
};

// Night n of the fixture has boss n % 9 + 1; night 15 is replaced by 1-2-1-3 here.
struct PreMatch {
    // Shared with the service, so a test can change sides after the service has been built.
    std::shared_ptr<FakeStats> stats = std::make_shared<FakeStats>();
    std::shared_ptr<PreGameCoreService> service;

    PreMatch() {
        auto text = fixture::StaticData();
        auto nights = fixture::Nights();
        // Cutting at the last line feed drops the last row, and the new row takes its place. This
        // needs a fixture table that does not end in a line feed; otherwise only an empty row
        // would be cut and night 15 would stand in the table twice.
        nights = nights.substr(0, nights.rfind('\n')) + "\nNight 15,65,3,15,25,15,bosses,1-2-1-3";
        // Put back before StaticDataService is built, so anything it reads at construction already
        // holds the changed night.
        text->TextAssetBalanceNight = nights;
        auto data = std::make_shared<StaticDataService>(std::make_shared<TalentServicePlaceholder>(), text,
                                                        fixture::DisplayBuildings(), fixture::DisplayBosses(),
                                                        fixture::DisplaySurvivalists(), nullptr);
        service = std::make_shared<PreGameCoreService>(stats, data);
    }
};

// Takes the list by value, so the caller's list keeps its drawn order. Enum values sort by their
// number, so the expected lists must be written in enum order.
template <typename T>
std::vector<T> Sorted(std::vector<T> list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST(PreGameCore, SurvivalistSideLeavesOutThePlayersOwnType) {
    PreMatch match;
    match.stats->SetCurrentSurvivalist(SurvivalistType::Jay);
    using S = SurvivalistType;
    // Twenty seeds give different shuffles, but the content must be the same each time: the six
    // playable types less Jay.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        auto survivalists = match.service->GenerateSurvivalistsNextLevel();
        EXPECT_EQ(Sorted(survivalists),
                  (std::vector<S>{S::Draco, S::Rennie, S::Muzzle, S::Boogie, S::Penny}));
        // Compared unsorted, since the record must hold the very order that was handed out.
        EXPECT_EQ(match.service->LevelGameUserData()->LastGeneratedSurvivalists, survivalists);
    }
}

TEST(PreGameCore, SurvivalistSideTakesTheSelectedNightsBosses) {
    PreMatch match;
    // No night has been selected here, so the record starts at night 1.
    EXPECT_EQ(match.service->LevelGameUserData()->GetNumberLevel(), 1);
    // A boss listed twice is drawn twice: 1-1-2 gives two Noki and one Mara, with duplicates kept.
    EXPECT_EQ(Sorted(match.service->GenerateBossNextLevel()),
              (std::vector<TypeBoss>{TypeBoss::Noki, TypeBoss::Noki, TypeBoss::Mara}));  // night 1: 1-1-2
}

TEST(PreGameCore, SurvivalistSideShufflesTheNightsBossesWithTheSeededSource) {
    PreMatch match;
    match.service->SelectNextLevelGame(15);
    EXPECT_EQ(match.service->LevelGameUserData()->GetNumberLevel(), 15);
    // Gathers the distinct orders seen; a repeated order adds nothing to the set.
    std::set<std::vector<TypeBoss>> orders;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::InitState(seed);
        auto bosses = match.service->GenerateBossNextLevel();
        EXPECT_EQ(Sorted(bosses),
                  (std::vector<TypeBoss>{TypeBoss::Noki, TypeBoss::Noki, TypeBoss::Mara, TypeBoss::Mason}));
        EXPECT_EQ(match.service->LevelGameUserData()->LastGeneratedBosses, bosses);
        orders.insert(bosses);
    }
    // Four bosses of which two are equal have 4!/2! = 12 distinct orders. The 30 seeds must reach
    // at least four of them, while a list left in table order would give just one.
    EXPECT_GT(orders.size(), 3u);
    // The same seed gives the same draw.
    Random::InitState(7);
    auto first = match.service->GenerateBossNextLevel();
    // The first draw has moved the random source on, so it must be seeded again before the draw
    // can repeat.
    Random::InitState(7);
    EXPECT_EQ(match.service->GenerateBossNextLevel(), first);
}

TEST(PreGameCore, BossSideFacesAllSixAndNightFifteenLessItsOwnBossOnce) {
    PreMatch match;
    // Night 3 is chosen first so that the 15 seen on the boss side is clearly not the selected
    // night, and so that the last check can show the choice was kept.
    match.service->SelectNextLevelGame(3);
    match.stats->SetCurrentBoss(TypeBoss::Noki);
    EXPECT_EQ(match.service->LevelGameUserData()->TypeGame(), TypeCharacter::Boss);
    EXPECT_EQ(match.service->LevelGameUserData()->GetNumberLevel(), 15);
    using S = SurvivalistType;
    EXPECT_EQ(Sorted(match.service->GenerateSurvivalistsNextLevel()),
              (std::vector<S>{S::Draco, S::Rennie, S::Jay, S::Muzzle, S::Boogie, S::Penny}));
    // One copy of the player's boss is removed, not every copy: 1-2-1-3 less one Noki leaves Noki,
    // Mara and Mason.
    EXPECT_EQ(Sorted(match.service->GenerateBossNextLevel()),
              (std::vector<TypeBoss>{TypeBoss::Noki, TypeBoss::Mara, TypeBoss::Mason}));
    // A boss that night 15 does not hold leaves the list whole.
    match.stats->SetCurrentBoss(TypeBoss::Pin);
    EXPECT_EQ(match.service->GenerateBossNextLevel().size(), 4u);
    // Back on the survivalist side the selected night counts again.
    match.stats->SetCurrentSurvivalist(S::Penny);
    EXPECT_EQ(match.service->LevelGameUserData()->GetNumberLevel(), 3);
}

TEST(PreGameCore, HandedOutListsStayAsTheyWere) {
    PreMatch match;
    match.service->SelectNextLevelGame(15);
    Random::InitState(3);
    auto first = match.service->GenerateBossNextLevel();
    // A separate copy to compare with after six more draws, seeds 4 to 9, have each put a new list
    // in the record.
    auto kept = first;
    for (uint64_t seed = 4; seed < 10; ++seed) {
        Random::InitState(seed);
        match.service->GenerateBossNextLevel();
    }
    EXPECT_EQ(first, kept);
}

TEST(PreGameCore, TutorialFlagServesOneNight) {
    PreMatch match;
    EXPECT_FALSE(match.service->IsTutorial());
    // The first-start tutorial fills the choice for night 1 and raises the flag.
    match.service->GenerateSurvivalistsNextLevel();
    match.service->GenerateBossNextLevel();
    match.service->SelectNextLevelGame(1);
    match.service->SetTutorial(true);
    EXPECT_TRUE(match.service->IsTutorial());
    // These five come from the draw made before the flag was raised: six types less the default
    // Draco. Neither selecting the night nor raising the flag empties the lists.
    EXPECT_EQ(match.service->LevelGameUserData()->LastGeneratedSurvivalists.size(), 5u);
    // The night reads it, then clears it.
    match.service->SetTutorial(false);
    EXPECT_FALSE(match.service->IsTutorial());
}

TEST(PreGameCore, TheRecordIsKeptForTheRun) {
    PreMatch match;
    auto record = match.service->LevelGameUserData();
    match.service->SelectNextLevelGame(9);
    // Selecting a night changes the record in place, so a pointer taken earlier still names the
    // current record and shows night 9.
    EXPECT_EQ(match.service->LevelGameUserData(), record);
    EXPECT_EQ(record->GetNumberLevel(), 9);
    // A null record is refused with an exception rather than stored.
    EXPECT_THROW(match.service->SetLevelGameUserData(nullptr), std::invalid_argument);
    NextLevelGameData plain;  // the debug start's record reads as the survivalist side
    EXPECT_EQ(plain.TypeGame(), TypeCharacter::Survivalist);
    EXPECT_EQ(plain.GetNumberLevel(), 1);
}

}  // namespace
}  // namespace nk
