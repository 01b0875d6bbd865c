/*
 * Plays arena fights in a simulated world and checks their timing, targeting, damage, ending and
 * records. A typical test fills the player's areas, hands the bot's grid to SetBot, presses Run
 * and advances simulated time, then reads the areas, the recorded events and the calls made.
 * SetBot comes before the Run that is to use it. The timings rest on fixed steps of 0.02 s, a
 * first landing 1.12 s after the press and 1.4 s between landings. Other tests skip the fight and
 * call damage, row order or flag choice directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/data/IStatsService.h"
#include "game/memons/EndCombatWindow.h"
#include "game/memons/arena/CombatHpView.h"
#include "game/ui/FlagsIso.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "tests/game/memons/arena_support.h"

namespace nk {
namespace {
using arena_test::ArenaWorld;
using arena_test::Memon;
using arena_test::Record;

// The bot deals 10 a shot to 100 health, so after at most three landings the player's memon still
// has 70 and cannot fall first.
TEST(ArenaFight, EndsWithThePlayerWinningOnTheExpectedStepAndEndsOnce) {
    ArenaWorld world;
    // 30 a shot against 20 defense and 50 health: 0/40, 0/10, dead on the third landing.
    world.Mine(1, 0).HardSetMemonInPlace(Memon(100, 0, 30));
    world.SetBot(ArenaWorld::At(1, 0, Record(50, 20, 10)));
    int ended = 0;
    TypeCharacterByAgent winner = TypeCharacterByAgent::Agent;
    auto sub = world.combat().FightEnded.Subscribe([&](TypeCharacterByAgent w) {
        ++ended;
        winner = w;
    });
    // Read before Run so that the difference counts from the press: 196 steps of 0.02 s are 3.92
    // s.
    const int64_t pressStep = world.Steps();
    ASSERT_TRUE(world.combat().Run());
    int64_t endStep = -1;
    // Subscribing after the press loses nothing, because the earliest landing is still 1.12 s
    // away.
    auto endSub = world.combat().FightEnded.Subscribe([&](TypeCharacterByAgent) { endStep = world.Steps(); });
    ASSERT_TRUE(world.RunUntil([&] { return ended > 0; }, 10));
    // Landings at 1.12, 2.52 and 3.92 s after the press: 196 fixed steps.
    EXPECT_EQ(endStep - pressStep, 196);
    EXPECT_EQ(winner, TypeCharacterByAgent::Mine);
    EXPECT_EQ(world.combat().CurrentPhase(), Combat::Phase::Ended);
    // The firing goes on; nothing ends the fight a second time.
    world.Advance(6);
    EXPECT_EQ(ended, 1);
    // Six more seconds cover several further firing intervals of 1.4 s, so a repeated ending would
    // show up as a second call here.
    EXPECT_EQ(world.Calls("SendEndCombat(true)"), 1);
    EXPECT_EQ(world.Calls("SendEndCombat(false)"), 0);
    const auto windows = GameObject::FindObjectsOfType<EndCombatWindow>();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->_winPanel->ActiveSelf());
    EXPECT_FALSE(windows[0]->_losePanel->ActiveSelf());
    // The 20 cups have to agree in three places: the window's text, the player's statistics and
    // the event below.
    EXPECT_EQ(windows[0]->_countCupText->GetText(), "x 20");
    EXPECT_EQ(windows[0]->_title->GetText(), "Victory!");
    EXPECT_EQ(world.app.Resolve<IStatsService>()->CountCups(), 20);
    const auto ends = world.Events("fight_ended");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["winner"], "player");
    EXPECT_EQ(ends[0]["cups"], 20);
    // The event's time is in milliseconds: 196 steps of 20 ms.
    EXPECT_EQ(ends[0]["t"], 3920);
}

TEST(ArenaFight, TheBotWinsWhenThePlayersLastMemonFalls) {
    ArenaWorld world;
    // With 1 damage against 500 health the player cannot win before its own memon falls.
    world.Mine(0, 2).HardSetMemonInPlace(Memon(20, 0, 1));
    world.SetBot(ArenaWorld::At(0, 4, Record(500, 0, 10)));
    std::vector<TypeCharacterByAgent> ends;
    auto sub = world.combat().FightEnded.Subscribe([&](TypeCharacterByAgent w) { ends.push_back(w); });
    ASSERT_TRUE(world.combat().Run());
    // 10 a shot on 20 health: dead on the second landing, 2.52 s after the press.
    world.Advance(2.50);
    EXPECT_TRUE(ends.empty());
    world.Advance(0.04);
    ASSERT_EQ(ends, std::vector<TypeCharacterByAgent>{TypeCharacterByAgent::Agent});
    world.Advance(5);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(world.Calls("SendEndCombat(false)"), 1);
    // A lost fight leaves the cup count at 0, matching the cups in the event checked at the end.
    EXPECT_EQ(world.app.Resolve<IStatsService>()->CountCups(), 0);
    const auto windows = GameObject::FindObjectsOfType<EndCombatWindow>();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FALSE(windows[0]->_winPanel->ActiveSelf());
    EXPECT_TRUE(windows[0]->_losePanel->ActiveSelf());
    EXPECT_EQ(windows[0]->_title->GetText(), "Defeat");
    // Its button leads back to the menu.
    windows[0]->ExitCombatScene();
    // The scene name is read only after a few steps have run, which gives the change of scene time
    // to happen.
    world.Advance(0.1);
    EXPECT_EQ(world.app.GetEngine().ActiveSceneName(), "Menu");
    const auto ends_ = world.Events("fight_ended");
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0]["winner"], "bot");
    EXPECT_EQ(ends_[0]["cups"], 0);
}

// Both sides have 1000 health, so neither falls and the intervals between landings can be measured
// undisturbed.
TEST(ArenaFight, TheFirstDamageLandsOnePointOneTwoSecondsAfterThePress) {
    ArenaWorld world;
    world.Mine(1, 1).HardSetMemonInPlace(Memon(1000, 0, 5));
    world.SetBot(ArenaWorld::At(1, 1, Record(1000, 0, 7)));
    const int64_t press = world.Now();
    ASSERT_TRUE(world.combat().Run());
    std::vector<int64_t> mineHit, botHit;
    auto a = world.Mine(1, 1).LifeCombat().HpChanged.Subscribe([&](int) { mineHit.push_back(world.Now()); });
    world.Advance(0.02);
    // One step has passed, and the first landing is still 1.10 s away, so this list starts with it
    // too.
    auto b = world.Enemy(1, 1).LifeCombat().HpChanged.Subscribe([&](int) { botHit.push_back(world.Now()); });
    // No memon may be dragged away once it has tried to shoot (the first step after the press).
    EXPECT_TRUE(world.Mine(1, 1).Attacking());
    world.Advance(3);
    ASSERT_GE(mineHit.size(), 2u);
    ASSERT_GE(botHit.size(), 2u);
    // Times are in microseconds: 1120000 is 56 steps, and the 1400000 between landings is 70.
    EXPECT_EQ(mineHit[0] - press, 1120000);
    EXPECT_EQ(botHit[0] - press, 1120000);
    EXPECT_EQ(mineHit[1] - mineHit[0], 1400000);
    // 3.02 s have passed since the press, which covers the landings at 1.12 and 2.52 s but not the
    // one at 3.92 s: two hits of 7 leave 986.
    EXPECT_EQ(world.Mine(1, 1).GetCurrentHp(), 1000 - 2 * 7);
}

TEST(ArenaFight, EachRowLooksAtTheOpposingRowsNearestFirst) {
    ArenaWorld world;
    // Rows are ordered by distance, and on a tie the lower number comes first: from row 2, rows 1
    // and 3 are both one away, so 1 precedes 3, and 0 precedes 4. Column and side make no
    // difference.
    const std::map<int, std::vector<int>> expected = {
        {0, {0, 1, 2, 3, 4}}, {1, {1, 0, 2, 3, 4}}, {2, {2, 1, 3, 0, 4}}, {3, {3, 2, 4, 1, 0}}, {4, {4, 3, 2, 1, 0}}};
    for (const auto& [row, order] : expected)
        for (int col : {0, 1}) {
            EXPECT_EQ(world.Mine(col, row).RowPriority(), order) << "row " << row << " col " << col;
            EXPECT_EQ(world.Enemy(col, row).RowPriority(), order) << "row " << row << " col " << col;
        }
}

// The shooter stands in row 2; each case is the bot grid and the area that must be hit.
TEST(ArenaFight, TheTargetIsTheNearestRowsFrontOrElseItsBackArea) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> memons;  // (col, row)
        std::vector<std::pair<int, int>> totems;
        const char* target;
    };
    // Row 2 searches in the order 2, 1, 3, 0, 4. In the case with totems in rows 2 and 1, those
    // rows offer no memon, so row 3 is taken before row 0 although row 0 holds its memon in front.
    // Column 1 is the front and column 0 the back.
    const Case cases[] = {
        {"own row first, front", {{1, 2}, {0, 2}, {1, 1}}, {}, "bot:c1r2"},
        {"front empty: the back of the same row", {{0, 2}, {1, 1}}, {}, "bot:c0r2"},
        {"a totem in front: the memon behind it", {{0, 2}, {1, 1}}, {{1, 2}}, "bot:c0r2"},
        {"row 2 empty: row 1 before row 3", {{1, 3}, {1, 1}}, {}, "bot:c1r1"},
        {"only totems in rows 2 and 1: row 3", {{0, 3}, {1, 0}}, {{1, 2}, {1, 1}}, "bot:c0r3"},
        {"only the far row holds a memon", {{0, 4}}, {}, "bot:c0r4"},
        {"only row 0 holds a memon", {{1, 0}}, {}, "bot:c1r0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaWorld world;
        // Health of 10000 on both sides and a bot damage of 0 keep every memon standing, so a
        // death cannot change the target.
        world.Mine(1, 2).HardSetMemonInPlace(Memon(10000, 0, 1));
        // The grid is flat, with two columns of five rows: column 1, row 2 is index 2 + 5 * 1 = 7.
        // Entries left as nullopt are empty areas.
        std::vector<std::optional<CombaterInAreaData>> members(10);
        for (auto [col, row] : c.memons) members[static_cast<size_t>(row + 5 * col)] = Record(10000, 0, 0);
        for (auto [col, row] : c.totems) {
            CombaterInAreaData totem;
            totem.TypeCombater = TypeCombater::Totem;
            totem.LifeCombat.emplace();
            members[static_cast<size_t>(row + 5 * col)] = totem;
        }
        world.SetBot(members);
        ASSERT_TRUE(world.combat().Run());
        // Two steps are enough for the first shot to be recorded and far less than the 1.4 s to
        // the next, so one shot is expected.
        world.Advance(0.04);
        std::vector<std::string> targets;
        for (const auto& shot : world.Events("shot"))
            if (shot["from"] == "player:c1r2") targets.push_back(shot["to"]);
        // Comparing the whole list also fails when no shot or more than one was recorded.
        EXPECT_EQ(targets, std::vector<std::string>{c.target});
    }
}

// The fight still starts, because the player's side has a memon; a bot grid without one does not
// make Run refuse.
TEST(ArenaFight, TotemsAreNeverATargetSoAGridOfTotemsDrawsNoShot) {
    ArenaWorld world;
    world.Mine(0, 0).HardSetMemonInPlace(Memon(100, 0, 10));
    CombaterInAreaData totem;
    totem.TypeCombater = TypeCombater::Totem;
    totem.LifeCombat.emplace();
    world.SetBot(ArenaWorld::At(1, 0, totem));
    // Totems are never a target.
    ASSERT_TRUE(world.combat().Run());
    // Longer than one firing interval, so both the first attempt and a later one would have been
    // recorded.
    world.Advance(2);
    EXPECT_TRUE(world.Events("shot").empty());
}

TEST(ArenaLife, DamageTakesDefenseFirstAndTheLabelShowsWhatChangedLast) {
    struct Case {
        int hp, defense, hit;
        int hpAfter, defenseAfter;
        int shown;
        bool defenseIcon;
    };
    // The label follows the value changed last. A hit of 30 on 100/20 uses up the defense and then
    // takes 10 from health, so it shows 90; a hit of 5 changes only the defense, so it shows 15
    // with the icon.
    const Case cases[] = {
        {100, 20, 30, 90, 0, 90, false},  // overflow reaches health
        {100, 20, 20, 100, 0, 0, true},   // exactly the defense: health untouched
        {100, 20, 5, 100, 15, 15, true},
        {100, 0, 30, 70, 0, 70, false},
        {10, 0, 30, 0, 0, 0, false},  // never below 0
    };
    ArenaWorld world;
    CombaterInArea& area = world.Mine(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.defense) + " hit " + std::to_string(c.hit));
        // One area serves all cases, because placing a memon replaces the life left by the case
        // before: the first ends at 90/0 and the second starts at 100/20.
        area.HardSetMemonInPlace(Memon(c.hp, c.defense, 1));
        area.ApplyDamage(c.hit);
        EXPECT_EQ(area.LifeCombat().Hp, c.hpAfter);
        EXPECT_EQ(area.LifeCombat().Defense, c.defenseAfter);
        // A memon at 0 health is removed from its area, so the label is checked only for
        // survivors.
        if (c.hpAfter > 0) {
            ASSERT_NE(area.HpView(), nullptr);
            EXPECT_EQ(area.HpView()->ShownValue(), c.shown);
            EXPECT_EQ(area.HpView()->ShowsDefenseIcon(), c.defenseIcon);
        } else {
            EXPECT_FALSE(area.IsSettedCombat());
        }
    }
}

// A refusal must leave nothing half started: the phase stays Placement, the enemy side stays
// hidden and no start call is sent. That is what lets the second press succeed.
TEST(ArenaStart, AGridOfOnlyTotemsIsRefusedWithItsText) {
    ArenaWorld world;
    world.Mine(0, 0).HardSetTotemInPlace(TotemType::Defense, "TotemDefense", false);
    world.Mine(1, 1).HardSetTotemInPlace(TotemType::Damage, "TotemDamage", false);
    EXPECT_FALSE(world.combat().Run());
    EXPECT_EQ(world.combat().CurrentPhase(), Combat::Phase::Placement);
    const auto texts = world.MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Place at least one memon on your side."), texts.end());
    EXPECT_FALSE(world.enemy().gameObject().ActiveSelf());
    EXPECT_EQ(world.Calls("SendStartCombat()"), 0);
    // Time is run on to show that no shot follows from the refused press.
    world.Advance(3);
    EXPECT_TRUE(world.Events("shot").empty());
    // The player may place a memon and press again.
    world.Mine(0, 2).HardSetMemonInPlace(Memon(100, 0, 10));
    world.SetBot(ArenaWorld::At(1, 0, Record(50, 0, 10)));
    EXPECT_TRUE(world.combat().Run());
    EXPECT_TRUE(world.enemy().gameObject().ActiveSelf());
}

TEST(ArenaStart, AnEmptyGridIsRefusedAndASecondPressDoesNothing) {
    ArenaWorld world;
    EXPECT_FALSE(world.combat().Run());
    world.Mine(0, 0).HardSetMemonInPlace(Memon(100, 0, 10));
    world.SetBot(ArenaWorld::At(1, 0, Record(500, 0, 10)));
    EXPECT_TRUE(world.combat().Run());
    // Refused for a different reason than the first press: the grid is filled now, but a fight is
    // already on.
    EXPECT_FALSE(world.combat().Run());
    // Of the three presses only the middle one may leave a start event.
    EXPECT_EQ(world.Events("fight_started").size(), 1u);
}

// The side's loss check depends on this order: if the area were still filled when the side looked,
// the fallen memon would count as standing and TeamKilled would not be raised.
TEST(ArenaKill, TheAreaIsEmptiedBeforeTheSideChecksItsLoss) {
    ArenaWorld world;
    CombaterInArea& area = world.Mine(1, 3);
    area.HardSetMemonInPlace(Memon(10, 0, 1));
    bool seenEmpty = false;
    int teamKilled = 0;
    auto sub = world.mine().TeamKilled.Subscribe([&] {
        ++teamKilled;
        // Sampled inside the handler, since after ApplyDamage returns the area is empty whichever
        // order was used.
        seenEmpty = !area.IsSettedCombat();
    });
    // No fight is running; damage applied directly goes through the same kill path, and 50 against
    // 10 health fells the side's only memon.
    area.ApplyDamage(50);
    EXPECT_EQ(teamKilled, 1);
    EXPECT_TRUE(seenEmpty);
    EXPECT_EQ(area.GetSettedCombater(), nullptr);
    // Damage landing on the emptied area hits the old record and kills nothing more.
    area.ApplyDamage(5);
    EXPECT_EQ(teamKilled, 1);
    // Health stays at 0 after the extra 5 rather than going negative.
    EXPECT_EQ(area.LifeCombat().Hp, 0);
}

TEST(ArenaKill, BothLastMemonsFallingInOneStepEndTheFightOnce) {
    ArenaWorld world;
    // Each side deals 10 to 10 health, so both memons fall at the first landing, 1.12 s after the
    // press.
    world.Mine(1, 0).HardSetMemonInPlace(Memon(10, 0, 10));
    world.SetBot(ArenaWorld::At(1, 0, Record(10, 0, 10)));
    std::vector<TypeCharacterByAgent> ends;
    auto sub = world.combat().FightEnded.Subscribe([&](TypeCharacterByAgent w) { ends.push_back(w); });
    ASSERT_TRUE(world.combat().Run());
    world.Advance(4);
    // The player's side fired first, so its bullet lands first: the bot side is the loser.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], TypeCharacterByAgent::Mine);
    // The player's memon still dies after the fight has been decided, so two deaths are recorded
    // but only one ending.
    EXPECT_EQ(world.Events("death").size(), 2u);
    // The sum guards against a win and a loss both being sent.
    EXPECT_EQ(world.Calls("SendEndCombat(true)") + world.Calls("SendEndCombat(false)"), 1);
}

TEST(ArenaFight, ABulletInFlightLandsOnWhatTheAreaHoldsWhenItArrives) {
    ArenaWorld world;
    world.Mine(1, 0).HardSetMemonInPlace(Memon(1000, 0, 9));
    world.SetBot(ArenaWorld::At(1, 0, Record(1000, 0, 0)));
    ASSERT_TRUE(world.combat().Run());
    // At 0.5 s the first bullet has been fired but is due only at 1.12 s.
    world.Advance(0.5);
    // A spell puts another memon into the target area while the bullet flies.
    world.Enemy(1, 0).HardSetMemonInPlace(Memon(300, 0, 0, 2));
    // Brings the time to 1.2 s, past the first landing and well before the second at 2.52 s, so
    // exactly one hit of 9 is taken from the new memon's 300.
    world.Advance(0.7);
    EXPECT_EQ(world.Enemy(1, 0).GetCurrentHp(), 291);
}

TEST(ArenaFight, BulletsInFlightWhenTheAreasAreRebuiltLandNowhere) {
    ArenaWorld world;
    world.Mine(1, 0).HardSetMemonInPlace(Memon(1000, 0, 9));
    world.SetBot(ArenaWorld::At(1, 0, Record(1000, 0, 9)));
    ASSERT_TRUE(world.combat().Run());
    world.Advance(0.5);
    // Makes sure bullets really are in the air; without a shot the checks below would prove
    // nothing about them.
    ASSERT_FALSE(world.Events("shot").empty());
    // Rebuilds only the enemy side, so the player's area remains a valid target for the bot's
    // bullet.
    world.enemy().Refresh();
    world.Advance(1.0);
    // The player's bullet had no area left to land on; the bot's landed on the player.
    for (const auto& hit : world.Events("damage")) EXPECT_EQ(hit["to"], "player:c1r0") << hit.dump();
    // At 1.5 s only the first landing is due, so one hit of 9 leaves 991. This also shows that the
    // bot's bullet outlives the area that fired it.
    EXPECT_EQ(world.Mine(1, 0).GetCurrentHp(), 991);
}

TEST(ArenaFlag, EasyFightsDrawARivalsFlagForAboutThreeInTenOtherwiseAnyFlag) {
    ArenaWorld world;
    const auto& all = FlagsIso::GetAllNameFlag();
    // The expected shares below divide by these seven flags, so they have to change if a flag is
    // added.
    ASSERT_EQ(all.size(), 7u);
    // A fixed seed makes the measured shares repeatable. With 6000 draws the spread is below
    // 0.007, so the tolerance of 0.03 is wide for chance yet narrow enough to tell the cases
    // apart.
    Random::InitState(21);
    constexpr int kFights = 6000;
    auto share = [&](BotCombatDifficult difficult, const std::string& iso, std::vector<std::string> wanted) {
        int hits = 0;
        for (int i = 0; i < kFights; ++i) {
            const std::string flag = Combat::ChooseEnemyFlag(difficult, iso);
            EXPECT_NE(std::find(all.begin(), all.end(), flag), all.end()) << flag;
            // Adds 1 when the flag is among the wanted ones, so the result is their share of all
            // draws.
            hits += std::find(wanted.begin(), wanted.end(), flag) != wanted.end();
        }
        return static_cast<double>(hits) / kFights;
    };
    // 0.3 from the rival row, plus the random flag's 2 in 7 of the rest.
    EXPECT_NEAR(share(BotCombatDifficult::Easy, "RU", {"UA", "US"}), 0.3 + 0.7 * 2 / 7, 0.03);
    // RU has two rivals that split the 0.3 evenly: 0.15 for UA plus 0.7 / 7 = 0.1 from the random
    // draw gives 0.25. UA has RU as its single rival, which gets the full 0.3 and so reaches 0.4
    // below.
    EXPECT_NEAR(share(BotCombatDifficult::Easy, "RU", {"UA"}), 0.15 + 0.7 / 7, 0.03);
    EXPECT_NEAR(share(BotCombatDifficult::Hard, "RU", {"UA", "US"}), 2.0 / 7, 0.03);
    EXPECT_NEAR(share(BotCombatDifficult::Easy, "UA", {"RU"}), 0.3 + 0.7 / 7, 0.03);
    // A country without rivals gets any flag, its own included.
    EXPECT_NEAR(share(BotCombatDifficult::Easy, "EN", {"EN"}), 1.0 / 7, 0.03);
}

TEST(ArenaFlag, TheSceneShowsTheNamesAndTheChosenFlag) {
    ArenaWorld world;
    EXPECT_EQ(world.combat()._myNameText->GetText(), world.app.Resolve<IStatsService>()->UserName());
    EXPECT_EQ(world.combat()._enemyNameText->GetText(),
              world.app.Resolve<MemonCombatGameCoreService>()->GetEnemyName());
    // The flag is drawn at random, so the sprite is compared with the one looked up for the flag
    // the fight reports, not with a fixed country.
    EXPECT_EQ(world.combat()._statsUserFlagViewEnemy->Sprite(), FlagsIso::GetFlagByIso(world.combat().EnemyFlag()));
    EXPECT_FALSE(world.combat().EnemyFlag().empty());
}

TEST(ArenaFight, TheSameSeedGivesTheSameRecord) {
    // Each run builds its own world and destroys it on return, so the second starts afresh from
    // the same seed. SetBot is not called, which leaves the bot's grid to the world's own setup
    // and brings it into the comparison.
    auto run = [](uint64_t seed) {
        ArenaWorld world(seed);
        world.Mine(0, 0).HardSetMemonInPlace(Memon(120, 30, 17, 3));
        world.Mine(1, 2).HardSetMemonInPlace(Memon(90, 10, 23, 4));
        EXPECT_TRUE(world.combat().Run());
        world.Advance(30);
        return world.Lines();
    };
    const auto first = run(11);
    EXPECT_EQ(first, run(11));
    // Two empty records would also be equal, so the record must contain something for the match to
    // count.
    EXPECT_FALSE(first.empty());
}

}  // namespace
}  // namespace nk
