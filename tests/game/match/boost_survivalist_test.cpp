/*
 * Checks the survivalist boosters at three levels. Bare services test the changes to upgrade
 * records, the lookup and the texts. A fixture with a sleeping player, a door and a boss without
 * damage counts the random answers to kicks. A last test goes through the building data, to show
 * that the owner's booster reaches the records made there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/data/BlackMarkUpgradeData.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingsData.h"
#include "game/data/DevilishShockerUpgradeData.h"
#include "game/data/DoorUpgradeData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/ScreamOfHorrorUpgradeData.h"
#include "game/data/SinisterATM_UpgradeData.h"
#include "game/data/SolarBatteryUpgradeData.h"
#include "game/data/TerribleCrucifixionUpgradeData.h"
#include "game/data/TortureTableUpgradeData.h"
#include "game/data/TurretUpgradeData.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/GameFactoryService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/boost_support.h"
#include "game/match/boosters/SurvivalistBoosters.h"

namespace nk {
namespace {

// The record kinds the boosters look at, each with its watched field set to the input and read
// back as a float.
struct RecordKind {
    const char* name;
    // Makes a new record for each case, because a booster changes the record it is given in place.
    std::function<std::shared_ptr<BuildingUpgradeData>(float)> make;
    std::function<float(const BuildingUpgradeData&)> read;
};

// Builds the pair of functions from a pointer to the watched field, so one float table can cover
// int and float fields of different record types.
template <typename T, typename F>
RecordKind Kind(const char* name, F T::*field) {
    return {name,
            [field](float value) {
                // The other fields keep their defaults. The cast to F cuts the fraction when the
                // field is an int.
                auto data = std::make_shared<T>();
                (*data).*field = static_cast<F>(value);
                return std::static_pointer_cast<BuildingUpgradeData>(data);
            },
            [field](const BuildingUpgradeData& data) {
                // A cast to a reference throws if the record is of another type, so a mix-up
                // cannot pass unnoticed.
                return static_cast<float>(dynamic_cast<const T&>(data).*field);
            }};
}

// The cases keep pointers to these constants, so they live at namespace scope and outlast the
// tables.
const RecordKind DoorHp = Kind("door hp", &DoorUpgradeData::Hp);
const RecordKind DoorReflection = Kind("door reflection", &DoorUpgradeData::MultiplyReflection);
const RecordKind MarkRadius = Kind("black mark", &BlackMarkUpgradeData::IncPercentRadiusTurret);
const RecordKind ScreamDuration = Kind("scream", &ScreamOfHorrorUpgradeData::DurationSeconds);
const RecordKind BatteryEnergy = Kind("battery", &SolarBatteryUpgradeData::CountEnergyPerSecond);
const RecordKind TurretFire = Kind("turret fire", &TurretUpgradeData::ChanceFire);
const RecordKind AtmCoins = Kind("atm", &SinisterATM_UpgradeData::KoefExtractedCoins);
const RecordKind ShockerSlowdown = Kind("shocker", &DevilishShockerUpgradeData::SlowdownPercent);
const RecordKind CrossStun = Kind("crucifixion", &TerribleCrucifixionUpgradeData::DurationStan);
const RecordKind TableTrap = Kind("torture table", &TortureTableUpgradeData::DurationTrap);

struct UpgradeCase {
    SurvivalistType type;
    const RecordKind* kind;
    float input;
    float output;
};

TEST(BoostSurvivalist, EachBoosterChangesItsOwnRecordKindsOnly) {
    // Rows with equal input and output mostly show that a booster leaves that kind alone. The
    // others are traced by number: Jay's door 150 * 1.1 = 165, Penny's battery 0 + 1 = 1, Lucius's
    // stun 3 * 1.2 = 3.6. Leather's 0.2 is set, whatever the input was.
    const UpgradeCase cases[] = {
        {SurvivalistType::Draco, &DoorHp, 150, 150},
        {SurvivalistType::Draco, &TurretFire, 0, 0},
        {SurvivalistType::Rennie, &DoorHp, 150, 150},
        {SurvivalistType::Rennie, &CrossStun, 3, 3},
        {SurvivalistType::Jay, &DoorHp, 150, 165},
        {SurvivalistType::Jay, &DoorHp, 7, 7},  // int(7.7)
        {SurvivalistType::Jay, &DoorReflection, 0, 0},
        {SurvivalistType::Jay, &TurretFire, 0.5f, 0.5f},
        {SurvivalistType::Muzzle, &DoorReflection, 0, 3},
        {SurvivalistType::Muzzle, &DoorReflection, 5, 3},  // set, not multiplied
        {SurvivalistType::Muzzle, &DoorHp, 150, 150},
        {SurvivalistType::Boogie, &MarkRadius, 20, 30},
        {SurvivalistType::Boogie, &MarkRadius, 15, 22},    // int(22.5)
        {SurvivalistType::Boogie, &ScreamDuration, 3, 4},  // int(4.5)
        {SurvivalistType::Boogie, &ShockerSlowdown, 20, 20},
        {SurvivalistType::Penny, &BatteryEnergy, 2, 3},
        {SurvivalistType::Penny, &BatteryEnergy, 0, 1},
        {SurvivalistType::Penny, &AtmCoins, 1, 1},
        {SurvivalistType::Leather, &TurretFire, 0, 0.2f},
        {SurvivalistType::Leather, &TurretFire, 0.5f, 0.2f},
        {SurvivalistType::Leather, &DoorHp, 150, 150},
        {SurvivalistType::Billy, &AtmCoins, 1, 2},
        {SurvivalistType::Billy, &ShockerSlowdown, 20, 30},
        {SurvivalistType::Billy, &ShockerSlowdown, 25, 37},  // int(37.5)
        {SurvivalistType::Billy, &BatteryEnergy, 2, 2},
        {SurvivalistType::Lucius, &CrossStun, 3, 3.6f},
        {SurvivalistType::Lucius, &TableTrap, 3, 4.5f},  // a float field: no truncation
        {SurvivalistType::Lucius, &MarkRadius, 20, 20},
        {SurvivalistType::None, &DoorHp, 150, 150},  // Draco's
    };
    BoostersService service(nullptr, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << ", " << c.kind->name << " " << c.input);
        auto record = c.kind->make(c.input);
        auto out = service.GetSurvivalistBooster(c.type)->GetUpgradeData(record);
        // Compares pointers: the booster must hand back the same record, not a changed copy.
        ASSERT_EQ(out, record) << "the record itself comes back";
        EXPECT_FLOAT_EQ(c.kind->read(*out), c.output);
    }
    // A null record comes back as null and is not dereferenced.
    EXPECT_EQ(service.GetSurvivalistBooster(SurvivalistType::Jay)->GetUpgradeData(nullptr), nullptr);
}

TEST(BoostSurvivalist, TheServiceHoldsOneBoosterPerTypeAndDracosForNone) {
    BoostersService service(nullptr, nullptr);
    EXPECT_EQ(service.GetSurvivalistBooster(SurvivalistType::None),
              service.GetSurvivalistBooster(SurvivalistType::Draco));
    // Equal pointers could both be null, so the type is checked as well.
    EXPECT_NE(dynamic_cast<DracoBooster*>(service.GetSurvivalistBooster(SurvivalistType::None).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<LuciusBooster*>(service.GetSurvivalistBooster(SurvivalistType::Lucius).get()),
              nullptr);
    EXPECT_EQ(service.GetSurvivalistBooster(SurvivalistType::Penny),
              service.GetSurvivalistBooster(SurvivalistType::Penny));
    // Nine types have an entry; None is answered by a fallback and adds none of its own.
    EXPECT_EQ(service.BoosterSurvivalistByType.size(), 9u);
}

TEST(BoostSurvivalist, TextsNameTheirIdsAndValues) {
    struct TextCase {
        SurvivalistType type;
        int idName, idDescription;
        std::vector<int> values;
    };
    // Jay's list is empty: his description takes no numbers.
    const TextCase cases[] = {
        {SurvivalistType::Draco, 35, 36, {20, 2}},   {SurvivalistType::Rennie, 37, 38, {10, 2}},
        {SurvivalistType::Jay, 39, 40, {}},          {SurvivalistType::Muzzle, 41, 42, {3}},
        {SurvivalistType::Boogie, 43, 44, {50}},     {SurvivalistType::Penny, 45, 46, {1}},
        {SurvivalistType::Leather, 47, 48, {20}},    {SurvivalistType::Billy, 49, 50, {50}},
        {SurvivalistType::Lucius, 51, 52, {50, 20}},
    };
    BoostersService service(nullptr, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const TranslateObjectData text = service.GetSurvivalistBooster(c.type)->GetTranslateData();
        EXPECT_EQ(text.IdName, c.idName);
        EXPECT_EQ(text.IdDescription, c.idDescription);
        EXPECT_EQ(text.IdsValues, c.values);
    }
}

// The player (Draco, lying in room 1) with the real boosters; a boss whose kicks do no damage.
class BoostKickedDoor : public ::testing::Test {
protected:
    BoostWorld boost;
    HouseWorld& world = boost.World();
    Survivalist& player = world.SleeperIn(1);
    Door& door = world.DoorOf(1);
    // A damage factor of 0 means a kick alone leaves the door's health as it is, so a change must
    // come from the booster.
    Boss& boss = world.CreateBoss(world.DoorApproach(1), 0.0f);
};

TEST_F(BoostKickedDoor, DracosKicksGiveTheDoorBackTwoPercentAboutOneTimeInFive) {
    // The sleeping player is Draco by default, and his booster is the service's shared one.
    ASSERT_EQ(player.GetCurrentBooster(), boost.Boosters().GetSurvivalistBooster(SurvivalistType::Draco));
    ASSERT_GT(door.MaxHp, 0);
    // A quarter of the maximum leaves room for the heal, which would be cut short at full health.
    const int low = door.MaxHp / 4;
    int gains = 0;
    for (int i = 0; i < 200; ++i) {
        door.CurrentHp = low;
        door.TakeDamage(boss);
        const int gained = door.CurrentHp.Value() - low;
        if (gained == 0) continue;
        ++gains;
        // Whole-number arithmetic: a maximum of 150 gives 300 / 100 = 3.
        EXPECT_EQ(gained, door.MaxHp * 2 / 100);
    }
    // One in five of 200 kicks is 40, with a standard deviation near 5.7; the limits lie about 3.5
    // deviations to either side.
    EXPECT_GT(gains, 20);
    EXPECT_LT(gains, 60);
}

TEST_F(BoostKickedDoor, DracoStopsAnsweringOnceDeactivatedAndForgetsItsSurvivalist) {
    auto draco = std::dynamic_pointer_cast<DracoBooster>(player.GetCurrentBooster());
    ASSERT_TRUE(draco);
    EXPECT_EQ(draco->GetSurvivalist(), &player);
    draco->Deactivate();
    EXPECT_EQ(draco->GetSurvivalist(), nullptr);
    const int low = door.MaxHp / 4;
    // A booster still answering one kick in five would stay silent for all 50 with a chance of
    // about 1 in 70,000.
    for (int i = 0; i < 50; ++i) {
        door.CurrentHp = low;
        door.TakeDamage(boss);
        ASSERT_EQ(door.CurrentHp.Value(), low);
    }
}

TEST_F(BoostKickedDoor, RenniesKicksStunTheKickerAboutOneTimeInTenWithItsMarker) {
    // Draco has to be off first: his heals would break the check below that kicks leave the door's
    // health unchanged.
    player.GetCurrentBooster()->Deactivate();
    auto rennie = boost.Boosters().GetSurvivalistBooster(SurvivalistType::Rennie);
    rennie->Activate(player);
    int stuns = 0;
    for (int i = 0; i < 100; ++i) {
        const int hpBefore = door.CurrentHp.Value();
        door.TakeDamage(boss);
        EXPECT_EQ(door.CurrentHp.Value(), hpBefore);
        if (!boss.IsStunned()) continue;
        ++stuns;
        ASSERT_TRUE(boss._displayStun && boss._displayStun->ActiveSelf()) << "stunned with its marker";
        // Waits out the 2 s stun before the next kick, so each stun is counted once and the next
        // kick starts from an unstunned boss.
        world.Advance(2.1);
        ASSERT_FALSE(boss.IsStunned()) << "the stun lasts 2 s";
    }
    // One in ten of 100 kicks is 10, with a standard deviation of 3, so 4 to 18 leaves wide room
    // for chance.
    EXPECT_GE(stuns, 4);
    EXPECT_LE(stuns, 18);
    rennie->Deactivate();
}

TEST_F(BoostKickedDoor, AStunDoesNotStopTheKickThatTriggeredIt) {
    player.GetCurrentBooster()->Deactivate();
    auto rennie = boost.Boosters().GetSurvivalistBooster(SurvivalistType::Rennie);
    rennie->Activate(player);
    // A second boss is needed because the fixture's boss does no damage, and this test has to see
    // the door hurt.
    Boss& hitter = world.CreateBoss(world.DoorApproach(1, 1), 1.0f);
    const int hp = door.CurrentHp.Value();
    int kicks = 0;
    // The limit of 200 keeps the loop finite; at one in ten, reaching it without a stun is next to
    // impossible.
    while (!hitter.IsStunned() && kicks < 200) {
        // Health is reset before each kick, so the loss checked after the loop comes from the
        // stunning kick alone.
        door.CurrentHp = hp;
        door.TakeDamage(hitter);
        ++kicks;
    }
    ASSERT_TRUE(hitter.IsStunned());
    EXPECT_LT(door.CurrentHp.Value(), hp) << "the stunning kick still hurt the door";
    rennie->Deactivate();
}

// The building data asks the owner's booster for the records it makes.
TEST(BoostSurvivalist, TheBuildingDataAppliesTheOwnersBooster) {
    BoostWorld boost;
    HouseWorld& world = boost.World();
    // This survivalist is made by hand at the bed, since the sleeper helper would give Draco and
    // the test needs Jay.
    Survivalist* jay = world.Factory().CreateSurvivalist(
        Vector3{world.BedOf(1).transform().Position().XY(), 0}, TypeCharacterByAgent::Mine);
    jay->RunMine(SurvivalistType::Jay);
    world.Frames(3);
    ASSERT_EQ(jay->GetCurrentBooster(), boost.Boosters().GetSurvivalistBooster(SurvivalistType::Jay));
    auto data = world.Resolve<IStaticDataService>()->BuildingData();
    // A null owner gives the record with no booster applied, which is the base for comparison.
    auto plain = std::dynamic_pointer_cast<DoorUpgradeData>(data->DoorData->GetLevelData(2, nullptr));
    auto boosted = std::dynamic_pointer_cast<DoorUpgradeData>(data->DoorData->GetLevelData(2, jay));
    ASSERT_TRUE(plain && boosted);
    // Multiplies in float and then truncates, as the booster does, so a base of 7 would stay 7.
    EXPECT_EQ(boosted->Hp, static_cast<int>(1.1f * static_cast<float>(plain->Hp)));
    // A record of a kind Jay leaves alone comes back as it was made.
    auto turret = std::dynamic_pointer_cast<TurretUpgradeData>(data->TurretData->GetLevelData(1, jay));
    auto turretPlain =
        std::dynamic_pointer_cast<TurretUpgradeData>(data->TurretData->GetLevelData(1, nullptr));
    ASSERT_TRUE(turret && turretPlain);
    EXPECT_FLOAT_EQ(turret->ChanceFire, turretPlain->ChanceFire);
    // The common data is compared too, so that a change outside the fire chance would also show.
    EXPECT_EQ(turret->GetCommonData().FirstValue, turretPlain->GetCommonData().FirstValue);
}

}  // namespace
}  // namespace nk
