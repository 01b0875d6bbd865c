/*
 * Tests the records around the buildings: nights, bosses, survivalists, display lookups, fake
 * names, fixed lists and the service that holds them together. Most cases feed small texts through
 * the real loaders and compare the result, including what happens when an entry is absent or
 * malformed. The last test shows that tables are parsed at the first lookup and not at
 * construction, which is why text replaced in between still takes effect.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FixtureTables.h"
#include "engine/core/Random.h"
#include "game/data/AgentSurvivalistData.h"
#include "game/data/BalanceTableError.h"
#include "game/data/BossData.h"
#include "game/data/BuildingsData.h"
#include "game/data/FakeNickNameData.h"
#include "game/data/FlyingGiftsData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/StaticDataService.h"
#include "game/data/SurvivalistData.h"
#include "game/economy/TalentServicePlaceholder.h"

namespace nk {
namespace {

// The boss cell "1-1-2" keeps its order and its repeats, with 1 for Noki and 2 for Mara.
TEST(GameLevels, ANightRowBecomesItsRecord) {
    std::string nights = "header\nlabel,70,2,5,3,1,,1-1-2\nNight 2,1,1,1,1,1,,3,,150";
    GameLevelsData levels(std::make_shared<TextAssetsStaticData>("", "", "", "", nights, ""));
    auto night = levels.GetLevelData(1);
    EXPECT_FLOAT_EQ(night.MaxPercentDowngrades, 70);
    EXPECT_EQ(night.CountReincarnations, 2);
    EXPECT_EQ(night.TimeNightMinute, 5);
    EXPECT_EQ(night.TimeNightSecond(), 300);
    EXPECT_EQ(night.RewardWin, 3);
    EXPECT_EQ(night.RewardLose, 1);
    EXPECT_EQ(night.TypeBosses, (std::vector<TypeBoss>{TypeBoss::Noki, TypeBoss::Noki, TypeBoss::Mara}));
    // The multiplier is not in the night's own row: it comes from row 2, column 9, where 150
    // percent becomes 1.5.
    EXPECT_FLOAT_EQ(night.MultiplyDamageBoss, 1.5f);
    // The count is fixed at 15 and does not follow the table, which has two nights here.
    EXPECT_EQ(levels.CountLevel, 15);
}

// The empty boss cell raises the error at the lookup; constructing GameLevelsData with the same
// text does not throw.
TEST(GameLevels, ANightWithoutBossesFailsItsLookup) {
    std::string nights = "header\nlabel,70,2,5,3,1,,\nNight 2,1,1,1,1,1,,3,,150";
    GameLevelsData levels(std::make_shared<TextAssetsStaticData>("", "", "", "", nights, ""));
    EXPECT_THROW(levels.GetLevelData(1), BalanceTableError);
}

TEST(GameLevels, SeveralAttackersSoftenEachKick) {
    struct Case {
        float maxPercent;
        int attackers;
        float percent;
    };
    // The cases fit a fifth of the maximum for each attacker beyond the first: 70 with three
    // attackers gives 70 / 5 * 2 = 28, and a single attacker gives 0.
    const Case cases[] = {{70, 1, 0}, {70, 2, 14}, {70, 3, 28}, {20, 2, 4}, {0, 1, 0}, {35, 1, 0}};
    for (const auto& c : cases) {
        GameLevelData night;
        night.MaxPercentDowngrades = c.maxPercent;
        EXPECT_FLOAT_EQ(night.GetPercentDowngrades(c.attackers), c.percent)
            << c.maxPercent << " " << c.attackers;
    }
}

// Mara's rows in the fixture hold 999, 99 and 9, so reading a boss's own row would show up at
// once.
TEST(GameData, EveryBossSharesNokisLevelCurve) {
    BossData bosses(fixture::StaticData(), fixture::DisplayBosses());
    for (int level = 1; level <= 3; ++level)
        for (int t = 1; t <= 9; ++t)
            EXPECT_EQ(bosses.GetBossLevelData(static_cast<TypeBoss>(t), level),
                      bosses.GetBossLevelData(TypeBoss::Noki, level));
    EXPECT_EQ(bosses.GetBossLevelData(TypeBoss::Mara, 2), (BossLevelData{200, 20, 25}));
}

TEST(GameData, DisplayLookupsFallBackToTheFirstEntry) {
    BossData bosses(fixture::StaticData(), fixture::DisplayBosses());
    EXPECT_EQ(bosses.GetDisplayData(TypeBoss::Noki).IconAll, "noki");
    EXPECT_EQ(bosses.GetDisplayData(TypeBoss::Pin).IconAll, "mara");
    SurvivalistData survivalists(fixture::DisplaySurvivalists());
    EXPECT_EQ(survivalists.GetDisplayData(SurvivalistType::Draco).IconAll, "draco");
    EXPECT_EQ(survivalists.GetDisplayData(SurvivalistType::Penny).IconAll, "jay");
    EXPECT_FLOAT_EQ(survivalists.Speed, 3);

    // An empty list loads without error; the lookup throws, as there is no first entry to fall
    // back to.
    SurvivalistData empty(DisplaySurvivalistsData::FromJson(R"({"Survivalists": []})", "empty"));
    EXPECT_THROW(empty.GetDisplayData(SurvivalistType::Draco), std::logic_error);
    // An unknown boss name is refused while loading, so it never reaches the fallback.
    EXPECT_THROW(DisplayBossesData::FromJson(R"({"Bosses": [{"BossType": "Nobody"}]})", "bad"),
                 std::runtime_error);
    EXPECT_THROW(DisplayBuildingsData::FromJson("not json", "bad"), std::runtime_error);
}

TEST(GameData, BuildingDisplayIndexByLevel) {
    auto display = fixture::DisplayBuildings();  // three turret entries
    struct Case {
        int level;
        const char* object;
    };
    // Levels are held within the entries present: 7 gives the third, while 0 and -3 give the
    // first.
    const Case cases[] = {{1, "Turret/1"}, {2, "Turret/2"}, {3, "Turret/3"},
                          {7, "Turret/3"}, {0, "Turret/1"}, {-3, "Turret/1"}};
    for (const auto& c : cases)
        EXPECT_EQ(display->GetDisplayBuilding(TypeBuilding::Turret, c.level).Object, c.object) << c.level;
    EXPECT_EQ(display->GetDisplayBuilding(TypeBuilding::TortureTable, 1).Object, "TortuleTable/1");
    EXPECT_EQ(display->GetListDisplay(TypeBuilding::Turret)->size(), 3u);
    EXPECT_EQ(display->GetListDisplay(TypeBuilding::None), std::nullopt);
    // A type without a display list is invalid_argument, whereas the bed below has a list that is
    // merely empty and gives logic_error.
    EXPECT_THROW(display->GetDisplayBuilding(TypeBuilding::None, 1), std::invalid_argument);
    DisplayBuildingsData empty;
    EXPECT_THROW(empty.GetDisplayBuilding(TypeBuilding::Bed, 1), std::logic_error);
}

TEST(GameData, FakeNamesComeFromTheTextLoadedOnce) {
    int loads = 0;
    FakeNickNameData names([&](const std::string& resource) {
        ++loads;
        EXPECT_EQ(resource, "FakeNickname");
        return std::string("Ann\nBob\n");
    });
    // A fixed seed makes the draws repeat from run to run, so whether 200 of them meet all three
    // names does not vary.
    Random::InitState(5);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(names.GetFakeNickName());
    EXPECT_EQ(loads, 1);
    // The final line feed leaves one empty name in the pool.
    EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bob", ""}));
}

TEST(GameData, FixedRecords) {
    AgentSurvivalistData agents;
    EXPECT_EQ(agents.MoveAgents.size(), 18u);
    EXPECT_EQ(agents.MoveAgents.front(), MoveAgent(TypeMove::Create, TypeBuilding::Turret));
    EXPECT_EQ(agents.MoveAgents.back(), MoveAgent(TypeMove::Upgrade, TypeBuilding::SolarBattery));
    EXPECT_FLOAT_EQ(agents.ResourcesAccumulation, 0);
    FlyingGiftsData gifts;
    ASSERT_EQ(gifts.FlyingGiftDatas.size(), 11u);
    // Starts below zero so that a first gift at time 0 would pass. The comparison is strict, so
    // two gifts may not share a time.
    int last = -1;
    for (const auto& gift : gifts.FlyingGiftDatas) {
        EXPECT_GT(gift.TimeEmergence, last);  // a schedule in time order
        last = gift.TimeEmergence;
    }
    EXPECT_FALSE(gifts.FlyingGiftDatas[0].IsAds);
}

TEST(StaticDataService, BuildsItsRecordsWithoutParsingAnyTable) {
    auto text = fixture::StaticData();
    // The null last argument is accepted because this test never asks for a fake name, just for
    // the object that gives them.
    StaticDataService service(std::make_shared<TalentServicePlaceholder>(), text, fixture::DisplayBuildings(),
                              fixture::DisplayBosses(), fixture::DisplaySurvivalists(), nullptr);
    // Has to run before the lookups below, as those parse the tables they need.
    for (auto table : kAllBalanceTables) EXPECT_FALSE(text->IsParsed(table));
    ASSERT_NE(service.BuildingData(), nullptr);
    ASSERT_NE(service.BossData(), nullptr);
    ASSERT_NE(service.SurvivalistData(), nullptr);
    ASSERT_NE(service.AgentSurvivalistData(), nullptr);
    ASSERT_NE(service.FlyingGiftsData(), nullptr);
    ASSERT_NE(service.FakeNickNameData(), nullptr);
    ASSERT_NE(service.GameLevelsData(), nullptr);
    // So a download that lands now still counts.
    text->CloudLoadedOtherBalance = "a,b\nc,d";
    // The replaced text gives "d"; the fixture's own table would have given "1.1" at this cell.
    EXPECT_EQ(service.GetDataOtherBalance(1, 1), "d");
    // Night 3 pays 10 + 3 = 13 for a win.
    EXPECT_EQ(service.GameLevelsData()->GetLevelData(3).RewardWin, 13);
    EXPECT_EQ(service.BuildingData()->TurretData->GetMaxLevelNumber(), fixture::LastLevel(3));
}

}  // namespace
}  // namespace nk
