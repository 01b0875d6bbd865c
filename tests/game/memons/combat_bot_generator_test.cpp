/*
 * Tests the fight simulation that judges a bot team, then the generator that builds such teams
 * from the player's. The simulation tests fill two grids by hand, run a limited number of turns
 * and read health, defense and damage back from the same grids, which the fight changes in place.
 * The generator tests run many seeds and check ranges, places and the set of values seen. They
 * count tries through the log, and one of them replays returned teams through the simulation, so
 * the second half relies on the rules pinned in the first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/memons/BotTeamGenerator.h"
#include "tests/game/memons/combat_support.h"

namespace nk {
namespace {

using combat_test::FakeTeam;
using combat_test::Memon;
using combat_test::Totem;
using Grid = BotTeamGenerator::Grid;

// Holds the player's grid a and the bot's grid b, both indexed by column and then row. Column 1 is
// the front, column 0 the back, and each has rows 0 to 4. Tests that run several cases clear both
// grids before each one, since a simulation leaves its damage in them.
class BotSimulation : public ::testing::Test {
protected:
    // The rules never draw: any seed gives the same simulation.
    RandomGenerator source{7};
    // Has to stay above the generator: members are built in declaration order, and the generator
    // is constructed from both the source and this factory.
    TotemFactory factory;
    BotTeamGenerator generator{source, factory};
    Grid a;
    Grid b;

    // The cell is dereferenced without a check, so these helpers may only be used on places the
    // test has filled.
    CombaterInAreaData& A(int col, int row) { return *a[col][row]; }
    CombaterInAreaData& B(int col, int row) { return *b[col][row]; }
    int HpA(int col, int row) { return A(col, row).LifeCombat->Hp; }
    int HpB(int col, int row) { return B(col, row).LifeCombat->Hp; }
};

// One turn's shots, the turn limit set to 1 so the grids can be read afterwards.
TEST_F(BotSimulation, AShotTakesTheNearestLivingFrontThenBackRecord) {
    struct Case {
        const char* name;
        int attackerRow;
        // B's records: (col, row, hp); all with no defense and no damage.
        std::vector<std::array<int, 3>> targets;
        std::vector<std::array<int, 2>> totemsB;  // (col, row)
        std::array<int, 2> hit;                   // the record that loses 10 health
    };
    // In the tie case the attacker stands in row 2 with targets in rows 1, 3 and 4: rows 1 and 3
    // are both one step away, and row 1 is hit. In the last case the shooter in row 4 passes a
    // dead memon, then two totems, and reaches the front of row 0.
    const Case cases[] = {
        {"front before back in a row", 2, {{0, 2, 100}, {1, 2, 100}}, {}, {1, 2}},
        {"a dead front leaves the back of the row", 2, {{0, 2, 100}, {1, 2, 0}}, {}, {0, 2}},
        {"a totem in front is not a target", 2, {{0, 2, 100}}, {{1, 2}}, {0, 2}},
        {"the nearest row, the lower one on a tie", 2, {{0, 1, 100}, {0, 3, 100}, {0, 4, 100}}, {}, {0, 1}},
        {"from row 0 the rows are walked downwards", 0, {{1, 3, 100}, {0, 4, 100}}, {}, {1, 3}},
        {"rows of only totems and the dead are passed",
         4,
         {{0, 4, 0}, {1, 0, 100}},
         {{1, 3}, {0, 2}},
         {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a = {};
        b = {};
        a[0][c.attackerRow] = Memon(100, 0, 10);
        for (const auto& [col, row, hp] : c.targets) {
            b[col][row] = Memon(100, 0, 0);
            // Health is set after construction so that a 0 gives a killed memon that still
            // occupies its place, which is different from an empty cell.
            b[col][row]->LifeCombat->Hp = hp;
        }
        for (const auto& [col, row] : c.totemsB) b[col][row] = Totem(TotemType::Damage);
        // One turn at 10 damage leaves a survivor with 90 health on B's side, so the limit ends
        // the fight without a winner.
        EXPECT_EQ(generator.Simulate(a, b, 1), std::nullopt);
        // Every target is checked, not just the one hit, so a shot that also touched another
        // record would fail the case.
        for (const auto& [col, row, hp] : c.targets) {
            const bool isHit = col == c.hit[0] && row == c.hit[1];
            EXPECT_EQ(HpB(col, row), isHit ? hp - 10 : hp) << "B at " << col << "," << row;
        }
    }
}

TEST_F(BotSimulation, DamageTakesDefenseFirstAndHealthNeverGoesBelowZero) {
    struct Case {
        int defense, hp, damage;
        int defenseAfter, hpAfter;
    };
    // Only what the defense can't absorb reaches health. With 20 defense, 30 damage leaves 10 over
    // and health drops from 100 to 90; with 50 defense, 20 remains and health is untouched. The
    // last case has 395 left over against 10 health and must stop at 0.
    const Case cases[] = {
        {20, 100, 30, 0, 90}, {50, 100, 30, 20, 100}, {0, 100, 30, 0, 70}, {5, 10, 400, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.defense << "/" << c.hp << " hit by " << c.damage);
        a = {};
        b = {};
        a[0][0] = Memon(100, 0, c.damage);
        b[0][0] = Memon(c.hp, c.defense, 0);
        b[0][4] = Memon(100, 0, 0);  // keeps B alive when the first one dies
        generator.Simulate(a, b, 1);
        EXPECT_EQ(B(0, 0).LifeCombat->Defense, c.defenseAfter);
        EXPECT_EQ(HpB(0, 0), c.hpAfter);
    }
}

TEST_F(BotSimulation, ShotsGoInRowOrderAndTheKilledDoNotShootLater) {
    // Row 0: A's back shoots, then B's back, then A's front, then B's front.
    a[0][0] = Memon(100, 0, 5);
    a[1][0] = Memon(10, 0, 1000);
    b[0][0] = Memon(1000, 0, 1000);
    EXPECT_EQ(generator.Simulate(a, b, 1), std::nullopt);
    // B's back killed A's front before it could fire its 1000.
    EXPECT_EQ(HpA(1, 0), 0);
    // Only the 5 from A's back arrived; a shot from A's front would have taken the remaining
    // health to 0.
    EXPECT_EQ(HpB(0, 0), 995);
    // A's back is unharmed because B's single shot went to the front memon of the row.
    EXPECT_EQ(HpA(0, 0), 100);
}

TEST_F(BotSimulation, TheOutcomeOfAFight) {
    struct Case {
        const char* name;
        std::vector<std::array<int, 5>> recordsA;  // col, row, hp, defense, damage
        std::vector<std::array<int, 5>> recordsB;
        bool totemsOnly;
        // Three results are possible: true when the player wins, false when the bot wins, and no
        // value when the turn limit passes with both sides alive.
        std::optional<bool> playerWins;
    };
    // Two equal memons with 100 health and 10 damage each need ten shots. The player's tenth lands
    // before the bot's tenth, which decides the fight for the player.
    const Case cases[] = {
        {"the stronger player wins", {{0, 0, 300, 0, 50}}, {{0, 0, 100, 0, 10}}, false, true},
        {"the stronger bot wins", {{0, 0, 100, 0, 10}}, {{0, 0, 300, 0, 50}}, false, false},
        {"equal memons: the player shoots first", {{0, 0, 100, 0, 10}}, {{0, 0, 100, 0, 10}}, false, true},
        {"an empty player's team counts as a win", {}, {}, false, true},
        {"no living memon on either side counts as a win", {}, {}, true, true},
        {"nobody can hurt anybody: no winner at the limit",
         {{0, 0, 100, 0, 0}},
         {{1, 4, 100, 0, 0}},
         false,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a = {};
        b = {};
        for (const auto& [col, row, hp, def, dmg] : c.recordsA) a[col][row] = Memon(hp, def, dmg);
        for (const auto& [col, row, hp, def, dmg] : c.recordsB) b[col][row] = Memon(hp, def, dmg);
        // Adds places that are filled but can't fight: totems on both sides and a killed memon on
        // B's. They show that a side is judged by its living memons, not by its occupied cells.
        if (c.totemsOnly) {
            a[0][2] = Totem(TotemType::Health);
            b[1][2] = Totem(TotemType::Defense);
            b[0][1] = Memon(100, 0, 10);
            b[0][1]->LifeCombat->Hp = 0;  // a memon already killed
        }
        EXPECT_EQ(generator.Simulate(a, b), c.playerWins);
    }
}

// The totem restores 3 of 100 health per turn while a shot takes 1. Each later turn heals 99 back
// to the cap of 100 and the shot makes it 99 again, so the result is the same at either limit.
TEST_F(BotSimulation, HealingThatOutpacesTheDamageHasNoWinner) {
    for (int limit : {BotTeamGenerator::TurnLimit, 5000}) {
        a = {};
        b = {};
        a[0][0] = Memon(100, 0, 1);
        a[0][1] = Totem(TotemType::Health);
        b[0][0] = Memon(100, 0, 1);
        b[0][1] = Totem(TotemType::Health);
        EXPECT_EQ(generator.Simulate(a, b, limit), std::nullopt) << limit;
        EXPECT_EQ(HpA(0, 0), 99);
        EXPECT_EQ(HpB(0, 0), 99);
    }
    // A little more damage than healing ends it.
    a = {};
    b = {};
    a[0][0] = Memon(100, 0, 5);
    a[0][1] = Totem(TotemType::Health);
    b[0][0] = Memon(100, 0, 4);
    b[0][1] = Totem(TotemType::Health);
    EXPECT_EQ(generator.Simulate(a, b), true);
}

// The turn limit of 0 leaves only the first totem pass.
TEST_F(BotSimulation, TheFirstTotemPassBoostsTheThreeNeighboursOnce) {
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> totems;  // col, row, type
        std::array<int, 2> memon;
        int defense, damage;
    };
    // The totem types are given as numbers, 0 for defense and 1 for damage. A boost is not
    // stacked: several defense totems beside one memon still give 115, where a second 1.15 would
    // already bring it to about 132. Totems of different types each add their own boost.
    const Case cases[] = {
        {"defense above", {{0, 1, 0}}, {0, 2}, 115, 100},
        {"defense below", {{0, 3, 0}}, {0, 2}, 115, 100},
        {"defense beside, in the other column", {{1, 2, 0}}, {0, 2}, 115, 100},
        {"two rows away does nothing", {{0, 4, 0}}, {0, 2}, 100, 100},
        {"a diagonal does nothing", {{1, 1, 0}}, {0, 2}, 100, 100},
        {"row 0 reaches only row 1 below", {{0, 0, 0}}, {0, 1}, 115, 100},
        {"damage", {{0, 1, 1}}, {0, 2}, 100, 115},
        {"two defense totems act once", {{0, 1, 0}, {0, 3, 0}, {1, 2, 0}}, {0, 2}, 115, 100},
        {"a defense and a damage totem both act", {{0, 1, 0}, {0, 3, 1}}, {0, 2}, 115, 115},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a = {};
        b = {};
        a[c.memon[0]][c.memon[1]] = Memon(200, 100, 100);
        for (const auto& [col, row, type] : c.totems) a[col][row] = Totem(static_cast<TotemType>(type));
        b[0][0] = Memon(100, 0, 0);
        // With no turns there are no shots, so any difference from the starting values comes from
        // the totems alone.
        generator.Simulate(a, b, 0);
        const auto& memon = A(c.memon[0], c.memon[1]);
        // 100 x 1.15 in single precision is 115 (in double it would truncate to 114).
        EXPECT_EQ(memon.LifeCombat->Defense, c.defense);
        // The maximum rises together with the current defense, so a boosted memon doesn't start
        // above its own maximum.
        EXPECT_EQ(memon.LifeCombat->MaxDefense, c.defense);
        EXPECT_EQ(memon.Damage, c.damage);
        // Each side's totems act on their own side only.
        EXPECT_EQ(B(0, 0).LifeCombat->Defense, 0);
        EXPECT_EQ(B(0, 0).Damage, 0);
    }
}

TEST_F(BotSimulation, AHealthTotemHealsTheLivingBeforeTheFirstShotsAndOncePerLaterTurn) {
    // Builds the same position again for every turn count, because the previous run has already
    // healed and damaged the records in the grids.
    auto setUp = [&] {
        a = {};
        b = {};
        a[0][2] = Totem(TotemType::Health);
        a[0][1] = Memon(100, 0, 0);
        A(0, 1).LifeCombat->Hp = 90;
        a[0][3] = Memon(250, 0, 0);
        A(0, 3).LifeCombat->Hp = 200;
        a[1][2] = Memon(100, 0, 0);
        A(1, 2).LifeCombat->Hp = 0;  // killed: it must stay dead
        a[0][0] = Memon(100, 0, 1);  // out of the totem's reach; its shots keep the fight going
        b[0][0] = Memon(1000, 0, 0);
    };
    const int turns[] = {0, 1, 2, 5};
    // The first pass heals 90 to 93 and turn 1 adds nothing, so turn 2 gives 96. Five turns mean
    // four more heals, 93 + 12 = 105, which is cut to 100.
    const int healedSmall[] = {93, 93, 96, 100};     // 3 of 100, never above the maximum
    // The fraction is dropped at each heal: 7.5 counts as 7, so five turns give 200 + 7 x 5 = 235.
    const int healedLarge[] = {207, 207, 214, 235};  // trunc(0.03 x 250) = 7
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << turns[i] << " turns");
        setUp();
        // B starts with 1000 health and loses 1 per turn, so even five turns leave it alive and
        // the fight undecided.
        EXPECT_EQ(generator.Simulate(a, b, turns[i]), std::nullopt);
        EXPECT_EQ(HpA(0, 1), healedSmall[i]);
        EXPECT_EQ(HpA(0, 3), healedLarge[i]);
        EXPECT_EQ(HpA(1, 2), 0);
        EXPECT_TRUE(A(1, 2).LifeCombat->IsKilled());
        EXPECT_EQ(HpA(0, 0), 100);
    }
}

// ---- the generator

class BotGenerator : public ::testing::Test {
protected:
    TotemFactory factory;

    // Each call gets its own random source and generator, so the draws for one seed never run on
    // into the next call.
    BotTeamGenerator::Team Generate(uint64_t seed, const FakeTeam& team, bool needWin) {
        RandomGenerator source{seed};
        BotTeamGenerator generator{source, factory};
        return generator.Generate(team, needWin);
    }
    // Counts the tries of the generator by the log line written for each one. The search is
    // anchored at position 0, so the text has to start the line.
    static int Tries(const LogCapture& log) {
        int tries = 0;
        for (const auto& [level, line] : log.Lines())
            if (line.rfind("Number end iteration: ", 0) == 0) ++tries;
        return tries;
    }
};

// Each value is multiplied by a factor from 0.8 to 1.2 and cut to a whole number. Health 200 gives
// 160 to 240 and defense 170 gives 136 to 204. Damage 16 gives 12.8 to 19.2, which is stored as 12
// to 19.
TEST_F(BotGenerator, ABotMemonIsThePlayersWithinAFifthEitherWay) {
    FakeTeam team;
    team.Set(0, 0, Memon(200, 170, 16, 1));
    team.Set(1, 0, Memon(200, 170, 16, 10));
    std::set<int> numbersFrom1, numbersFrom10;
    int minHp = 1000, maxHp = 0, minDamage = 1000, maxDamage = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        const auto result = Generate(seed, team, true);
        ASSERT_EQ(result.size(), 10u);
        int memons = 0;
        for (const auto& entry : result) {
            if (!entry) continue;
            ++memons;
            const auto& life = *entry->LifeCombat;
            EXPECT_GE(life.Hp, 160);
            EXPECT_LE(life.Hp, 240);
            EXPECT_GE(life.Defense, 136);
            EXPECT_LE(life.Defense, 204);
            EXPECT_GE(entry->Damage, 12);
            EXPECT_LE(entry->Damage, 19);
            // Taken before the simulation: full values, no totem marks.
            EXPECT_EQ(life.MaxHp, life.Hp);
            EXPECT_EQ(life.MaxDefense, life.Defense);
            minHp = std::min(minHp, life.Hp);
            maxHp = std::max(maxHp, life.Hp);
            minDamage = std::min(minDamage, entry->Damage);
            maxDamage = std::max(maxDamage, entry->Damage);
        }
        EXPECT_EQ(memons, 2);
        // The team is a flat list with index 5 x column + row, so entry 5 is column 1, row 0.
        ASSERT_TRUE(result[5]);  // column 1 keeps its place
        numbersFrom10.insert(result[5]->NumberMemon);
        // The back memon may have been moved to any row of column 0, so the first filled entry
        // among the first five is taken.
        const auto& back = result[0]   ? result[0]
                           : result[1] ? result[1]
                           : result[2] ? result[2]
                           : result[3] ? result[3]
                                       : result[4];
        ASSERT_TRUE(back);
        numbersFrom1.insert(back->NumberMemon);
    }
    // A bot's number is the player's moved by -1 to +4. From 1 that would be 0 to 5, and the 0 is
    // raised to 1; from 10 it gives the full 9 to 14.
    EXPECT_EQ(numbersFrom1, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(numbersFrom10, (std::set<int>{9, 10, 11, 12, 13, 14}));
    // The draws reach near both ends.
    EXPECT_LE(minHp, 163);
    EXPECT_GE(maxHp, 237);
    // Because of the cut, damage 12 needs a factor below 0.8125 and 19 needs at least 1.1875, so
    // seeing both shows that the draws spread widely.
    EXPECT_EQ(minDamage, 12);
    EXPECT_EQ(maxDamage, 19);
}

TEST_F(BotGenerator, TheBotKeepsColumnOneAndShufflesOnlyColumnZero) {
    FakeTeam team;
    // Numbers mark the player's places: 100 x place, so a bot record's origin can be read back.
    for (int row : {0, 2, 3}) team.Set(0, row, Memon(100, 0, 10, 100 * row + 100));
    for (int row : {1, 4}) team.Set(1, row, Memon(100, 0, 10, 100 * (row + 5) + 100));
    std::set<std::pair<int, int>> seenInColumn0;  // (origin row, new row)
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        const auto result = Generate(seed, team, seed % 2 == 0);
        ASSERT_EQ(result.size(), 10u);
        int inColumn0 = 0;
        for (int row = 0; row < 5; ++row) {
            if (const auto& entry = result[row]) {
                ++inColumn0;
                // For example, place 2 has number 300 and its bot copy 299 to 304. Adding 1 gives
                // 300 to 305, dividing by 100 gives 3, and taking 1 away returns place 2.
                const int origin = (entry->NumberMemon + 1) / 100 - 1;  // undoes -1..+4
                ASSERT_TRUE(origin == 0 || origin == 2 || origin == 3) << entry->NumberMemon;
                seenInColumn0.insert({origin, row});
            }
            const auto& front = result[5 + row];
            ASSERT_EQ(front.has_value(), row == 1 || row == 4) << "column 1 row " << row;
            if (front) {
                EXPECT_EQ((front->NumberMemon + 1) / 100 - 1, row + 5);
            }
        }
        EXPECT_EQ(inColumn0, 3);
    }
    // Each of column 0's records turns up in every row of it over the seeds.
    EXPECT_EQ(seenInColumn0.size(), 15u);
}

TEST_F(BotGenerator, EveryBotTotemGetsANewKindAndAMark) {
    FakeTeam team;
    team.Set(0, 2, Memon(100, 0, 10));
    team.Set(1, 2, Totem(TotemType::Defense));
    std::set<int> kinds;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        const auto result = Generate(seed, team, true);
        // The player's totem stands in column 1, row 2, which is entry 5 + 2 = 7. Its place is
        // kept while its kind is drawn anew, so the seeds together must produce all three kinds.
        ASSERT_TRUE(result[7]);
        const auto& totem = *result[7];
        EXPECT_TRUE(totem.IsTotem());
        EXPECT_TRUE(totem.MetaRandomizeMaybeTotem);
        EXPECT_GE(totem.NumberMemon, 1);
        EXPECT_LE(totem.NumberMemon, 6);
        EXPECT_GE(totem.LifeCombat->Hp, 96);
        EXPECT_LE(totem.LifeCombat->Hp, 144);
        EXPECT_GE(totem.Damage, 9);
        EXPECT_LE(totem.Damage, 14);
        kinds.insert(static_cast<int>(totem.TotemType));
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

// The returned team, fought again against the player's, gives the outcome that was asked for.
TEST_F(BotGenerator, TheFirstTryWithTheWantedOutcomeIsReturned) {
    FakeTeam team;
    team.Set(0, 0, Memon(120, 40, 20));
    team.Set(0, 3, Memon(140, 20, 25));
    team.Set(1, 1, Memon(100, 60, 18));
    team.Set(1, 2, Totem(TotemType::Health));
    team.Set(1, 4, Memon(90, 30, 30));
    TotemFactory factoryForCheck;
    RandomGenerator unused{1};
    // A separate generator used only for its simulation. That draws nothing at random, so the seed
    // of its source has no effect on the verdict.
    BotTeamGenerator referee{unused, factoryForCheck};
    int matched = 0, firstTry = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        for (bool needWin : {true, false}) {
            // A new capture for every call keeps the lines of earlier calls out of the count of
            // tries.
            LogCapture log;
            const auto result = Generate(seed, team, needWin);
            const int tries = Tries(log);
            ASSERT_GE(tries, 1);
            ASSERT_LE(tries, BotTeamGenerator::MaxTries);
            Grid a, b;
            for (int col = 0; col < 2; ++col)
                for (int row = 0; row < 5; ++row) {
                    // The fight changes the records it is given, so clones are used to keep the
                    // player's team intact for the following seeds.
                    if (auto data = team.At(col, row).GetCombaterInAreaData()) a[col][row] = data->Clone();
                    if (const auto& entry = result[5 * col + row]) b[col][row] = entry->Clone();
                }
            const auto playerWins = referee.Simulate(a, b);
            // A run that used all its tries may have ended with a team that missed the wanted
            // outcome, so its result is not judged. A run that stopped earlier can only have
            // stopped on a match.
            if (tries < BotTeamGenerator::MaxTries) {
                EXPECT_EQ(playerWins, needWin) << "seed " << seed;
                ++matched;
            }
            if (tries == 1) ++firstTry;
        }
    }
    // Both outcomes are common with a copy this close to the player's team.
    EXPECT_GT(matched, 100);
    // 60 seeds with two outcomes make 120 runs, so at least one of them must have needed another
    // try.
    EXPECT_LT(firstTry, 120);
}

TEST_F(BotGenerator, WithoutTheWantedOutcomeTheTwentiethTeamIsUsed) {
    // Nobody can hurt anybody: every try stops at the turn limit without a winner.
    FakeTeam team;
    team.Set(0, 1, Memon(100, 10, 0, 1));
    team.At(0, 1).NumberStepPerRead = 100;  // try i reads number 1 + 100 i
    team.Set(1, 3, Memon(100, 10, 0, 1));
    // A fight without a winner satisfies neither request, so both values have to run through all
    // the tries.
    for (bool needWin : {true, false}) {
        SCOPED_TRACE(needWin);
        // The number read depends on how many reads came before, so the count starts again for
        // each run; otherwise the second run would read higher numbers.
        team.At(0, 1).Reads = 0;
        LogCapture log;
        const auto result = Generate(3, team, needWin);
        EXPECT_EQ(Tries(log), BotTeamGenerator::MaxTries);
        // Tries are numbered from 0, so the twentieth writes 19 and a line with 20 would mean one
        // try too many.
        EXPECT_TRUE(log.Contains("Number end iteration: 19"));
        EXPECT_FALSE(log.Contains("Number end iteration: 20"));
        ASSERT_EQ(result.size(), 10u);
        int found = 0;
        // The shuffle may have put the single memon of column 0 in any row, so all five are
        // searched.
        for (int row = 0; row < 5; ++row)
            if (result[row]) {
                ++found;
                // The 20th read gives 1901; the bot's number is that -1 to +4.
                EXPECT_GE(result[row]->NumberMemon, 1900);
                EXPECT_LE(result[row]->NumberMemon, 1905);
            }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(BotGenerator, AnEmptyTeamGivesTenAbsentEntriesAtTheFirstTry) {
    FakeTeam team;
    LogCapture log;
    const auto result = Generate(1, team, true);
    EXPECT_EQ(result.size(), 10u);
    for (const auto& entry : result) EXPECT_FALSE(entry);
    // An empty player's team counts as a win for the player, so the request is met at once and
    // nothing is retried.
    EXPECT_EQ(Tries(log), 1);
}

TEST_F(BotGenerator, RandomizingAMemonRaisesNumbersBelowOneToOne) {
    RandomGenerator source{11};
    BotTeamGenerator generator{source, factory};
    std::set<int> numbers;
    for (int i = 0; i < 300; ++i) {
        auto record = Memon(50, 50, 5, 0);
        // The record is changed in place and returned by reference, which the address comparison
        // below confirms.
        auto& same = generator.RandomizeInAreaData(record);
        EXPECT_EQ(&same, &record);
        numbers.insert(record.NumberMemon);
    }
    // Starting from 0, the shifts -1 to +4 give -1 to 4; both -1 and 0 become 1, which leaves four
    // different numbers.
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(BotGenerator, TheFactorCoversBothEndsAndNothingBeyond) {
    RandomGenerator source{5};
    BotTeamGenerator generator{source, factory};
    // Both start values lie outside the allowed range on the far side, so the very first draw
    // replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const float u = generator.DrawFactor();
        ASSERT_GE(u, 0.8f);
        ASSERT_LE(u, 1.2f);
        low = std::min(low, u);
        high = std::max(high, u);
    }
    // The margin is 0.0001 of a range 0.4 wide. With evenly spread draws about 50 of the 200000
    // fall this close to each end, so missing one would point to a narrower range.
    EXPECT_LT(low, 0.8001f);
    EXPECT_GT(high, 1.1999f);
}

}  // namespace
}  // namespace nk
