/*
 * Casts the player's spells in a running arena fight and checks their price, their refusals, the
 * values they leave on the grid and the way targets are picked. A test places memons and totems,
 * sets the bot, calls Run() and only then asks for the spells core. TryStartSpell either refuses
 * with a status or opens the first selection step, and accepted presses then lead through the
 * steps. The second accepted press applies the spell and takes the mana, so a spell that is
 * refused or cancelled on the way costs nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/SpriteRenderer.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonCombatGameCoreConfig.h"
#include "game/memons/arena/ArenaRecord.h"
#include "game/memons/arena/spells/SpellsCore.h"
#include "game/memons/arena/spells/SpellsView.h"
#include "tests/game/memons/arena_support.h"

namespace nk {
namespace {
using arena_test::ArenaWorld;
using arena_test::Memon;
using arena_test::Record;

// A bot that never hurts anyone and cannot be killed in the test's time.
void HarmlessBot(ArenaWorld& world) {
    // The bot deals no damage, so while the fight runs the values asserted after a spell come from
    // the spell and the test's own setup.
    world.SetBot(ArenaWorld::At(0, 4, Record(1000000, 0, 0)));
}

// Throws rather than handing out null, so a missing core fails the test with a message. Callers
// use it after Run().
SpellsCore& Core(ArenaWorld& world) {
    SpellsCore* core = world.combat().GetSpellsCore();
    if (!core) throw std::runtime_error("the arena made no spells core");
    return *core;
}

int Mana(ArenaWorld& world) {
    return Core(world).CountCurrentMana().Value();
}

// Starts the spell and taps the two areas, as the player does through the highlights.
SpellStatus Cast(ArenaWorld& world, SpellType type, CombaterInArea& first, CombaterInArea& second) {
    SpellsCore& core = Core(world);
    // This is the answer to the start alone. A press that was not accepted would not show in it,
    // so tests also check the mana or the areas.
    const SpellStatus status = core.TryStartSpell(type);
    if (status != SpellStatus::Success) return status;
    core.OnPointerDown(first);
    core.OnPointerDown(second);
    return status;
}

// A full bar of 100 pays for 100/10 = 10 castlings, 100/20 = 5 merges, or 3 clones with 10 mana
// left over. The loop casts until it is refused.
TEST(SpellsMana, TheDefaultTuningGivesTenCastlingsFiveMergesOrThreeClones) {
    ArenaWorld world;
    const MemonCombatGameCoreConfig& config =
        world.app.Resolve<MemonCombatGameCoreService>()->GetCombatConfig();
    ASSERT_EQ(config.CountManaInManabar(), 100);
    ASSERT_EQ(config.GetPriceSpell(SpellType::Castling), 10);
    ASSERT_EQ(config.GetPriceSpell(SpellType::Merge), 20);
    ASSERT_EQ(config.GetPriceSpell(SpellType::Clone), 30);

    struct Case {
        SpellType type;
        // Memons placed at the start. Each merge uses one up, so six allow five merges and leave a
        // single memon. The next try must still answer NoMana, which shows that mana is checked
        // before the number of memons.
        int memons;
        int casts;
    };
    for (const Case c :
         {Case{SpellType::Castling, 2, 10}, Case{SpellType::Merge, 6, 5}, Case{SpellType::Clone, 1, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ArenaWorld fight;
        // Fills rows of five: index 4 is the end of row 0 and index 5 the start of row 1.
        for (int i = 0; i < c.memons; ++i)
            fight.Mine(i / 5, i % 5).HardSetMemonInPlace(Memon(5000, 0, 1, i + 1));
        HarmlessBot(fight);
        ASSERT_TRUE(fight.combat().Run());
        EXPECT_EQ(Mana(fight), 100);
        int casts = 0;
        for (;;) {
            SpellsCore& core = Core(fight);
            // Read again on every pass, because merges empty areas and clones fill them.
            const std::vector<CombaterInArea*> memons = core.OnlyMemons();
            // A clone needs an empty area as its second target, the other two spells another
            // memon.
            CombaterInArea* second = c.type == SpellType::Clone ? core.EmtpyAreas().front() : memons.back();
            const int before = Mana(fight);
            const SpellStatus status = Cast(fight, c.type, *memons.front(), *second);
            if (status != SpellStatus::Success) {
                EXPECT_EQ(status, SpellStatus::NoMana);
                EXPECT_EQ(Mana(fight), before);
                EXPECT_FALSE(core.IsCasting());
                break;
            }
            ++casts;
            // Stops the endless loop if casting ever fails to use up the mana.
            ASSERT_LE(casts, 20);
        }
        EXPECT_EQ(casts, c.casts);
        EXPECT_EQ(Mana(fight), 100 - c.casts * Core(fight).GetSpellCore(c.type)->PriceMana);
        // Every completed cast is reported once with its type and leaves one spell line in the
        // record. The refused last try adds neither.
        EXPECT_EQ(fight.Calls("SendActivatedSpell(" + std::to_string(static_cast<int>(c.type)) + ")"),
                  c.casts);
        EXPECT_EQ(fight.LinesWith("\"spell\"").size(), static_cast<size_t>(c.casts));
    }
}

TEST(SpellsMana, AFlaskAddsItsManaUpToTheBarAndIsSpentEvenAtFullMana) {
    ArenaWorld world;
    world.app.Resolve<MemonCombatGameCoreService>()->IncCountFlaskSpells(2);
    world.Mine(0, 0).HardSetMemonInPlace(Memon(5000, 0, 1, 1));
    world.Mine(0, 1).HardSetMemonInPlace(Memon(5000, 0, 1, 2));
    world.Mine(0, 2).HardSetMemonInPlace(Memon(5000, 0, 1, 3));
    HarmlessBot(world);
    ASSERT_TRUE(world.combat().Run());
    auto service = world.app.Resolve<MemonCombatGameCoreService>();
    // The bar is already full, so the mana stays at 100 while the flask count still drops from 2
    // to 1.
    service->TryActivateFlaskSpell();
    EXPECT_EQ(Mana(world), 100);
    EXPECT_EQ(service->GetCountFlaskSpells(), 1);
    // Two merges leave 60 mana; a flask brings 50 of which 40 fit.
    ASSERT_EQ(Cast(world, SpellType::Merge, world.Mine(0, 0), world.Mine(0, 1)), SpellStatus::Success);
    // One merge takes 20 of the 100. The flask used next would lift 80 past the bar, so the result
    // stops at 100.
    EXPECT_EQ(Mana(world), 80);
    service->TryActivateFlaskSpell();
    EXPECT_EQ(Mana(world), 100);
    EXPECT_EQ(service->GetCountFlaskSpells(), 0);
}

// Castling and merge count living memons, so two totems beside a single memon do not help. Clone
// needs one memon and a free area.
TEST(SpellsRefusals, OneLivingMemonRefusesCastlingAndMergeAndAFullGridRefusesClone) {
    struct Case {
        const char* name;
        int memons;
        int totems;
        SpellType type;
        SpellStatus expected;
    };
    const Case cases[] = {
        {"one memon, two totems: castling", 1, 2, SpellType::Castling, SpellStatus::OneMemon},
        {"one memon, two totems: merge", 1, 2, SpellType::Merge, SpellStatus::OneMemon},
        {"two memons, one totem: castling", 2, 1, SpellType::Castling, SpellStatus::Success},
        {"two memons, one totem: merge", 2, 1, SpellType::Merge, SpellStatus::Success},
        {"one memon, free areas: clone", 1, 0, SpellType::Clone, SpellStatus::Success},
        {"full grid: clone", 4, 6, SpellType::Clone, SpellStatus::NoFreeArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaWorld world;
        // Shared by both loops, so totems go on where the memons end. In the full grid case memons
        // take places 0 to 3 and totems 4 to 9, which fills both rows of five.
        int place = 0;
        for (int i = 0; i < c.memons; ++i, ++place)
            world.Mine(place / 5, place % 5).HardSetMemonInPlace(Memon(5000, 0, 1, i + 1));
        for (int i = 0; i < c.totems; ++i, ++place)
            world.Mine(place / 5, place % 5).HardSetTotemInPlace(TotemType::Damage, "TotemDamage", false);
        HarmlessBot(world);
        ASSERT_TRUE(world.combat().Run());
        EXPECT_EQ(Core(world).TryStartSpell(c.type), c.expected);
        EXPECT_EQ(Core(world).IsCasting(), c.expected == SpellStatus::Success);
        // Holds for the successful starts as well, since mana is taken only when the spell
        // completes.
        EXPECT_EQ(Mana(world), 100);
    }
}

// The area tapped second receives the result and the first is left empty. Maximum and current
// values are scaled separately, so damage taken before the merge carries over: the merged memon
// has 200 of 240 health.
TEST(SpellsValues, MergeSumsRecordValuesAndCurrentValuesAtEightTenths) {
    ArenaWorld world;
    CombaterInArea& a = world.Mine(0, 0);
    CombaterInArea& b = world.Mine(0, 1);
    a.HardSetMemonInPlace(Memon(200, 100, 20, 3));
    b.HardSetMemonInPlace(Memon(100, 60, 10, 4));
    a.ApplyDamage(150);  // 100 defense, then 50 health: 150/0
    HarmlessBot(world);
    ASSERT_TRUE(world.combat().Run());
    // Merging a memon away must raise Killed on its area exactly once, just as a death would.
    int aKilled = 0;
    auto sub = a.Killed.Subscribe([&] { ++aKilled; });
    ASSERT_EQ(Cast(world, SpellType::Merge, a, b), SpellStatus::Success);

    EXPECT_FALSE(a.IsSettedCombat());
    EXPECT_EQ(aKilled, 1);
    ASSERT_TRUE(b.HoldsLivingMemon());
    // The numbers are added, 3 + 4 = 7, while the tier stays 1. The picture checked below follows
    // the new number.
    EXPECT_EQ(b.GetMemonData().Number, 7);
    EXPECT_EQ(b.GetMemonData().NumberTier, 1);
    EXPECT_EQ(b.LifeCombat().MaxHp, 240);       // 0.8 x (200 + 100)
    EXPECT_EQ(b.LifeCombat().MaxDefense, 128);  // 0.8 x (100 + 60)
    EXPECT_EQ(b.GetCurrentHp(), 200);           // 0.8 x (150 + 100)
    EXPECT_EQ(b.GetCurrentDefense(), 48);       // 0.8 x (0 + 60)
    EXPECT_EQ(b.ShotDamage(), 24);              // 0.8 x (20 + 10)
    EXPECT_EQ(b.Picture()->Sprite(), world.app.Resolve<IMemonsFactoryService>()->GetMemonImageByNumber(7, 1));
    // b lives: the fight goes on.
    EXPECT_EQ(world.combat().CurrentPhase(), Combat::Phase::Fight);
    EXPECT_EQ(Mana(world), 80);
}

TEST(SpellsValues, CloneHalvesTheRecordAndTheCurrentValuesOfBoth) {
    ArenaWorld world;
    CombaterInArea& a = world.Mine(0, 0);
    CombaterInArea& b = world.Mine(0, 3);
    a.HardSetMemonInPlace(Memon(300, 40, 15, 5, 2));
    a.ApplyDamage(190);  // 40 defense, 150 health: 150/0 of 300/40
    HarmlessBot(world);
    ASSERT_TRUE(world.combat().Run());
    ASSERT_EQ(Cast(world, SpellType::Clone, a, b), SpellStatus::Success);
    // The original is halved along with the copy, so both areas must hold the same values.
    for (CombaterInArea* area : {&a, &b}) {
        SCOPED_TRACE(ArenaRecord::Where(*area));
        ASSERT_TRUE(area->HoldsLivingMemon());
        // The maximum goes from 300 to 150 and the current health from 150 to 75, so the wounded
        // memon stays at half of its health.
        EXPECT_EQ(area->LifeCombat().MaxHp, 150);
        EXPECT_EQ(area->GetCurrentHp(), 75);
        EXPECT_EQ(area->LifeCombat().MaxDefense, 20);
        EXPECT_EQ(area->GetCurrentDefense(), 0);
        EXPECT_EQ(area->GetMemonData().Number, 5);
        EXPECT_EQ(area->GetMemonData().NumberTier, 2);
        // Half of 15 is 7.5, and the fraction is dropped.
        EXPECT_EQ(area->ShotDamage(), 7);
    }
    // The copy keeps the original's Guid, so after a clone a Guid no longer picks out one memon on
    // the grid.
    EXPECT_EQ(a.GetMemonData().Guid, b.GetMemonData().Guid);
    EXPECT_EQ(Mana(world), 70);
}

TEST(SpellsValues, CastlingAMemonWithATotemMovesBothAndKeepsTheStock) {
    ArenaWorld world;
    auto service = world.app.Resolve<MemonCombatGameCoreService>();
    service->IncCountTotem(TotemType::Defense, 3);
    CombaterInArea& totem = world.Mine(0, 0);
    CombaterInArea& memon = world.Mine(0, 1);
    // Placed with true, the totem is taken from the stock, which goes from 3 to 2.
    totem.HardSetTotemInPlace(TotemType::Defense, "TotemDefense", true);
    memon.HardSetMemonInPlace(Memon(500, 100, 10, 2));
    // Takes no part in the swap. It is here because castling is refused with OneMemon when only
    // one living memon is on the grid.
    world.Mine(1, 4).HardSetMemonInPlace(Memon(500, 0, 10, 3));
    HarmlessBot(world);
    ASSERT_EQ(service->GetCountTotem(TotemType::Defense), 2);
    ASSERT_TRUE(world.combat().Run());
    // The neighbouring totem has raised the defense from 100 to 115 by the time the fight runs.
    ASSERT_EQ(memon.GetCurrentDefense(), 115);

    ASSERT_EQ(Cast(world, SpellType::Castling, totem, memon), SpellStatus::Success);
    EXPECT_TRUE(memon.HoldsTotem());
    EXPECT_EQ(memon.GetTotemType(), TotemType::Defense);
    ASSERT_TRUE(totem.HoldsLivingMemon());
    EXPECT_EQ(totem.GetMemonData().Number, 2);
    // Still 2: moving a totem neither returns it to the stock nor takes another.
    EXPECT_EQ(service->GetCountTotem(TotemType::Defense), 2);
    // The memon carries its 115 and takes the totem's effect again from its new neighbour.
    EXPECT_EQ(totem.GetCurrentDefense(), 132);
    EXPECT_EQ(Mana(world), 90);
}

// The Part leaves the last highlights up when a step has nothing to select, so the first selected
// area could be tapped again and merged with itself. Here such a step cancels the spell.
TEST(SpellsSelection, AStepWithNothingToSelectCancelsWithoutManaAndTheFightStillEnds) {
    ArenaWorld world;
    CombaterInArea& a = world.Mine(1, 0);
    // With 10 health this memon falls to a single hit of 50, while a with 300 survives long enough
    // to be tapped.
    CombaterInArea& b = world.Mine(1, 1);
    a.HardSetMemonInPlace(Memon(300, 0, 1, 1));
    b.HardSetMemonInPlace(Memon(10, 0, 1, 2));
    // The bot's row 1 shoots b first, then a.
    world.SetBot(ArenaWorld::At(1, 1, Record(1000000, 0, 50)));
    std::vector<StepSpellType> steps;
    int ends = 0;
    auto endSub = world.combat().FightEnded.Subscribe([&](TypeCharacterByAgent) { ++ends; });
    ASSERT_TRUE(world.combat().Run());
    SpellsCore& core = Core(world);
    auto stepSub = core.ChangedStep.Subscribe([&](StepSpellType step) { steps.push_back(step); });

    ASSERT_EQ(core.TryStartSpell(SpellType::Merge), SpellStatus::Success);
    // Lets b die after the spell has started but before anything is selected. Selecting a then
    // leaves no second memon to offer.
    ASSERT_TRUE(world.RunUntil([&] { return !b.IsSettedCombat(); }, 2));
    core.OnPointerDown(a);
    EXPECT_FALSE(core.IsCasting());
    // The step goes straight to None, with no second highlight in between.
    EXPECT_EQ(steps, (std::vector<StepSpellType>{StepSpellType::HighlightOnlyMemons, StepSpellType::None}));
    // The same area again: nothing is being cast, so nothing happens.
    core.OnPointerDown(a);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(Mana(world), 100);
    EXPECT_TRUE(a.HoldsLivingMemon());
    EXPECT_EQ(a.LifeCombat().MaxHp, 300);
    EXPECT_EQ(world.Calls("SendActivatedSpell(1)"), 0);

    // The cancelled spell must not hold up the fight: a is the last memon and still falls to the
    // bot's shots.
    ASSERT_TRUE(world.RunUntil([&] { return ends > 0; }, 20));
    // Runs on past the end so that a second FightEnded would be caught.
    world.Advance(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(world.Calls("SendEndCombat(false)"), 1);
}

TEST(SpellsSelection, OnlyCandidatesOfTheCurrentStepAreTakenAndNoAreaTwice) {
    ArenaWorld world;
    CombaterInArea& a = world.Mine(0, 0);
    CombaterInArea& b = world.Mine(0, 1);
    CombaterInArea& empty = world.Mine(0, 3);
    a.HardSetMemonInPlace(Memon(500, 0, 1, 1));
    b.HardSetMemonInPlace(Memon(500, 0, 1, 2));
    HarmlessBot(world);
    ASSERT_TRUE(world.combat().Run());
    SpellsCore& core = Core(world);

    // Idle: a press selects nothing.
    core.OnPointerDown(a);
    EXPECT_TRUE(core.SelectedCombaters().empty());

    ASSERT_EQ(core.TryStartSpell(SpellType::Castling), SpellStatus::Success);
    core.OnPointerDown(empty);              // not a combatant
    core.OnPointerDown(world.Enemy(0, 4));  // not the player's
    EXPECT_EQ(core.CurrentStep(), StepSpellType::HighlightCombaters);
    core.OnPointerDown(a);
    EXPECT_EQ(core.CurrentStep(), StepSpellType::HighlightCombaterExceptSelected);
    // The second step offers the remaining combatants only, so pressing a again changes neither
    // the step nor the mana.
    EXPECT_EQ(core.Candidates(core.CurrentStep()), (std::vector<CombaterInArea*>{&b}));
    core.OnPointerDown(a);  // already selected
    EXPECT_EQ(core.CurrentStep(), StepSpellType::HighlightCombaterExceptSelected);
    EXPECT_EQ(Mana(world), 100);
    // Completes the swap: numbers 1 and 2 change areas and the price of 10 is taken here.
    core.OnPointerDown(b);
    EXPECT_FALSE(core.IsCasting());
    EXPECT_EQ(a.GetMemonData().Number, 2);
    EXPECT_EQ(b.GetMemonData().Number, 1);
    EXPECT_EQ(Mana(world), 90);
}

// Covers a death between the two presses: a is already selected when the bot kills it, and the
// core must drop the spell by itself.
TEST(SpellsSelection, TheFirstSelectedMemonDyingCancelsTheSpell) {
    ArenaWorld world;
    CombaterInArea& a = world.Mine(1, 1);
    // Stands in the other row, away from the shots that kill a, so it is still there for the last
    // press.
    CombaterInArea& b = world.Mine(0, 4);
    a.HardSetMemonInPlace(Memon(10, 0, 1, 1));
    b.HardSetMemonInPlace(Memon(5000, 0, 1, 2));
    world.SetBot(ArenaWorld::At(1, 1, Record(1000000, 0, 50)));
    ASSERT_TRUE(world.combat().Run());
    SpellsCore& core = Core(world);
    int killedSelected = 0;
    auto sub = core.SelectedCombaterKilled.Subscribe([&] { ++killedSelected; });
    ASSERT_EQ(core.TryStartSpell(SpellType::Castling), SpellStatus::Success);
    core.OnPointerDown(a);
    // Makes sure the spell is waiting for its second target, so the cancel seen below comes from
    // the death and not from the press.
    ASSERT_TRUE(core.IsCasting());
    ASSERT_TRUE(world.RunUntil([&] { return !a.IsSettedCombat(); }, 2));
    EXPECT_EQ(killedSelected, 1);
    EXPECT_FALSE(core.IsCasting());
    EXPECT_TRUE(core.SelectedCombaters().empty());
    // Would have been the second target. With the spell cancelled it is ignored, so b keeps its
    // number and no mana is taken.
    core.OnPointerDown(b);
    EXPECT_EQ(b.GetMemonData().Number, 2);
    EXPECT_EQ(Mana(world), 100);
}

}  // namespace
}  // namespace nk
