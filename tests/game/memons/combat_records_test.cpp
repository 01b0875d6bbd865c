/*
 * Checks the plain combat records on their own, with no app or scene behind them. The tests build
 * a record or a single type, act on it once or twice, and compare the result with numbers worked
 * out by hand. A life sits inside a combat record, and a totem changes such a record in place.
 * Products are cut to whole numbers, so several rows sit exactly where a different rounding would
 * show.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "game/data/BalanceTableError.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/memons/MemonCombatGameCoreConfig.h"
#include "game/memons/MemonCombatPlaceData.h"
#include "game/memons/TotemModel.h"
#include "tests/game/memons/combat_support.h"

namespace nk {
namespace {

using combat_test::Memon;
using combat_test::Totem;

// The number is column x 5 + row, so row 3 of column 1 is 1 x 5 + 3 = 8. Row 4 of column 0 is 4,
// and row 0 of column 1 follows it as 5.
TEST(CombatPlace, AddressesNumberTheirPlacesAndCompareByValue) {
    EXPECT_EQ(MemonCombatPlaceData(3, 1).NumberPlace(), 8);
    EXPECT_EQ(MemonCombatPlaceData(0, 0).NumberPlace(), 0);
    EXPECT_EQ(MemonCombatPlaceData(4, 0).NumberPlace(), 4);
    EXPECT_EQ(MemonCombatPlaceData(0, 1).NumberPlace(), 5);
    // Row first in the constructor; x is the column in the vector form.
    EXPECT_EQ(MemonCombatPlaceData(3, 1).ConvertToVector2Int(), (GridPosition{1, 3}));
    EXPECT_EQ(MemonCombatPlaceData(2, 1), MemonCombatPlaceData(2, 1));
    EXPECT_NE(MemonCombatPlaceData(2, 1), MemonCombatPlaceData(1, 2));
    EXPECT_EQ(std::hash<MemonCombatPlaceData>{}(MemonCombatPlaceData(2, 1)),
              std::hash<MemonCombatPlaceData>{}(MemonCombatPlaceData(2, 1)));
    std::unordered_set<MemonCombatPlaceData> places;
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 5; ++row) places.insert(MemonCombatPlaceData(row, col));
    // Row 3 of column 1 is already among the 2 x 5 = 10 places, so equality and hash together must
    // drop this insert.
    places.insert(MemonCombatPlaceData(3, 1));
    EXPECT_EQ(places.size(), 10u);
}

// Defense absorbs the hit first and the rest goes to health: 100/20 hit by 30 loses 20 defense and
// 30 - 20 = 10 health, leaving 90/0. The spent life is the odd row: its health stays at 0, yet
// HpChanged and Killed are both raised.
TEST(CombatLife, DamageTakesDefenseThenHealthAndRaisesItsEvents) {
    struct Case {
        int hp, defense, damage;
        int hpAfter, defenseAfter;
        int hpEvents, defenseEvents, killed;
    };
    const Case cases[] = {
        {100, 20, 30, 90, 0, 1, 1, 0},  // the overflow reaches health
        {100, 50, 30, 100, 20, 0, 1, 0}, {100, 0, 30, 70, 0, 1, 0, 0},
        {10, 5, 400, 0, 0, 1, 1, 1},     {0, 0, 5, 0, 0, 1, 0, 1},  // a spent life raises Killed again
        {100, 20, -7, 100, 20, 0, 0, 0},                            // a negative hit does nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << "/" << c.defense << " hit by " << c.damage);
        LifeCombat life(c.hp, c.defense);
        int hpEvents = 0, defenseEvents = 0, killed = 0;
        auto s1 = life.HpChanged.Subscribe([&](int) { ++hpEvents; });
        auto s2 = life.DefenceChanged.Subscribe([&](int) { ++defenseEvents; });
        auto s3 = life.Killed.Subscribe([&] { ++killed; });
        life.ApplyDamage(c.damage);
        EXPECT_EQ(life.Hp, c.hpAfter);
        EXPECT_EQ(life.Defense, c.defenseAfter);
        EXPECT_EQ(hpEvents, c.hpEvents);
        EXPECT_EQ(defenseEvents, c.defenseEvents);
        EXPECT_EQ(killed, c.killed);
        EXPECT_EQ(life.MaxHp, c.hp);
        EXPECT_EQ(life.IsKilled(), c.hpAfter == 0);
    }
}

TEST(CombatLife, HealingStopsAtTheMaximumAndSetDefenseMovesTheMaximum) {
    LifeCombat life(250, 10);
    int events = 0;
    auto sub = life.HpChanged.Subscribe([&](int) { ++events; });
    life.IncHp(5);  // already full
    EXPECT_EQ(events, 0);
    // 250 - 10 = 240, then 247, then 254 cut to 250. Those three changes are the three events; the
    // IncHp on a full life raised none.
    life.DecHp(10);
    life.IncHp(7);
    life.IncHp(7);
    EXPECT_EQ(life.Hp, 250);
    EXPECT_EQ(events, 3);
    life.SetDefense(40);
    EXPECT_EQ(life.Defense, 40);
    EXPECT_EQ(life.MaxDefense, 40);
}

TEST(CombatRecord, ACloneIsDetachedAndCarriesNoListeners) {
    auto record = Memon(100, 40, 16, 7, 2);
    int raised = 0;
    auto sub = record.LifeCombat->HpChanged.Subscribe([&](int) { ++raised; });
    auto clone = record.Clone();
    EXPECT_TRUE(clone.SameValues(record));
    // 60 goes past the clone's 40 defense, so 20 reaches its health. A listener carried over by
    // Clone would therefore be called, and a life shared with the original would show in the
    // checks below.
    clone.LifeCombat->ApplyDamage(60);
    clone.Damage = 1;
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(record.LifeCombat->Hp, 100);
    EXPECT_EQ(record.LifeCombat->Defense, 40);
    EXPECT_EQ(record.Damage, 16);

    CombaterInAreaData lifeless;
    // A record with no life can still be cloned: the copy gets a default LifeCombat, which counts
    // as not living.
    lifeless.LifeCombat.reset();
    const auto copy = lifeless.Clone();
    ASSERT_TRUE(copy.LifeCombat);
    EXPECT_TRUE(copy.LifeCombat->SameValues(LifeCombat{}));
    EXPECT_FALSE(copy.IsLiving());
}

TEST(CombatRecord, TheMemonFormTakesTheCurrentValuesNotTheMaxima) {
    auto record = Memon(200, 120, 16, 7, 2);
    // Set below the maxima of 200 and 120, so a conversion that read MaxHp or MaxDefense would
    // give other numbers.
    record.LifeCombat->Hp = 70;
    record.LifeCombat->Defense = 40;
    const MemonData memon = record.ToMemonData();
    EXPECT_EQ(memon.Hp, 70);
    EXPECT_EQ(memon.Defense, 40);
    EXPECT_EQ(memon.Dps, 16);
    EXPECT_EQ(memon.Number, 7);
    EXPECT_EQ(memon.NumberTier, 2);
    EXPECT_EQ(memon.TimeCreated, 0);
    EXPECT_TRUE(memon.Guid.empty());
}

TEST(CombatTotems, TheFactoryMakesEachKindAndRefusesOthers) {
    TotemFactory factory;
    struct Case {
        TotemType type;
        TranslateObjectData text;
    };
    // The shown percentages: trunc((1.15 - 1) x 100) + 1 and trunc(3).
    const Case cases[] = {{TotemType::Defense, {207, 208, {15}}},
                          {TotemType::Damage, {205, 206, {15}}},
                          {TotemType::Health, {203, 204, {3}}}};
    for (const auto& c : cases) {
        auto model = factory.CreateTotemByType(c.type);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->TotemType(), c.type);
        EXPECT_EQ(model->GetTranslateData(), c.text);
    }
    // 3 lies past the three kinds above. The message has to name the bad argument, and an
    // exception of another type would pass the catch and fail the test.
    try {
        factory.CreateTotemByType(static_cast<TotemType>(3));
        FAIL() << "no error for a kind that does not exist";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("totemType"), std::string::npos);
    }
}

TEST(CombatTotems, EachRecordEffectActsOnceAndInSinglePrecision) {
    TotemFactory factory;
    struct Case {
        TotemType type;
        int hp, maxHp, defense, damage;
        int hpAfter, defenseAfter, damageAfter;
    };
    // 1.15 x 100 in double is just under 115 and truncates to 114, while the float product rounds
    // to 115 before the cut. 112 x 1.15 = 128.8 gives 128. Health adds 3% of the maximum, not of
    // the current value: 200 + 7 = 207, and 99 + 3 stops at 100.
    const Case cases[] = {
        {TotemType::Defense, 100, 100, 100, 10, 100, 115, 10},  // not 114
        {TotemType::Defense, 100, 100, 112, 10, 100, 128, 10},
        {TotemType::Damage, 100, 100, 0, 100, 100, 0, 115},
        {TotemType::Health, 200, 250, 0, 10, 207, 0, 10},  // trunc(0.03 x 250) = 7
        {TotemType::Health, 99, 100, 0, 10, 100, 0, 10},   // never above the maximum
        {TotemType::Health, 0, 100, 0, 10, 0, 0, 10},      // the dead stay dead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " on " << c.hp << "/" << c.defense);
        auto record = Memon(c.maxHp, c.defense, c.damage);
        record.LifeCombat->Hp = c.hp;
        auto model = factory.CreateTotemByType(c.type);
        model->Activate(record);
        model->Activate(record);  // a second totem of the kind does nothing more
        EXPECT_EQ(record.LifeCombat->Hp, c.hpAfter);
        EXPECT_EQ(record.LifeCombat->Defense, c.defenseAfter);
        EXPECT_EQ(record.LifeCombat->MaxDefense, c.defenseAfter);
        EXPECT_EQ(record.Damage, c.damageAfter);
    }
}

// 1.2 x 2000000000 is 2.4 billion, above the int maximum of 2147483647. Converting such a float,
// or a NaN, to int is undefined in C++, so the helpers have to settle both cases before the cast:
// the maximum for one, 0 for the other.
TEST(CombatMaths, ProductsTruncateTowardZeroAndSaturate) {
    EXPECT_EQ(TruncMultiply(1.15f, 100), 115);
    EXPECT_EQ(TruncMultiply(0.8f, 16), 12);
    EXPECT_EQ(TruncMultiply(1.2f, 16), 19);
    EXPECT_EQ(TruncMultiply(1.15f, -100), -115);
    EXPECT_EQ(TruncMultiply(1.2f, 2000000000), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(CombatConfig, WithoutATableTheDefaultsApplyAndABadCellFails) {
    MemonCombatGameCoreConfig config;
    EXPECT_EQ(config.CountManaInManabar(), 100);
    EXPECT_EQ(config.CountManaInFlask(), 50);
    EXPECT_EQ(config.GetPriceSpell(SpellType::Merge), 20);
    EXPECT_EQ(config.GetPriceFlaskMana(), 20);
    for (TotemType type : {TotemType::Defense, TotemType::Damage, TotemType::Health})
        EXPECT_EQ(config.GetTotemPrice(type), 1);

    // Rows 0 to 32: the flask price row (25) says "twenty" instead of a number.
    std::string other;
    for (int row = 0; row < 33; ++row)
        other += row == 25 ? "mana flask,rubies,twenty,,mana,7\n" : "x,1,2,3,4,5\n";
    // The bad cell is reported when it is asked for, not here: the flask's mana, 7, is read from
    // the same row without an error. The totem price of 2 is the cell at index 2 of a filler row,
    // the index at which row 25 holds "twenty".
    config.Init(std::make_shared<TextAssetsStaticData>("", "", "", "", "", other));
    EXPECT_EQ(config.CountManaInFlask(), 7);
    EXPECT_EQ(config.GetTotemPrice(TotemType::Health), 2);
    EXPECT_THROW(config.GetPriceFlaskMana(), BalanceTableError);
}

}  // namespace
}  // namespace nk
