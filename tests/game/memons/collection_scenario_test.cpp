/*
 * Plays one collection through won nights, a merge, an opening, a pack and a team change, then
 * reloads the save and compares it with a copy taken before.
 */
#include <gtest/gtest.h>

#include "collection_support.h"

namespace nk {
namespace {

using CollectionScenario = CollectionTest;

TEST_F(CollectionScenario, RewardsAMergeAnOpeningAndAPackSurviveAReloadFromTheFile) {
    WinNight(1);
    WinNight(2);
    auto owned = memons->GetHasMemoms();
    ASSERT_TRUE(memons->CreateBottle(owned[0], owned[1]));
    ASSERT_TRUE(memons->TryAddMemonTeamCombat(owned[2]));
    // 901 seconds is just over half of the 1800-second wait; that is enough because the first
    // bottle ever is back-dated.
    AdvanceClock(kWaitTier1 / 2 + 1);
    ASSERT_TRUE(memons->TryOpenBottle(memons->GetHasBottles()[0]));
    memons->CollectExtraMemons(TypeExtraMemon::AnimePumpkin3);
    ASSERT_TRUE(memons->CreateBottle(owned[2], owned[3]));  // a team member goes into a bottle
    const MemonUserData expected = Stored();

    // Emptying the live data first means the values compared below can only come from the load.
    save->UserData() = UserData{};
    save->Load();
    EXPECT_EQ(save->LastLoad(), LoadSaveService::LoadOutcome::Loaded);
    EXPECT_EQ(Stored(), expected);
    const auto reloaded = memons->GetHasMemoms();
    // Four memons less two merges of two, plus one from the bottle and nine from the pack.
    ASSERT_EQ(reloaded.size(), 1u + 9u);
    EXPECT_EQ(reloaded[0].Number, 16);
    EXPECT_EQ(reloaded[1].NumberTier, 102);
    ASSERT_EQ(memons->GetHasBottles().size(), 1u);
    EXPECT_EQ(memons->GetHasBottles()[0].CombatMemonData, (CombatMemonData{190, 176, 17}));
    EXPECT_TRUE(memons->GetCombatTeam().empty());
    EXPECT_TRUE(memons->IsFirstBottleOpened());
    EXPECT_TRUE(memons->ShownTutorial());
    EXPECT_TRUE(memons->HasNewMemon());
    EXPECT_EQ(Stored().LastNumberMemoms, (std::vector<int>{16, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace nk
