/*
 * Checks the talent rules from purchase to effect on booted games, and the effects and the table
 * loader on their own. Buying and collecting go through the talent service, which records
 * ownership in the stats service and the save data; building data then applies the owned talents
 * when it hands out a record for the player. The order of ownership matters, because health is
 * truncated after each talent. The last part covers price replacement from a grid and the refusal
 * of malformed JSON tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/BuildingsData.h"
#include "game/data/DarkMirrorUpgradeData.h"
#include "game/data/DoorData.h"
#include "game/data/DoorUpgradeData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/ITranslateService.h"
#include "game/data/SinisterATM_UpgradeData.h"
#include "game/data/SolarBatteryUpgradeData.h"
#include "game/data/TerribleCrucifixionUpgradeData.h"
#include "game/data/TortureTableUpgradeData.h"
#include "game/data/TurretUpgradeData.h"
#include "game/economy/ITalent.h"
#include "game/economy/TalentServiceData.h"
#include "game/economy/Talents.h"
#include "tests/game/economy/talent_support.h"

namespace nk {
namespace {

using talent_test::TalentGame;

// Inheriting from TalentGame lets test bodies use stats, talents, save and app directly.
// GoogleTest builds a new fixture for each test, so each starts from its own booted game; tests
// that need more than one state create further TalentGame objects.
class TalentService : public ::testing::Test, public TalentGame {};

// One player state and the expected answer for one talent. The talents in owned are granted before
// the check, whatever their night or price.
struct AvailabilityCase {
    const char* what;
    int level;
    int rubies;
    std::vector<int> owned;
    int talent;
    bool available;
};

// The refused rows sit next to accepted ones, so a failure points at a single condition: 50 rubies
// pass and 49 do not, night 3 passes and night 2 does not, and talent 8 changes from refused to
// available once 7 is owned.
TEST_F(TalentService, ATalentIsAvailableOnlyWithItsNightReachedItsPriceHeldItsPredecessorOwnedAndNotOwned) {
    // Talent 7 opens night 3 at 50 rubies; 8 follows it.
    const AvailabilityCase cases[] = {
        {"night not reached, rich", 2, 1000, {}, 7, false},
        {"night reached, exact price", 3, 50, {}, 7, true},
        {"one ruby short", 3, 49, {}, 7, false},
        {"predecessor not owned", 3, 1000, {}, 8, false},
        {"predecessor owned", 3, 1000, {7}, 8, true},
        {"already owned", 9, 1000, {7}, 7, false},
        {"no such talent", 9, 1000, {}, 99, false},
    };
    for (const auto& c : cases) {
        // A new game for each row keeps the night, rubies and talents of one case from leaking
        // into the next, since ReachNight can only raise the level.
        TalentGame game;
        game.ReachNight(c.level);
        game.SetRubies(c.rubies);
        // Ownership is written through the stats service, so the setup does not depend on the
        // talent service being tested.
        for (int n : c.owned) game.stats->CollectTalent(n);
        EXPECT_EQ(game.talents->CheckAvailableTalent(c.talent), c.available) << c.what;
    }
}

TEST_F(TalentService, BuyingSpendsTheRubiesSavesTheTalentAndRaisesBoughtBeforeMaybeAvailable) {
    // The balance is set before anything is subscribed, so the refresh it raises does not appear
    // in the recorded order.
    SetRubies(100);
    std::vector<std::string> order;
    // The analytics calls and both events write to the same list, which is what makes their
    // relative order testable.
    analytics->Listener = [&](const std::string& call) { order.push_back(call); };
    auto bought = talents->BoughtTalent.Subscribe([&] { order.push_back("BoughtTalent"); });
    bool successorOpen = false;
    auto maybe = talents->MaybeAvailableStatus.Subscribe([&] {
        order.push_back("MaybeAvailableStatus");
        // Availability is read inside the handler, because listeners refresh at that moment. The
        // handler runs more than once during the purchase and the last run decides: by then talent
        // 1 must already be recorded as owned.
        successorOpen = talents->CheckAvailableTalent(2);
    });
    ASSERT_FALSE(talents->CheckAvailableTalent(2)) << "its predecessor is not owned yet";

    talents->BuyTalent(1);

    EXPECT_EQ(stats->CountRubies(), 85);
    EXPECT_TRUE(stats->IsHasTalent(1));
    EXPECT_EQ(save->UserData().StatsUserData.HasTalents, std::vector<int>{1});
    // the rubies change raises its own refresh first; the purchase's two events come last, in order
    ASSERT_GE(order.size(), 4u);
    // The entries are checked from both ends, since the number of refreshes in between is not
    // fixed here. The size check above keeps the last three positions clear of the first one.
    EXPECT_EQ(order[0], "SendSpendVirtualCurrency(15)");
    EXPECT_EQ(order[order.size() - 3], "SendBuyingTalent(1)");
    EXPECT_EQ(order[order.size() - 2], "BoughtTalent");
    EXPECT_EQ(order[order.size() - 1], "MaybeAvailableStatus");
    EXPECT_TRUE(successorOpen) << "talent 2 is affordable and its predecessor is now owned";
}

// Each row breaks one condition for buying, and the balance, the owned list, the events and the
// analytics must all stay as they were.
TEST_F(TalentService, ABuyThatIsNotAllowedNowSpendsNothingAndRaisesNothing) {
    struct Case {
        const char* what;
        int rubies;
        int talent;
    };
    const Case cases[] = {{"too few rubies", 10, 1}, {"night not reached", 1000, 4},
                          {"predecessor not owned", 1000, 2}, {"no such talent", 1000, 42}};
    for (const auto& c : cases) {
        TalentGame game;
        game.SetRubies(c.rubies);
        int events = 0;
        // Both subscriptions come after SetRubies, because a balance change raises
        // MaybeAvailableStatus by itself and would be counted.
        auto a = game.talents->BoughtTalent.Subscribe([&] { ++events; });
        auto b = game.talents->MaybeAvailableStatus.Subscribe([&] { ++events; });
        // Drops the calls recorded during setup, so the check at the end sees only what BuyTalent
        // sent.
        game.TakeAnalytics();
        game.talents->BuyTalent(c.talent);
        EXPECT_EQ(game.stats->CountRubies(), c.rubies) << c.what << ": the balance never goes below the price";
        EXPECT_TRUE(game.stats->HasTalents().empty()) << c.what;
        EXPECT_EQ(events, 0) << c.what;
        EXPECT_TRUE(game.TakeAnalytics().empty()) << c.what;
    }
    // Owned once, a second buy would charge again for nothing.
    SetRubies(100);
    talents->BuyTalent(1);
    talents->BuyTalent(1);
    // 100 less one price of 15 leaves 85; a second charge would have left 70.
    EXPECT_EQ(stats->CountRubies(), 85);
    EXPECT_EQ(stats->HasTalents(), std::vector<int>{1});
}

TEST_F(TalentService, CollectingIsFreeSendsNoPurchaseAndCountsOnce) {
    SetRubies(3);
    TakeAnalytics();
    std::vector<std::string> order;
    auto bought = talents->BoughtTalent.Subscribe([&] { order.push_back("BoughtTalent"); });
    auto maybe = talents->MaybeAvailableStatus.Subscribe([&] { order.push_back("MaybeAvailableStatus"); });

    // offers hand out talents of nights not reached yet
    talents->CollectTalent(16);
    talents->CollectTalent(16);
    talents->CollectTalent(99);

    EXPECT_EQ(stats->CountRubies(), 3);
    EXPECT_EQ(stats->HasTalents(), std::vector<int>{16});
    // Three calls give one pair of events: the repeated 16 and the unknown 99 raise nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"BoughtTalent", "MaybeAvailableStatus"}));
    EXPECT_TRUE(TakeAnalytics().empty());
}

// 15 rubies are exactly the price of talent 1, so taking one away moves the answer from available
// to not available. Each change of the balance must raise the event once, whether it goes up or
// down.
TEST_F(TalentService, EveryRubiesChangeAsksTheBadgesToRefresh) {
    int raised = 0;
    auto maybe = talents->MaybeAvailableStatus.Subscribe([&] { ++raised; });
    stats->IncCountRubies(15);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(talents->HasAnyAvailableTalent()) << "15 rubies buy talent 1";
    stats->IncCountRubies(-1);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(talents->HasAnyAvailableTalent());
}

TEST_F(TalentService, TheFirstUnownedTalentsComeInAscendingOrderUpToTheCountAsked) {
    // The talents are collected out of order, so the ascending result cannot simply mirror the
    // order of acquisition.
    for (int n : {3, 1, 4, 2}) stats->CollectTalent(n);
    EXPECT_EQ(talents->GetNumbersFirstNotBoughtTalent(5), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(talents->GetNumbersFirstNotBoughtTalent(2), (std::vector<int>{5, 6}));
    // Only 19 is left after this, so asking for five must return a shorter list rather than
    // padding it.
    for (int n = 5; n <= 18; ++n) stats->CollectTalent(n);
    // the last talent of the table is offered like any other
    EXPECT_EQ(talents->GetNumbersFirstNotBoughtTalent(5), std::vector<int>{19});
    stats->CollectTalent(19);
    EXPECT_TRUE(talents->GetNumbersFirstNotBoughtTalent(5).empty());
}

// ---- effects ----

struct EffectCase {
    const char* what;
    TypeTalent type;
    float value;
    // Makes the input record when the case runs. It is returned through the base type because the
    // cases use different kinds of record.
    std::function<std::shared_ptr<BuildingUpgradeData>()> record;
    // Receives the record the talent returned and compares the one field the case is about.
    std::function<void(const BuildingUpgradeData&)> check;
};

// The record type has to be named at the call, since it cannot be deduced from a generic lambda.
// The fill function is captured by value, because the returned function is called after Record has
// returned.
template <typename R>
std::function<std::shared_ptr<BuildingUpgradeData>()> Record(std::function<void(R&)> fill) {
    return [fill] {
        auto r = std::make_shared<R>();
        fill(*r);
        return r;
    };
}
// Casts the record back to its real type before the check. A wrong type gives a null pointer and a
// test failure instead of a bad dereference; the assertion leaves only this lambda, so the calling
// test goes on.
template <typename R>
std::function<void(const BuildingUpgradeData&)> Expect(std::function<void(const R&)> check) {
    return [check](const BuildingUpgradeData& data) {
        const auto* r = dynamic_cast<const R*>(&data);
        ASSERT_NE(r, nullptr);
        check(*r);
    };
}

// What a value means depends on the talent type. For turret damage 15 is a percentage, so 19
// becomes 21.85 and is cut to 21; for the crucifixion 1.2 is a plain factor, so 0.5 becomes 0.6;
// for the sinister ATM 2 is added, so 1 becomes 3.
TEST(TalentEffects, EachTalentChangesOnlyItsBuildingsRecordByItsValue) {
    const EffectCase cases[] = {
        {"door +10 %", TypeTalent::IncreaseHpDoor, 10, Record<DoorUpgradeData>([](auto& r) { r.Hp = 1050; }),
         Expect<DoorUpgradeData>([](auto& r) { EXPECT_EQ(r.Hp, 1155); })},
        {"turret damage +15 % truncated", TypeTalent::IncreaseCountDamageTurret, 15,
         Record<TurretUpgradeData>([](auto& r) { r.Damage = 19; }),
         Expect<TurretUpgradeData>([](auto& r) { EXPECT_EQ(r.Damage, 21); })},
        {"turrets per room", TypeTalent::IncreaseMaxCountTurret, 1,
         Record<TurretUpgradeData>([](auto& r) { r.MaxCount = 5; }),
         Expect<TurretUpgradeData>([](auto& r) { EXPECT_EQ(r.MaxCount, 6); })},
        {"batteries per room", TypeTalent::IncreaseMaxCountSolarBattery, 2,
         Record<SolarBatteryUpgradeData>([](auto& r) { r.MaxCount = 5; }),
         Expect<SolarBatteryUpgradeData>([](auto& r) { EXPECT_EQ(r.MaxCount, 7); })},
        {"turret speed +20 % keeps its fraction", TypeTalent::IncreaseSpeedDamageTurret, 20,
         Record<TurretUpgradeData>([](auto& r) { r.Speed = 1; }),
         Expect<TurretUpgradeData>([](auto& r) { EXPECT_FLOAT_EQ(r.Speed, 1.2f); })},
        {"battery energy", TypeTalent::IncreaseBloodPerSecondSolarBattery, 2,
         Record<SolarBatteryUpgradeData>([](auto& r) { r.CountEnergyPerSecond = 3; }),
         Expect<SolarBatteryUpgradeData>([](auto& r) { EXPECT_EQ(r.CountEnergyPerSecond, 5); })},
        {"crucifixion chance x1.2", TypeTalent::IncreasePercentTerribleCrucifixion, 1.2f,
         Record<TerribleCrucifixionUpgradeData>([](auto& r) { r.Chance = 0.5f; }),
         Expect<TerribleCrucifixionUpgradeData>([](auto& r) { EXPECT_FLOAT_EQ(r.Chance, 0.6f); })},
        {"dark mirror", TypeTalent::IncreasePercentDarkMirror, 1,
         Record<DarkMirrorUpgradeData>([](auto& r) { r.DecHpPercentBoss = 1; }),
         Expect<DarkMirrorUpgradeData>([](auto& r) { EXPECT_FLOAT_EQ(r.DecHpPercentBoss, 2); })},
        {"torture table +50 %", TypeTalent::IncreasePercentDurationTortureTable, 50,
         Record<TortureTableUpgradeData>([](auto& r) { r.DurationTrap = 3; }),
         Expect<TortureTableUpgradeData>([](auto& r) { EXPECT_FLOAT_EQ(r.DurationTrap, 4.5f); })},
        {"torture table +20 % lasts 20 % longer, as its text says", TypeTalent::IncreasePercentDurationTortureTable,
         20, Record<TortureTableUpgradeData>([](auto& r) { r.DurationTrap = 3; }),
         Expect<TortureTableUpgradeData>([](auto& r) { EXPECT_FLOAT_EQ(r.DurationTrap, 3.6f); })},
        {"sinister ATM", TypeTalent::IncreaseATM, 2,
         Record<SinisterATM_UpgradeData>([](auto& r) { r.KoefExtractedCoins = 1; }),
         Expect<SinisterATM_UpgradeData>([](auto& r) { EXPECT_EQ(r.KoefExtractedCoins, 3); })},
    };
    for (const auto& c : cases) {
        // The checks run inside shared lambdas, so without this trace a failure would not tell
        // which case it came from.
        SCOPED_TRACE(c.what);
        auto talent = MakeTalent(c.type);
        ASSERT_NE(talent, nullptr);
        talent->InitTalent(c.value);
        auto record = c.record();
        auto out = talent->GetUpgradeData(record);
        // Pointers are compared here, not contents: the talent must return the very record it was
        // given.
        EXPECT_EQ(out, record) << "changed in place";
        c.check(*out);
        // a record of another kind comes back untouched
        auto other = std::make_shared<DoorUpgradeData>();
        other->Hp = 700;
        // The door talent is left out because it rightly changes this record: 10 % would turn 700
        // into 770.
        if (c.type != TypeTalent::IncreaseHpDoor) {
            EXPECT_EQ(std::dynamic_pointer_cast<DoorUpgradeData>(talent->GetUpgradeData(other))->Hp, 700);
        }
    }
    EXPECT_EQ(MakeTalent(TypeTalent::None), nullptr);
}

// Compares finished sentences, so the text id, the value and the way the translation service joins
// them are tested together.
TEST_F(TalentService, DescriptionsNameTheirTextAndShowTheTalentsOwnValue) {
    struct Case {
        int talent;
        std::string text;
    };
    // English texts of the shipped table's talents
    save->UserData().LangId = 10;
    auto translate = app.Resolve<ITranslateService>();
    const Case cases[] = {
        {1, "Door health +10%."},
        {4, "Turret attack speed +20%."},
        {6, "Turrets per room +1."},
        {7, "Terrible crucifixion stun chance +20%."},
        {9, "Sinister ATM coins per shot +1."},
        {10, "Dark mirror takes 1-2% more of a monster's health."},
        {11, "Torture table traps last 50% longer."},
        {15, "Solar battery energy +2 per second."},
    };
    for (const auto& c : cases) {
        ITalent* talent = talents->GetTalent(c.talent);
        ASSERT_NE(talent, nullptr) << c.talent;
        // The talent supplies only the id of its text and the values to insert; the translation
        // service builds the sentence from them.
        const TranslateObjectData data = talent->GetTranslateObjectData();
        EXPECT_EQ(translate->GetTranslateWithArguments(data.IdDescription, data.IdsValues), c.text) << c.talent;
    }
    EXPECT_EQ(talents->GetTalent(99), nullptr);
}

// ---- the building data path and the save ----

int PlayerDoorHp(TalentGame& game, int level, bool mine) {
    // Stands in for whoever asks for the door: with mine true the owned talents are applied, with
    // mine false the plain table value comes back.
    talent_test::Owner owner(mine);
    auto door = game.app.Resolve<IStaticDataService>()->BuildingData()->DoorData;
    auto record = std::dynamic_pointer_cast<DoorUpgradeData>(door->GetLevelData(level, &owner));
    // -1 marks a missing door record, so the caller's comparison fails with a readable number
    // instead of a crash.
    return record ? record->Hp : -1;
}

// Worked through, 1050 becomes 1155 and then 1328.25, cut to 1328. The other way round, 1050
// becomes 1207.5, cut to 1207, and then 1327.7, cut to 1327. The single point of difference is
// what reveals the order.
TEST_F(TalentService, OwnedTalentsApplyToThePlayersRecordsInTheOrderAcquiredAndSurviveAReload) {
    // door level 4 has 1050 health: +10 % then +15 % truncates to 1328, the other order to 1327
    ASSERT_EQ(PlayerDoorHp(*this, 4, true), 1050);
    talents->CollectTalent(1);
    talents->CollectTalent(5);
    EXPECT_EQ(PlayerDoorHp(*this, 4, true), 1328);
    EXPECT_EQ(PlayerDoorHp(*this, 4, false), 1050) << "computer-driven survivalists get no talents";

    // the saved order comes back from the file
    save->UserData().StatsUserData.HasTalents.clear();
    // Clearing the list takes effect on the next lookup, without a reload. It also makes sure that
    // the 1328 checked after Load can come only from the saved data.
    ASSERT_EQ(PlayerDoorHp(*this, 4, true), 1050);
    save->Load();
    EXPECT_EQ(stats->HasTalents(), (std::vector<int>{1, 5}));
    EXPECT_EQ(PlayerDoorHp(*this, 4, true), 1328);

    // A second game is needed because talents 1 and 5 are already owned in this one, and
    // collecting them again would not change their order.
    TalentGame reversed;
    reversed.talents->CollectTalent(5);
    reversed.talents->CollectTalent(1);
    EXPECT_EQ(PlayerDoorHp(reversed, 4, true), 1327);
}

TEST_F(TalentService, ASavedNumberTheTableNoLongerHoldsChangesNothing) {
    // The list is written directly because CollectTalent ignores unknown numbers. 77 comes first
    // to show that it is skipped without stopping talent 1, which still raises 1050 to 1155.
    save->UserData().StatsUserData.HasTalents = {77, 1};
    EXPECT_EQ(PlayerDoorHp(*this, 4, true), 1155);
}

// ---- the table ----

StringGrid PriceGrid() {
    // 77 rows make index 76 the last one, which is the row of talent 19.
    StringGrid grid(77, std::vector<std::string>{""});
    // Row 58 holds talent 1 and row 76 talent 19, so the number is the row less 57. The price is
    // the fourth cell, and its trailing carriage return imitates a sheet with Windows line ends,
    // which the price reader has to accept.
    for (int row = 58; row <= 76; ++row) grid[static_cast<size_t>(row)] = {std::to_string(row - 57), "", "", "1\r"};
    return grid;
}

TEST_F(TalentService, RemotePricesReplaceTheStoredOnesAndABadRowKeepsItsPrice) {
    StringGrid grid = PriceGrid();
    grid[58][3] = "33\r";
    grid[59] = {"2", "", "", "free"};   // not a number
    grid[60] = {"42", "", "", "5"};     // no such talent
    grid[61] = {"4", "", "", "-20"};    // a negative price would pay the player
    grid[62] = {"5"};                   // too short
    // This is a reference to the service's own table, so the prices set here are also the ones
    // IsCanBuyTalent uses below.
    TalentServiceData& data = talents->GetTalentServiceData();
    data.SetCloudData(grid);
    EXPECT_EQ(data.GetTalentData(1)->PriceRubies, 33);
    // Talents 2 to 5 keep their stored prices of 20, 25, 30 and 40, not the 1 that the untouched
    // grid would have given them.
    EXPECT_EQ(data.GetTalentData(2)->PriceRubies, 20);
    EXPECT_EQ(data.GetTalentData(3)->PriceRubies, 25);
    EXPECT_EQ(data.GetTalentData(4)->PriceRubies, 30);
    EXPECT_EQ(data.GetTalentData(5)->PriceRubies, 40);
    // The last row is still read, so the bad rows before it do not end the update.
    EXPECT_EQ(data.GetTalentData(19)->PriceRubies, 1);
    SetRubies(32);
    EXPECT_FALSE(talents->IsCanBuyTalent(1)) << "the service reads the new price";

    // a grid that ends early leaves every price alone
    data.SetCloudData(StringGrid(10));
    // The price stays at the 33 set earlier and does not fall back to the stored 15.
    EXPECT_EQ(data.GetTalentData(1)->PriceRubies, 33);
}

// Nineteen entries together with a hit for each number from 1 to 19 leave no room for a gap or a
// duplicate.
TEST(TalentTable, TheShippedTableIsAWellFormedTreeOfNineteenTalents) {
    auto data = TalentServiceData::Load();
    const auto all = data->GetAllTalents();
    ASSERT_EQ(all.size(), 19u);
    for (int n = 1; n <= 19; ++n) {
        ASSERT_NE(data->GetTalentData(n), nullptr) << n;
        EXPECT_NE(data->GetTalentData(n)->TypeTalent, TypeTalent::None) << n;
    }
    EXPECT_EQ(data->GetNightByNumberTalent(8)->NumberNight, 3);
    EXPECT_EQ(data->GetNightByNumberTalent(99), nullptr);
}

TEST(TalentTable, ATableTheTreeCannotShowIsRefusedNamingItsSource) {
    // A previous number of -1 means the talent has no predecessor.
    auto talent = [](int number, int previous) {
        return "{\"NumberTalent\":" + std::to_string(number) + ",\"PreviousNumberTalent\":" + std::to_string(previous) +
               ",\"TypeTalent\":\"IncreaseHpDoor\",\"Value\":10,\"PriceRubies\":5}";
    };
    auto night = [](int number, const std::vector<std::string>& items) {
        std::string list;
        for (const auto& item : items) list += (list.empty() ? "" : ",") + item;
        return "{\"NumberNight\":" + std::to_string(number) + ",\"TalentDatas\":[" + list + "]}";
    };
    auto table = [](const std::vector<std::string>& nights) {
        std::string list;
        for (const auto& item : nights) list += (list.empty() ? "" : ",") + item;
        return "{\"NightTalentDatas\":[" + list + "]}";
    };
    struct Case {
        const char* what;
        std::string json;
    };
    // Each table breaks one rule. In the third, talent 2 names 3, which stands later in the list;
    // in the fourth, talents 2 to 5 all follow 1, which puts four side by side.
    const Case cases[] = {
        {"a number twice", table({night(1, {talent(1, -1)}), night(2, {talent(1, -1)})})},
        {"a predecessor of another night", table({night(1, {talent(1, -1)}), night(2, {talent(2, 1)})})},
        {"a predecessor after its successor", table({night(1, {talent(2, 3), talent(3, -1)})})},
        {"four on one level", table({night(1, {talent(1, -1), talent(2, 1), talent(3, 1), talent(4, 1), talent(5, 1)})})},
        {"an unknown type", "{\"NightTalentDatas\":[{\"NumberNight\":1,\"TalentDatas\":[{\"NumberTalent\":1,"
                            "\"TypeTalent\":\"Fly\",\"Value\":1,\"PriceRubies\":1}]}]}"},
        {"not JSON", "{"},
    };
    for (const auto& c : cases) {
        try {
            // The second argument is the source name, which the error text must contain so that a
            // broken table can be found.
            TalentServiceData::FromJson(c.json, "bad.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // Three successors of one talent are the most the tree accepts, so this table passes where the
    // one with four was refused.
    EXPECT_NO_THROW(TalentServiceData::FromJson(table({night(1, {talent(1, -1), talent(2, 1), talent(3, 1), talent(4, 1)})}),
                                                "three.json"));
}

}  // namespace
}  // namespace nk
