/*
 * Checks how BuildingsData turns text balance tables and display entries into level records and
 * the views drawn from them. Most tests build a Game, which ties the fixture tables to a talent
 * service that records its calls, and three of them walk the shared Kinds() table of expected
 * numbers. The owner passed to GetLevelData decides which steps run: none without an owner, the
 * booster for an owner that carries one, and talents as well when that owner is the player. The
 * remaining tests cover step order, rounding, art fallback, tabs, lookups, affordability and price
 * kinds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "game/data/BuildingsData.h"
#include "game/data/DisplayBuildingDataTurret.h"
#include "game/data/IBuildingOwner.h"
#include "game/economy/TalentServicePlaceholder.h"
#include "game/match/boosters/SurvivalistBoosterPlaceholder.h"

namespace nk {
namespace {

// An owner whose answers are fixed at construction, so a test picks separately whether it is the
// player, which booster it carries and what it can spend. The booster may be null, as in the
// affordability test.
class FakeOwner final : public IBuildingOwner {
public:
    FakeOwner(bool mine, std::shared_ptr<ISurvivalistBooster> booster, float coins = 0, float energy = 0)
        : _mine(mine), _booster(std::move(booster)), _coins(coins), _energy(energy) {}
    bool IsMine() const override { return _mine; }
    std::shared_ptr<ISurvivalistBooster> GetCurrentBooster() const override { return _booster; }
    // A currency other than Coin is answered with the energy amount, so a third currency would
    // need its own branch here.
    float GetCoinsWithoutUntouchable(TypeGameCoreCurrency type) const override {
        return type == TypeGameCoreCurrency::Coin ? _coins : _energy;
    }

private:
    bool _mine;
    std::shared_ptr<ISurvivalistBooster> _booster;
    float _coins, _energy;
};

// Members are initialised in declaration order and buildings takes text and talents, so it has to
// stay below them; above them it would be given pointers not yet set up. The talents pointer is
// kept so that a test can read the calls made on it.
struct Game {
    std::shared_ptr<TextAssetsStaticData> text = fixture::StaticData();
    std::shared_ptr<TalentServicePlaceholder> talents = std::make_shared<TalentServicePlaceholder>();
    // Not handed to buildings: it reaches a record through the FakeOwner that carries it, so calls
    // without an owner leave it untouched.
    std::shared_ptr<SurvivalistBoosterPlaceholder> booster =
        std::make_shared<SurvivalistBoosterPlaceholder>(SurvivalistType::Jay);
    BuildingsData buildings{text, fixture::DisplayBuildings(), talents};
};

// One building kind with what its level 1 record must show. Rows fill the fields by position, so a
// new or moved field has to change at the same place in all rows of Kinds(). Many neighbours are
// ints, and a swap among them would still compile.
struct KindCase {
    const char* kind;
    // Picks the kind's member out of whichever BuildingsData it is given, so one row works with a
    // fresh Game each time.
    std::function<std::shared_ptr<BuildingDataBase>(const BuildingsData&)> data;
    TypeBuilding type;
    // Tests the concrete record class, which the base pointer from GetLevelData hides.
    std::function<bool(const BuildingUpgradeData&)> isRecord;
    const char* name;
    int idName, idDescription, maxCount, firstValue, secondValue;
    // Compared in order. These need not equal the first and second value: the repair station has 0
    // and 0 there but lists 1 here.
    std::vector<int> idsValues;
    int numberLevel;
    // The refund is a third of the coins with the remainder dropped: 101 / 3 gives 33 for the door
    // and 105 / 3 gives 35 for the repair station. The solar battery expects 0 energy although its
    // table row has 90.
    int priceCoins, priceEnergy, rewardRemove;  // level 1: table 100 + type coins, 90 energy
    // Counts for one GetLevelData call. The door and solar battery expect two calls of each
    // service, the bed none, and the shocker goes through the booster but not the talents.
    int boosterCalls, talentCalls;              // per record asked for the player's survivalist
    const char* icon;
};

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so the check
// simply returns false. A class derived from T would pass too.
template <typename T>
std::function<bool(const BuildingUpgradeData&)> Is() {
    return [](const BuildingUpgradeData& r) { return dynamic_cast<const T*>(&r) != nullptr; };
}

// Yields the first two cells of a row, kind and data, from one field name, so the name in a
// failure message cannot drift from the field read. The lambda's declared return type converts the
// specific pointer to a base pointer.
#define KIND(field) \
#field, [](const BuildingsData& b) -> std::shared_ptr < BuildingDataBase> { return b.field; }

// The four mines share one record class and one description id, so those checks cannot tell them
// apart. Their names, prices and values do, such as 901 for copper against 1001 for silver.
const std::vector<KindCase>& Kinds() {
    // Built once, on the first call, then shared as const so that no test alters what another
    // expects.
    static const std::vector<KindCase> kinds = {
        {KIND(TurretData),
         TypeBuilding::Turret,
         Is<TurretUpgradeData>(),
         "Turret",
         71,
         72,
         5,
         401,
         499,
         {401, 499},
         1,
         103,
         90,
         34,
         1,
         1,
         "Turret_1"},
        {KIND(DoorData),
         TypeBuilding::Door,
         Is<DoorUpgradeData>(),
         "Door",
         146,
         147,
         -1,
         201,
         0,
         {201},
         1,
         101,
         90,
         33,
         2,
         2,
         "Door_1"},
        {KIND(BedData),
         TypeBuilding::Bed,
         Is<BedUpgradeData>(),
         "Bed",
         144,
         145,
         -1,
         301,
         0,
         {301},
         1,
         102,
         90,
         34,
         0,
         0,
         "Bed_1"},
        {KIND(SolarBatteryData),
         TypeBuilding::SolarBattery,
         Is<SolarBatteryUpgradeData>(),
         "Solar Battory",
         73,
         74,
         5,
         701,
         0,
         {701},
         1,
         104,
         0,
         34,
         2,
         2,
         "SolarBattery_1"},
        {KIND(UncleanRepairStation),
         TypeBuilding::UncleanRepairStation,
         Is<UncleanRepairStationUpgradeData>(),
         "Unclean Repair Station",
         75,
         76,
         4,
         0,
         0,
         {1},
         1,
         105,
         90,
         35,
         0,
         0,
         "UncleanRepairStation_1"},
        {KIND(StoneMiningCopperData),
         TypeBuilding::StoneMiningCopper,
         Is<StoneMiningUpgradeData>(),
         "Copper",
         77,
         81,
         -1,
         901,
         0,
         {901},
         1,
         106,
         90,
         35,
         0,
         0,
         "StoneMiningCopper_1"},
        {KIND(StoneMiningSilverData),
         TypeBuilding::StoneMiningSilver,
         Is<StoneMiningUpgradeData>(),
         "Silver",
         78,
         81,
         -1,
         1001,
         0,
         {1001},
         1,
         107,
         90,
         35,
         0,
         0,
         "StoneMiningSilver_1"},
        {KIND(StoneMiningGoldData),
         TypeBuilding::StoneMiningGold,
         Is<StoneMiningUpgradeData>(),
         "Gold",
         79,
         81,
         -1,
         1101,
         0,
         {1101},
         1,
         108,
         90,
         36,
         0,
         0,
         "StoneMiningGold_1"},
        {KIND(StoneMiningDiamondData),
         TypeBuilding::StoneMiningDiamond,
         Is<StoneMiningUpgradeData>(),
         "Diamond",
         80,
         81,
         -1,
         1201,
         0,
         {1201},
         1,
         109,
         90,
         36,
         0,
         0,
         "StoneMiningDiamond_1"},
        {KIND(TerribleCrucifixionData),
         TypeBuilding::TerribleCrucifixion,
         Is<TerribleCrucifixionUpgradeData>(),
         "Terrible crucifixion",
         82,
         83,
         1,
         0,
         0,
         {50, 3},
         1,
         110,
         90,
         36,
         1,
         1,
         "TerribleCrucifixion_1"},
        {KIND(ScreamOfHorrorData),
         TypeBuilding::ScreamHorror,
         Is<ScreamOfHorrorUpgradeData>(),
         "Scream of horror",
         84,
         85,
         1,
         30,
         3,
         {30, 3},
         0,
         111,
         90,
         37,
         1,
         0,
         "ScreamHorror_1"},
        {KIND(SinisterAtmData),
         TypeBuilding::SinisterATM,
         Is<SinisterATM_UpgradeData>(),
         "Sinister atm",
         86,
         87,
         1,
         1,
         0,
         {},
         1,
         112,
         90,
         37,
         1,
         1,
         "SinisterATM_1"},
        {KIND(DevilishShockerData),
         TypeBuilding::DevilishShocker,
         Is<DevilishShockerUpgradeData>(),
         "Devilish shocker",
         88,
         89,
         1,
         20,
         0,
         {20},
         1,
         113,
         90,
         37,
         1,
         0,
         "DevilishShocker_1"},
        {KIND(DarkMirrorData),
         TypeBuilding::DarkMirror,
         Is<DarkMirrorUpgradeData>(),
         "Dark mirror",
         90,
         91,
         1,
         0,
         0,
         {1},
         1,
         114,
         90,
         38,
         1,
         1,
         "DarkMirror_1"},
        {KIND(SealOfDarknessData),
         TypeBuilding::SealOfDarkness,
         Is<SealOfDarknessUpgradeData>(),
         "Seal Of Darkness",
         92,
         93,
         1,
         0,
         0,
         {25, 25},
         1,
         115,
         90,
         38,
         0,
         0,
         "SealOfDarkness_1"},
        {KIND(TortureTableData),
         TypeBuilding::TortureTable,
         Is<TortureTableUpgradeData>(),
         "Torture table",
         94,
         95,
         1,
         0,
         0,
         {50, 3},
         1,
         116,
         90,
         38,
         1,
         1,
         "TortuleTable_1"},
        {KIND(BlackMarkData),
         TypeBuilding::BlackMark,
         Is<BlackMarkUpgradeData>(),
         "Black mark",
         96,
         97,
         1,
         20,
         0,
         {20},
         1,
         117,
         90,
         39,
         1,
         0,
         "BlackMark_1"},
        {KIND(HolyBloodData),
         TypeBuilding::HolyBlood,
         Is<HolyBloodUpgradeData>(),
         "Holy blood",
         98,
         99,
         1,
         0,
         0,
         {50},
         1,
         118,
         90,
         39,
         0,
         0,
         "HolyBlood_1"},
        {KIND(DemonicAcceleratorData),
         TypeBuilding::DemonicAccelerator,
         Is<DemonicAcceleratorUpgradeData>(),
         "Demonic Accelerator",
         100,
         101,
         1,
         0,
         0,
         {},
         1,
         119,
         90,
         39,
         0,
         0,
         "DemonicAccelerator_1"},
        {KIND(SilenceLambsData),
         TypeBuilding::SilenceLambs,
         Is<SilenceLambsUpgradeData>(),
         "Silence of the Lambs",
         102,
         143,
         1,
         10,
         0,
         {10},
         1,
         120,
         90,
         40,
         0,
         0,
         "SilenceLambs_1"},
    };
    return kinds;
}

// Reads the records without an owner, so the numbers are those before boosters or talents.
TEST(BuildingData, EveryKindBuildsItsLevelAndView) {
    Game game;
    for (const auto& k : Kinds()) {
        // Adds the kind's name to a failure message, since twenty kinds run through the same
        // expectations.
        SCOPED_TRACE(k.kind);
        auto data = k.data(game.buildings);
        // ASSERT ends the test here, because the lines below would go through a null pointer.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetTypeBuilding(), k.type);
        // The last level follows the price table: for the door, type 1, it is 3 + 1 % 3 = 4.
        EXPECT_EQ(data->GetMaxLevelNumber(), fixture::LastLevel(static_cast<int>(k.type)));
        auto record = data->GetLevelData(1, nullptr);
        EXPECT_TRUE(k.isRecord(*record));
        auto view = record->GetCommonData();
        EXPECT_EQ(view.NameBuilding, k.name);
        EXPECT_EQ(view.TranslateObjectData.IdName, k.idName);
        EXPECT_EQ(view.TranslateObjectData.IdDescription, k.idDescription);
        EXPECT_EQ(view.TranslateObjectData.IdsValues, k.idsValues);
        EXPECT_EQ(view.MaxCount, k.maxCount);
        EXPECT_EQ(view.FirstValue, k.firstValue);
        EXPECT_EQ(view.SecondValue, k.secondValue);
        EXPECT_EQ(view.NumberLevel, k.numberLevel);
        EXPECT_EQ(view.PriceCoins, k.priceCoins);
        EXPECT_EQ(view.PriceEnergy, k.priceEnergy);
        EXPECT_EQ(view.RewardRemove, k.rewardRemove);
        EXPECT_EQ(view.Image, k.icon);
        // The fixture sets conditions for turret level 2 and door level 3 alone, so level 1 has
        // none.
        EXPECT_EQ(view.Condition, std::nullopt);
        // The view's price follows its own displayed numbers. For the solar battery that is 104
        // coins and 0 energy, while the table price checked next is 104 and 90.
        EXPECT_EQ(view.GetPrice(), PriceBuilding(k.priceCoins, k.priceEnergy));
        // Upgrades and the create window charge the table price, whatever the record shows.
        EXPECT_EQ(data->GetPriceByLevel(1), PriceBuilding(100 + static_cast<int>(k.type), 90));
        EXPECT_EQ(data->GetInitialData().PriceCoins, k.priceCoins);
    }
}

TEST(BuildingData, RefundIsAThirdOfTheCoinsOrOfTheEnergyWhenFree) {
    // Level 2 of every kind costs 0 coins and 90 energy.
    Game game;
    for (const auto& k : Kinds()) {
        SCOPED_TRACE(k.kind);
        auto record = k.data(game.buildings)->GetLevelData(2, nullptr);
        const bool turret = k.type == TypeBuilding::Turret;
        const bool solar = k.type == TypeBuilding::SolarBattery;
        EXPECT_EQ(record->PriceCoins, 0);
        EXPECT_EQ(record->PriceEnergy, solar ? 0 : 90);
        // With 0 coins, a third of the 90 energy is given back, which is 30. The turret gets
        // nothing here despite its 90 energy, and the solar battery's record has no energy to take
        // a third of.
        EXPECT_EQ(record->RewardRemove, turret || solar ? 0 : 30);
    }
}

// Counts how often the two services are called for three owners. A computer-driven owner gets its
// booster's changes but no talents.
TEST(BuildingData, BoostersAndTalentsApplyOnlyWhereTheyBelong) {
    for (const auto& k : Kinds()) {
        SCOPED_TRACE(k.kind);
        for (int who = 0; who < 3; ++who) {  // none, a computer-driven survivalist, the player's own
            // A fresh Game starts both call lists empty; a shared one would add the calls of
            // earlier kinds and owners to the counts.
            Game game;
            FakeOwner agent(false, game.booster), mine(true, game.booster);
            const IBuildingOwner* owner = who == 0   ? nullptr
                                          : who == 1 ? static_cast<IBuildingOwner*>(&agent)
                                                     : &mine;
            auto record = k.data(game.buildings)->GetLevelData(1, owner);
            EXPECT_EQ(static_cast<int>(game.booster->UpgradeDataCalls.size()), who == 0 ? 0 : k.boosterCalls)
                << who;
            EXPECT_EQ(static_cast<int>(game.talents->UpgradeDataCalls.size()), who == 2 ? k.talentCalls : 0)
                << who;
            // The last call of each sees the finished record of the kind.
            if (!game.booster->UpgradeDataCalls.empty()) {
                // For the door and solar battery, with two calls, this fixes the second as the one
                // that receives the returned record.
                EXPECT_EQ(game.booster->UpgradeDataCalls.back(), record);
            }
            if (!game.talents->UpgradeDataCalls.empty()) {
                EXPECT_EQ(game.talents->UpgradeDataCalls.back(), record);
            }
        }
    }
}

// A booster that doubles turret damage and notes when it ran, to see the order of the steps.
class DoublingBooster final : public ISurvivalistBooster {
public:
    // Keeps a reference, so the log has to outlive the booster; the test declares the log first.
    explicit DoublingBooster(std::vector<std::string>& log) : _log(log) {}
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override {
        // Changes the record in place and returns the same pointer. Records of other kinds pass
        // through unchanged and unlogged.
        if (auto turret = std::dynamic_pointer_cast<TurretUpgradeData>(data)) {
            turret->Damage *= 2;
            _log.push_back("booster " + std::to_string(turret->Damage));
        }
        return data;
    }

private:
    std::vector<std::string>& _log;
};

// Adds 1 where the booster doubles, so the result reveals the order: 401 * 2 + 1 = 803, whereas
// (401 + 1) * 2 would be 804.
class AddingTalents final : public TalentServicePlaceholder {
public:
    explicit AddingTalents(std::vector<std::string>& log) : _log(log) {}
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override {
        if (auto turret = std::dynamic_pointer_cast<TurretUpgradeData>(data)) {
            turret->Damage += 1;
            _log.push_back("talents " + std::to_string(turret->Damage));
        }
        return data;
    }

private:
    std::vector<std::string>& _log;
};

TEST(BuildingData, TalentsComeAfterTheBoosterAndOnlyForTheOwner) {
    std::vector<std::string> log;
    auto booster = std::make_shared<DoublingBooster>(log);
    BuildingsData buildings(fixture::StaticData(), fixture::DisplayBuildings(),
                            std::make_shared<AddingTalents>(log));
    FakeOwner mine(true, booster), agent(false, booster);

    auto forMine = std::dynamic_pointer_cast<TurretUpgradeData>(buildings.TurretData->GetLevelData(1, &mine));
    EXPECT_EQ(forMine->Damage, 803);
    // Has to come before the calls below, since building the agent's record adds another booster
    // line to the same log.
    EXPECT_EQ(log, (std::vector<std::string>{"booster 802", "talents 803"}));
    // IsMine is false, so the same booster applies but the talents are left out: 401 * 2 = 802.
    EXPECT_EQ(
        std::dynamic_pointer_cast<TurretUpgradeData>(buildings.TurretData->GetLevelData(1, &agent))->Damage,
        802);
    EXPECT_EQ(
        std::dynamic_pointer_cast<TurretUpgradeData>(buildings.TurretData->GetLevelData(1, nullptr))->Damage,
        401);
    // Each call builds a new record: the boosted one did not leak into the plain one.
    EXPECT_NE(buildings.TurretData->GetLevelData(1, nullptr), buildings.TurretData->GetLevelData(1, nullptr));
}

// Rows 0 to 3 hold just their number, so that damage and range stand in rows 4 and 5, with level 1
// in the fourth cell. The range 6.9 is cut to 6 and less 2 is 4, where rounding to the nearest
// would have led to 5.
TEST(BuildingData, TurretRangeIsTruncatedThenLessTwo) {
    auto text = std::make_shared<TextAssetsStaticData>("0\n1\n2\n3\n4,d,,10\n5,r,,6.9", fixture::Prices(), "",
                                                       fixture::Conditions(), "", "");
    BuildingsData buildings(text, fixture::DisplayBuildings(), std::make_shared<TalentServicePlaceholder>());
    auto turret =
        std::dynamic_pointer_cast<TurretUpgradeData>(buildings.TurretData->GetLevelData(1, nullptr));
    EXPECT_EQ(turret->Radius, 4);
    EXPECT_EQ(turret->Damage, 10);
}

TEST(BuildingData, MineCoinsKeepTheirFraction) {
    Game game;
    auto mine = std::dynamic_pointer_cast<StoneMiningUpgradeData>(
        game.buildings.StoneMiningGoldData->GetLevelData(2, nullptr));
    EXPECT_FLOAT_EQ(mine->CoinPerSecond, 1102.75f);
    EXPECT_EQ(mine->GetStoneMiningType(), StoneMiningType::Gold);
    EXPECT_EQ(mine->NumberLevel, 2);
}

TEST(BuildingData, LevelsPastTheArtReuseTheLastModel) {
    Game game;
    // Level 5 lies past the turret's last level, 3, yet a record still comes back. The fixture has
    // three turret entries and two for the door, so this falls back to the third and door level 4
    // below to the second.
    auto record = game.buildings.TurretData->GetLevelData(5, nullptr);
    // The cast reaches Projectile, which belongs to the turret's display class, and gives null if
    // an entry of another class was attached.
    auto display = std::dynamic_pointer_cast<const DisplayBuildingDataTurret>(record->DisplayData);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Object, "Turret/3");
    EXPECT_EQ(display->Icon, "Turret_3");
    EXPECT_EQ(display->Projectile, "shot_3");
    EXPECT_EQ(game.buildings.DoorData->GetLevelData(4, nullptr)->DisplayData->Object, "Door/2");
    // And a level's upgrade condition comes with its record.
    EXPECT_EQ(game.buildings.TurretData->GetLevelData(2, nullptr)->ConditionBuilding,
              DataConditionBuilding(TypeBuilding::Door, 2));
}

// The order within a tab is part of the expectation and does not follow the type numbers: the
// crucifixion, type 10, closes the third tab after types 11 to 13.
TEST(BuildingData, TabsAndLookups) {
    Game game;
    auto& b = game.buildings;
    auto types = [](const std::vector<std::shared_ptr<BuildingDataBase>>& list) {
        std::vector<TypeBuilding> out;
        for (auto& d : list) out.push_back(d->GetTypeBuilding());
        return out;
    };
    using T = TypeBuilding;
    EXPECT_EQ(types(b.GetBuildingsDataByNumberTab(0)),
              (std::vector<T>{T::Turret, T::SolarBattery, T::UncleanRepairStation}));
    EXPECT_EQ(types(b.GetBuildingsDataByNumberTab(1)),
              (std::vector<T>{T::StoneMiningCopper, T::StoneMiningSilver, T::StoneMiningGold,
                              T::StoneMiningDiamond}));
    EXPECT_EQ(types(b.GetBuildingsDataByNumberTab(2)),
              (std::vector<T>{T::ScreamHorror, T::SinisterATM, T::DevilishShocker, T::TerribleCrucifixion}));
    EXPECT_EQ(types(b.GetBuildingsDataByNumberTab(3)),
              (std::vector<T>{T::DarkMirror, T::SealOfDarkness, T::TortureTable}));
    const std::vector<T> tab5 = {T::BlackMark, T::HolyBlood, T::SilenceLambs, T::DemonicAccelerator};
    EXPECT_EQ(types(b.GetBuildingsDataByNumberTab(4)), tab5);
    // Numbers outside 0 to 4, here 7 and -1, give the last tab rather than an empty list.
    EXPECT_EQ(types(b.GetBuildingsDataByNumberTab(7)), tab5);
    EXPECT_EQ(types(b.GetBuildingsDataByNumberTab(-1)), tab5);
    // The five tabs add up to the same number, 3 + 4 + 4 + 3 + 4; the door and bed make up the
    // rest of the twenty kinds.
    EXPECT_EQ(b.GetAllBuildingsData().size(), 18u);

    EXPECT_EQ(b.GetBuildingDataByType(T::DarkMirror), b.DarkMirrorData);
    EXPECT_EQ(b.GetBuildingDataByType(T::HolyBlood), b.HolyBloodData);
    EXPECT_NE(b.GetBuildingDataByType(T::DarkMirror), b.GetBuildingDataByType(T::HolyBlood));
    EXPECT_EQ(b.GetBuildingDataByType(T::StoneMiningSilver), b.StoneMiningSilverData);
    // The door and bed have members of their own but are not found by type, so a caller has to
    // handle null.
    for (auto absent : {T::Door, T::Bed, T::None}) EXPECT_EQ(b.GetBuildingDataByType(absent), nullptr);

    EXPECT_EQ(b.GetStoneMiningByType(StoneMiningType::Copper), b.StoneMiningCopperData);
    EXPECT_EQ(b.GetStoneMiningByType(StoneMiningType::Gold), b.StoneMiningGoldData);
    // None gives the diamond mine rather than null, so the result cannot be used to detect a
    // missing mine type.
    EXPECT_EQ(b.GetStoneMiningByType(StoneMiningType::None), b.StoneMiningDiamondData);
}

TEST(BuildingData, CanBuySomethingTestsLevelOnePrices) {
    Game game;
    // Cheapest in coins: the turret, 103 coins and 90 energy; the solar battery asks 104 coins only.
    struct Case {
        float coins, energy;
        bool can;
    };
    // With 103 coins and 89 energy both miss by one, the turret in energy and the solar battery in
    // coins. Energy alone, even 1000, buys nothing because the level 1 prices all include coins.
    const Case cases[] = {
        {103, 89, false}, {103, 90, true}, {104, 0, true}, {0, 1000, false}, {-5, -5, false}};
    for (const auto& c : cases) {
        FakeOwner owner(true, nullptr, c.coins, c.energy);
        EXPECT_EQ(game.buildings.CanBuySomething(owner), c.can) << c.coins << " " << c.energy;
    }
}

// The bases can be created but throw from calls that the concrete kinds answer, so a kind lacking
// an override fails at its first call and not at compile time.
TEST(BuildingData, BasesReportWhatTheyCannotDo) {
    Game game;
    BuildingDataBase base(game.text, fixture::DisplayBuildings());
    EXPECT_THROW(base.GetTypeBuilding(), std::logic_error);
    EXPECT_THROW(base.GetLevelData(1, nullptr), std::logic_error);
    EXPECT_THROW(BuildingUpgradeData().GetCommonData(), std::logic_error);
}

TEST(BuildingData, PriceKinds) {
    // A price of 0 coins counts as OnlyEnergy even when the energy is 0 too, so a free building
    // has no price kind of its own.
    EXPECT_EQ(PriceBuilding(0, 0).GetTypePrice(), TypePriceBuilding::OnlyEnergy);
    EXPECT_EQ(PriceBuilding(0, 5).GetTypePrice(), TypePriceBuilding::OnlyEnergy);
    EXPECT_EQ(PriceBuilding(5, 0).GetTypePrice(), TypePriceBuilding::OnlyCoins);
    EXPECT_EQ(PriceBuilding(5, 5).GetTypePrice(), TypePriceBuilding::All);
    // Float amounts are cut toward zero: -3.9 becomes -3, where rounding down would give -4.
    EXPECT_EQ(PriceBuilding(12.75f, -3.9f), PriceBuilding(12, -3));
}

}  // namespace
}  // namespace nk
