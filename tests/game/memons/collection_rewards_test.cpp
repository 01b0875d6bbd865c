/*
 * Checks what the collection hands out for wins and packs, and how it keeps its stored memons and
 * combat team in order. The tests set a starting point through the save or the service, call the
 * service, and compare its lists and events with the stored record. Reading matters here:
 * GetHasMemoms repairs old records and GetCombatTeam prunes merged members, and both write the
 * result back. A check of the state before such a read must therefore look at Stored() first.
 */
#include <gtest/gtest.h>

#include "collection_support.h"

namespace nk {
namespace {

using CollectionRewards = CollectionTest;

TEST_F(CollectionRewards, ANightWinGivesTwoMemonsOrFourWhenItStartsTheBottleTutorial) {
    // Four memons need all three conditions: level 2, a fight already started and tutorial step 0.
    // Each other row breaks one of them or more.
    struct Case {
        const char* name;
        int playerLevel, fightsStarted, tutorialStep;
        int expectedCount, expectedStep;
    } cases[] = {
        {"level 1", 1, 1, 0, 2, 0},
        {"level 2, no fight yet", 2, 0, 0, 2, 0},
        {"level 2, one fight", 2, 1, 0, 4, 1},
        {"tutorial already started", 3, 5, 1, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each starts from fresh data; the fields are set
        // afterwards, or this would wipe them.
        save->UserData() = UserData{};
        save->UserData().StatsUserData.CurrentLevelUser = c.playerLevel;
        Stored().CountGameCombatStart = c.fightsStarted;
        Stored().CurrentStepTutorialMergeBottle = c.tutorialStep;
        EXPECT_EQ(memons->CollectWinLevelMemon(7), c.expectedCount);
        const auto owned = memons->GetHasMemoms();
        ASSERT_EQ(static_cast<int>(owned.size()), c.expectedCount);
        for (const MemonData& memon : owned) {
            EXPECT_EQ(memon.Number, 7);
            EXPECT_EQ(memon.NumberTier, 1);
            EXPECT_EQ(memon.GetCombatMemonData(), memons->CalculateCombatMemonData(1, 7));
        }
        EXPECT_EQ(Stored().CurrentStepTutorialMergeBottle, c.expectedStep);
        // Follows the tutorial step, not the number just given: the last case gives two memons and
        // still expects true.
        EXPECT_EQ(memons->IsFirstTime4Memons(), c.expectedStep == 1);
        EXPECT_TRUE(memons->HasNewMemon());
    }
    // The next win after the tutorial's start gives two again.
    EXPECT_EQ(memons->CollectWinLevelMemon(8), 2);
}

TEST_F(CollectionRewards, APackAddsNineMemonsOfItsTierWithTierFiveValuesAndSavesOnce) {
    std::vector<MemonData> raised;
    auto subscription = memons->CreatedMemon.Subscribe([&](const MemonData& m) { raised.push_back(m); });
    const int savesBefore = Saves();
    memons->CollectExtraMemons(TypeExtraMemon::AnimePumpkin2);
    // Taken as a difference, so earlier saves do not count; nine memons must cost one save, not
    // nine.
    EXPECT_EQ(Saves() - savesBefore, 1);
    const auto owned = memons->GetHasMemoms();
    ASSERT_EQ(owned.size(), 9u);
    for (int n = 1; n <= 9; ++n) {
        const MemonData& memon = owned[n - 1];
        EXPECT_EQ(memon.Number, n);
        EXPECT_EQ(memon.NumberTier, 101);
        // Number 1 has 500, 500 and 50, and each further number adds 12, 10 and 1, so number 9 has
        // 596, 580 and 58.
        EXPECT_EQ(memon.GetCombatMemonData(), (CombatMemonData{500 + 12 * (n - 1), 500 + 10 * (n - 1), 50 + n - 1}));
    }
    EXPECT_EQ(raised, owned);  // one event per stored memon, each the stored record
    EXPECT_TRUE(memons->HasNewMemon());
    memons->ForgetNewMemons();
    EXPECT_FALSE(memons->HasNewMemon());
}

TEST_F(CollectionRewards, OldRecordsAreRepairedWhenListed) {
    // Built without a guid and without combat values, as an old save would hold them; listing must
    // fill in both.
    MemonData oldPack(MemonData::NoGuid{});
    oldPack.Number = 2;
    oldPack.NumberTier = 101;
    MemonData oldTier1(MemonData::NoGuid{});
    oldTier1.Number = 4;
    Stored().HasMemons = {oldPack, oldTier1};
    const auto owned = memons->GetHasMemoms();
    ASSERT_EQ(owned.size(), 2u);
    // The same pack number bought new gets 512, 510 and 51 below, so a repair must not use the
    // values of a purchase.
    EXPECT_EQ(owned[0].GetCombatMemonData(), (CombatMemonData{312, 310, 31}));  // tier 3's values
    EXPECT_EQ(owned[1].GetCombatMemonData(), memons->CalculateCombatMemonData(1, 4));
    EXPECT_FALSE(owned[0].Guid.empty());
    EXPECT_NE(owned[0].Guid, owned[1].Guid);
    // The repair has to reach the stored record, or the guids could differ at the next listing.
    EXPECT_EQ(Stored().HasMemons, owned);
    // A newly bought pack memon number 2 has tier 5's values.
    memons->CollectExtraMemons(TypeExtraMemon::AnimePumpkin2);
    // Index 3 because the two old records come first and pack number 1 is at index 2.
    EXPECT_EQ(memons->GetHasMemoms()[3].GetCombatMemonData(), (CombatMemonData{512, 510, 51}));
}

TEST_F(CollectionRewards, PackMemonsDoNotCountAsMoreThanOne) {
    memons->CollectMemonJustOne(3);
    memons->CollectExtraMemons(TypeExtraMemon::AnimePumpkin1);
    // One ordinary memon and nine from the pack. Ten are owned, yet only the second ordinary one
    // turns the answer to true.
    EXPECT_EQ(memons->GetHasMemoms().size(), 10u);
    EXPECT_FALSE(memons->CountMemonsMoreOne());
    memons->CollectMemonJustOne(4);
    EXPECT_TRUE(memons->CountMemonsMoreOne());
}

TEST_F(CollectionRewards, TheCombatTeamDropsMergedMembersAndKeepsItsLimit) {
    SetCompletedNights(0);
    for (int level = 1; level <= 4; ++level) WinNight(level);
    const auto owned = memons->GetHasMemoms();  // eight memons
    std::vector<MemonData> added;
    auto onAdd = memons->TeamCombatMemonAdded.Subscribe([&](const MemonData& m) { added.push_back(m); });
    // All eight are offered; the three beyond the limit are turned down and raise no event.
    for (const MemonData& memon : owned) memons->TryAddMemonTeamCombat(memon);
    EXPECT_EQ(memons->GetCombatTeam().size(), 5u);  // the limit at 0 nights
    EXPECT_EQ(added.size(), 5u);
    EXPECT_TRUE(memons->CheckSizeCombatTeam());
    EXPECT_TRUE(memons->CheckCountMemonForCombat());

    ASSERT_TRUE(memons->CreateBottle(owned[0], owned[1]));
    // Must be read before GetCombatTeam, which drops the two merged members and stores the
    // remaining 5 - 2 = 3.
    EXPECT_EQ(Stored().CombatTeam.size(), 5u);  // pruned only when read
    const auto team = memons->GetCombatTeam();
    EXPECT_EQ(team.size(), 3u);
    EXPECT_FALSE(HasGuid(team, owned[0].Guid));
    EXPECT_EQ(Stored().CombatTeam, team);
    // True only for a full team, so the pruning has opened places again.
    EXPECT_FALSE(memons->CheckSizeCombatTeam());
    EXPECT_FALSE(memons->MemonIsInTeamCombat(owned[1]));
    EXPECT_TRUE(memons->MemonIsInTeamCombat(owned[2]));

    std::vector<MemonData> removed;
    auto onRemove = memons->TeamCombatMemonRemoved.Subscribe([&](const MemonData& m) { removed.push_back(m); });
    EXPECT_TRUE(memons->RemoveMemonTeamCombat(owned[2]));
    EXPECT_FALSE(memons->MemonIsInTeamCombat(owned[2]));
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].Guid, owned[2].Guid);
}

}  // namespace
}  // namespace nk
