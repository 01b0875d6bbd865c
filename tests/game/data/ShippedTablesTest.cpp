// The balance the game ships with: not exact numbers, but the shape that makes it playable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Resources.h"
#include "game/data/AgentSurvivalistData.h"
#include "game/data/BossData.h"
#include "game/data/BuildingsData.h"
#include "game/data/CsvTable.h"
#include "game/data/DisplayBossesData.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/DisplaySurvivalistsData.h"
#include "game/data/EnumNames.h"
#include "game/data/FlyingGiftsData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/economy/TalentServicePlaceholder.h"

namespace nk {
namespace {

struct Shipped {
    std::shared_ptr<TextAssetsStaticData> text = TextAssetsStaticData::LoadBuiltIn();
    std::shared_ptr<DisplayBuildingsData> display = DisplayBuildingsData::Load();
    // Members are initialised in the order they are declared, so text and display must stay above
    // the two tables that are built from them.
    BuildingsData buildings{text, display, std::make_shared<TalentServicePlaceholder>()};
    GameLevelsData nights{text};

    // The bed's level data comes back as the base type, and the cast reaches the coin rate. Its
    // result is used unchecked, so level must be one the bed has.
    int BedCoinsPerSecond(int level) const {
        return std::dynamic_pointer_cast<BedUpgradeData>(buildings.BedData->GetLevelData(level, nullptr))
            ->CountCoinsPerSeconds;
    }
    // Adds the door and the bed, which are held as members of their own, so that loops over the
    // result cover them too. The list is a local copy and the tables stay unchanged.
    std::vector<std::shared_ptr<BuildingDataBase>> AllKinds() const {
        auto all = buildings.GetAllBuildingsData();
        all.push_back(buildings.DoorData);
        all.push_back(buildings.BedData);
        return all;
    }
};

TEST(ShippedTables, TablesUseLineFeedsOnly) {
    for (const char* path :
         {TextAssetsStaticData::BuildingUpgradePath, TextAssetsStaticData::BuildingPricesPath,
          TextAssetsStaticData::BossDataPath, TextAssetsStaticData::ConditionsBuildingPath,
          TextAssetsStaticData::BalanceNightPath, TextAssetsStaticData::OtherBalancePath})
        EXPECT_EQ(Resources::LoadText(path).find('\r'), std::string::npos) << path;
}

TEST(ShippedTables, TheFirstNightIsWonWithThreeTurretsAndADoorUpgrade) {
    Shipped game;
    auto night = game.nights.GetLevelData(1);
    EXPECT_EQ(night.TypeBosses.size(), 1u);
    // The bed at level 1, from the bosses' arrival to the end, without any gift.
    const int earned = game.BedCoinsPerSecond(1) * night.TimeNightSecond();
    // Three turrets at their initial price plus the door's step from level 1 to 2. The door's
    // first level is not counted.
    const int spent = 3 * game.buildings.TurretData->GetInitialData().PriceCoins +
                      game.buildings.DoorData->GetPriceByLevel(2).CountCoins;
    EXPECT_LE(spent, earned);
    // The bed's coins are the only income counted above, so a price in energy would make the
    // comparison meaningless.
    EXPECT_EQ(game.buildings.TurretData->GetInitialData().PriceEnergy, 0);
    EXPECT_EQ(game.buildings.DoorData->GetPriceByLevel(2).CountEnergy, 0);
    // The door upgrade pays off: it holds more than one boss hit series at level 1.
    auto boss = BossData(game.text, DisplayBossesData::Load()).GetBossLevelData(TypeBoss::Noki, 1);
    auto door = std::dynamic_pointer_cast<DoorUpgradeData>(game.buildings.DoorData->GetLevelData(2, nullptr));
    EXPECT_GT(door->Hp, boss.DPS * boss.CountKicksNextLevel);
}

TEST(ShippedTables, NightsGrowHarderAndPayMore) {
    Shipped game;
    auto previous = game.nights.GetLevelData(1);
    for (int n = 2; n <= 15; ++n) {
        SCOPED_TRACE(n);
        auto night = game.nights.GetLevelData(n);
        // Values that may stay level from one night to the next are checked with "not less"; only
        // the reward for winning has to rise every night.
        EXPECT_GE(night.TypeBosses.size(), previous.TypeBosses.size());
        EXPECT_GE(night.CountReincarnations, previous.CountReincarnations);
        EXPECT_GE(night.TimeNightMinute, previous.TimeNightMinute);
        EXPECT_LE(night.MaxPercentDowngrades, previous.MaxPercentDowngrades);
        EXPECT_GT(night.RewardWin, previous.RewardWin);
        EXPECT_GE(night.RewardLose, previous.RewardLose);
        // Losing must pay less than winning on the same night, here checked from night 2 on.
        EXPECT_LT(night.RewardLose, night.RewardWin);
        previous = night;
    }
    auto first = game.nights.GetLevelData(1), last = game.nights.GetLevelData(15);
    // The checks in the loop would accept a table that never changes, so the two ends are compared
    // to demand a real rise.
    EXPECT_GT(last.TypeBosses.size(), first.TypeBosses.size());
    EXPECT_GT(last.CountReincarnations, first.CountReincarnations);
    // The boss side plays night 15 against the other playable bosses.
    std::vector<TypeBoss> playable = {TypeBoss::Noki, TypeBoss::Mara,    TypeBoss::Mason,
                                      TypeBoss::Ven,  TypeBoss::Freddie, TypeBoss::DorisKersh};
    auto bosses = last.TypeBosses;
    std::sort(bosses.begin(), bosses.end());
    // Both sides are in enum order, so this demands each playable boss exactly once, with no
    // duplicate and no other boss.
    EXPECT_EQ(bosses, playable);
}

TEST(ShippedTables, EveryPriceIsWithinANightOfBedCoins) {
    Shipped game;
    int longest = 0;
    // The longest night is searched for rather than taken to be the last one.
    for (int n = 1; n <= 15; ++n) longest = std::max(longest, game.nights.GetLevelData(n).TimeNightSecond());
    // The bound uses the bed's level 1 rate, so no upgrade of the bed is assumed in order to
    // afford anything.
    const int nightOfCoins = game.BedCoinsPerSecond(1) * longest;
    for (const auto& kind : game.AllKinds()) {
        for (int level = 1; level <= kind->GetMaxLevelNumber(); ++level) {
            auto price = kind->GetPriceByLevel(level);
            EXPECT_LE(price.CountCoins, nightOfCoins)
                << EnumNames::Name(kind->GetTypeBuilding()) << " " << level;
            EXPECT_GE(price.CountCoins, 0);
            EXPECT_GE(price.CountEnergy, 0);
            // Level 1 may be free, but an upgrade must cost something in at least one of the two
            // currencies.
            if (level > 1) {
                EXPECT_GT(price.CountCoins + price.CountEnergy, 0);
            }
        }
    }
}

TEST(ShippedTables, LevelsCostMoreAndGiveMore) {
    Shipped game;
    for (const auto& kind : game.AllKinds()) {
        SCOPED_TRACE(EnumNames::Name(kind->GetTypeBuilding()));
        // Starts at 3, so the first pair compared is levels 2 and 3, and the price of level 1
        // stays out of the rule.
        for (int level = 3; level <= kind->GetMaxLevelNumber(); ++level) {
            auto before = kind->GetPriceByLevel(level - 1), now = kind->GetPriceByLevel(level);
            // Coins and energy are added together, so a level may move its price from one to the
            // other: 100 coins followed by 90 coins and 20 energy passes as 110 against 100.
            EXPECT_GT(now.CountCoins + now.CountEnergy, before.CountCoins + before.CountEnergy) << level;
        }
        for (int level = 2; level <= kind->GetMaxLevelNumber(); ++level) {
            auto before = kind->GetLevelData(level - 1, nullptr)->GetCommonData();
            auto now = kind->GetLevelData(level, nullptr)->GetCommonData();
            EXPECT_GE(now.FirstValue, before.FirstValue) << level;
            EXPECT_GE(now.SecondValue, before.SecondValue) << level;
            // Neither value may fall and at least one must rise. From 10 and 5, a step to 10 and 6
            // passes, while staying at 10 and 5 fails here and 12 and 4 fails on the second value.
            EXPECT_GT(now.FirstValue + now.SecondValue, before.FirstValue + before.SecondValue) << level;
        }
    }
}

TEST(ShippedTables, TheAgentsBuildOrderCostsCoinsOnly) {
    Shipped game;
    AgentSurvivalistData agent;
    // The levels of what the agent owns, one entry per building. A bed and a door at level 1 are
    // there from the start; other kinds appear once the order creates them.
    std::map<TypeBuilding, std::vector<int>> levels = {{TypeBuilding::Bed, {1}}, {TypeBuilding::Door, {1}}};
    int coins = 0;
    for (const auto& move : agent.MoveAgents) {
        SCOPED_TRACE(EnumNames::Name(move.TypeBuilding));
        // The door and the bed are taken from their own members, the other kinds through the
        // lookup by type.
        auto data = move.TypeBuilding == TypeBuilding::Door ? game.buildings.DoorData
                    : move.TypeBuilding == TypeBuilding::Bed
                        ? game.buildings.BedData
                        : game.buildings.GetBuildingDataByType(move.TypeBuilding);
        ASSERT_NE(data, nullptr);
        PriceBuilding price;
        if (move.TypeMove == TypeMove::Create) {
            price = data->GetInitialData().GetPrice();
            levels[move.TypeBuilding].push_back(1);
        } else {
            // For a kind not yet created, the map makes an empty list here, and the next check
            // then ends the test: an order may not upgrade what it has not built.
            auto& owned = levels[move.TypeBuilding];
            ASSERT_FALSE(owned.empty());
            // An upgrade goes to the lowest building of its kind. With turrets at 2 and 1, the
            // price of level 2 is charged and both stand at 2.
            auto lowest = std::min_element(owned.begin(), owned.end());
            ASSERT_LT(*lowest, data->GetMaxLevelNumber());
            price = data->GetPriceByLevel(*lowest + 1);
            // Raises the level inside the map, so the next upgrade of this kind is priced from the
            // new state.
            ++*lowest;
        }
        EXPECT_EQ(price.CountEnergy, 0);
        coins += price.CountCoins;
    }
    // An agent that keeps its bed finishes its order within the longest night on a level-3 bed.
    EXPECT_LE(coins, game.BedCoinsPerSecond(3) * game.nights.GetLevelData(15).TimeNightSecond());
}

TEST(ShippedTables, BossesRiseByKicksUpToLevelTwenty) {
    Shipped game;
    BossData bosses(game.text, DisplayBossesData::Load());
    // Zeros make the first round demand positive values at level 1.
    BossLevelData previous{0, 0, 0};
    int level = 1;
    for (;; ++level) {
        // Ends the loop even if no level carries the closing mark.
        ASSERT_LE(level, 20);
        auto data = bosses.GetBossLevelData(TypeBoss::Noki, level);
        EXPECT_GT(data.Hp, previous.Hp) << level;
        EXPECT_GT(data.DPS, previous.DPS) << level;
        // A count of -1 marks the last level. The loop must leave before the next check, as -1
        // could not exceed the count before it.
        if (data.CountKicksNextLevel == -1) break;
        EXPECT_GT(data.CountKicksNextLevel, previous.CountKicksNextLevel) << level;
        previous = data;
    }
    EXPECT_EQ(level, 20);
}

TEST(ShippedTables, OtherBalanceHoldsSensibleValues) {
    Shipped game;
    auto cell = [&](int x, int y) { return game.text->GetDataOtherBalance(x, y); };
    // The first argument is the row and the second the column. A cell that is not a whole number
    // reads as -1, which the checks for a value above 0 reject.
    auto number = [&](int x, int y) { return CsvTable::TryParseInt(cell(x, y)).value_or(-1); };
    for (int row = 2; row <= 10; ++row) EXPECT_GT(number(row, 1), 0) << "card price of row " << row;
    EXPECT_GT(number(9, 4), 0);
    // Tiers 1 to 5 stand in rows 15 to 19, hence 14 + tier.
    for (int tier = 1; tier <= 5; ++tier) {
        SCOPED_TRACE(tier);
        for (int column = 1; column <= 4; ++column) EXPECT_GT(number(14 + tier, column), 0);
        EXPECT_LT(number(14 + tier, 4), number(14 + tier, 1));  // a reduction shortens, never skips, the wait
        // Tier 1 has no tier before it; tier 2 compares row 16 with row 15.
        if (tier > 1) {
            EXPECT_GT(number(14 + tier, 1), number(13 + tier, 1));
        }
    }
    EXPECT_GE(number(26, 5), number(25, 5));  // a flask fits in the mana bar
    for (auto [x, y] : {std::pair{26, 2}, {27, 2}, {28, 2}}) EXPECT_LE(number(x, y), number(26, 5));
    // The wheel's weights (kept beside the sectors for the wheel asset) sum to 1.
    double weights = 0;
    for (int row = 38; row <= 45; ++row) {
        auto weight = CsvTable::TryParseFloat(cell(row, 3));
        // An ASSERT, because the weight is dereferenced right after.
        ASSERT_TRUE(weight) << row;
        EXPECT_GT(*weight, 0);
        weights += *weight;
        EXPECT_GT(number(row, 1), 0);
    }
    // Decimal fractions such as 0.1 have no exact binary form, so their sum is compared with a
    // small tolerance.
    EXPECT_NEAR(weights, 1.0, 1e-6);
    for (int row = 49; row <= 54; ++row) EXPECT_GT(number(row, 2), 0);
    for (int row = 58; row <= 76; ++row) {
        // Rows 58 to 76 must be numbered 1 to 19 without a gap in column 0.
        EXPECT_EQ(number(row, 0), row - 57);
        // The first row has no entry before it; from the second on, column 3 must rise strictly.
        if (row > 58) {
            EXPECT_GT(number(row, 3), number(row - 1, 3));
        }
    }
}

TEST(ShippedTables, DisplayDataCoverEveryLevelAndType) {
    Shipped game;
    for (const auto& kind : game.AllKinds()) {
        const auto type = kind->GetTypeBuilding();
        auto list = game.display->GetListDisplay(type);
        ASSERT_TRUE(list) << EnumNames::Name(type);
        // Stops the test on a mismatch, because the loop below indexes the list by level and would
        // read past the end of a shorter one.
        ASSERT_EQ(static_cast<int>(list->size()), kind->GetMaxLevelNumber()) << EnumNames::Name(type);
        for (int level = 1; level <= kind->GetMaxLevelNumber(); ++level) {
            const auto& entry = (*list)[static_cast<size_t>(level - 1)];
            // Matching sizes do not prove the order, so each entry's own number is checked: index
            // 0 must hold level 1.
            EXPECT_EQ(entry.NumberLevel, level);
            EXPECT_FALSE(entry.Object.empty());
            EXPECT_FALSE(entry.Icon.empty());
        }
    }
    for (const auto& turret : game.display->DisplayTurret) EXPECT_FALSE(turret.Projectile.empty());

    auto survivalists = DisplaySurvivalistsData::Load();
    for (int t = 1; t <= 9; ++t) {
        auto type = static_cast<SurvivalistType>(t);
        // Reads the type back from the entry found, so a lookup that answers with another type's
        // entry fails.
        EXPECT_EQ(survivalists->GetDisplayData(type).SurvivalistType, type) << t;
        EXPECT_FALSE(survivalists->GetDisplayData(type).ImageOnBed.empty());
    }
    auto bosses = DisplayBossesData::Load();
    for (int t = 1; t <= 9; ++t)
        EXPECT_EQ(bosses->GetDisplayData(static_cast<TypeBoss>(t)).BossType, static_cast<TypeBoss>(t));
}

TEST(ShippedTables, FakeNamesAreAHundredOrMoreWithoutBlanks) {
    std::string text = Resources::LoadText("texts/FakeNickname.txt");
    ASSERT_FALSE(text.empty());
    // A closing line feed would give an empty last name when the text is split.
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    auto names = CsvTable::Split(text, '\n');
    EXPECT_GE(names.size(), 100u);
    for (const auto& name : names) EXPECT_FALSE(CsvTable::IsBlank(name));
    // adjacent_find compares neighbours only, so sorting must first bring equal names together.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace nk
