#include <gtest/gtest.h>

#include "collection_support.h"

namespace nk {
namespace {

// What the collection does with inputs that are not stored now, given twice, or kept past a change.
using CollectionSound = CollectionTest;

TEST_F(CollectionSound, ASecondTapOnTheSameMergeOrOpeningDoesNothing) {
    auto pair = WinNight(1);
    WinNight(1);
    ASSERT_TRUE(memons->CreateBottle(pair[0], pair[1]));
    EXPECT_FALSE(memons->CreateBottle(pair[0], pair[1]));
    EXPECT_EQ(memons->GetHasBottles().size(), 1u);
    EXPECT_EQ(memons->GetHasMemoms().size(), 2u);

    const BottleData bottle = memons->GetHasBottles()[0];
    AdvanceClock(kWaitTier1);
    ASSERT_TRUE(memons->TryOpenBottle(bottle));
    EXPECT_FALSE(memons->TryOpenBottle(bottle));
    EXPECT_FALSE(memons->NowOpenBottle(bottle));
    EXPECT_FALSE(memons->ReduceWaitingTimeOpen(bottle));
    EXPECT_EQ(memons->GetHasMemoms().size(), 3u);
    EXPECT_EQ(Stored().LastNumberMemoms[0], 16);

    // Open-now charged once.
    auto rest = memons->GetHasMemoms();
    ASSERT_TRUE(memons->CreateBottle(rest[0], rest[1]));
    const BottleData second = memons->GetHasBottles()[0];
    stats->IncCountRubies(100);
    ASSERT_TRUE(memons->NowOpenBottle(second));
    EXPECT_FALSE(memons->NowOpenBottle(second));
    EXPECT_EQ(stats->CountRubies(), 100 - kPriceTier1);
}

TEST_F(CollectionSound, OneRecordGivenTwiceOrARecordNotStoredChangesNothing) {
    auto pair = WinNight(1);
    MemonData stranger = pair[0];
    stranger.GenerateGuid();  // equal in every value but not stored
    MemonData noGuid = pair[0];
    noGuid.Guid.clear();
    const MemonUserData before = Stored();
    const int savesBefore = Saves();
    int bottlesRaised = 0;
    auto subscription = memons->CreatedBottle.Subscribe([&](const BottleData&) { ++bottlesRaised; });

    EXPECT_FALSE(memons->CreateBottle(pair[0], pair[0]));
    EXPECT_FALSE(memons->CreateBottle(pair[0], stranger));
    EXPECT_FALSE(memons->CreateBottle(noGuid, pair[1]));
    EXPECT_FALSE(memons->TryAddMemonTeamCombat(stranger));
    EXPECT_FALSE(memons->AddMemonTeamCombat(stranger));
    EXPECT_FALSE(memons->RemoveMemonTeamCombat(pair[0]));  // not in the team
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Saves(), savesBefore);
    EXPECT_EQ(bottlesRaised, 0);

    memons->TestCreateOnlyBottle();
    const BottleData bottle = memons->GetHasBottles()[0];
    BottleData unknown = bottle;
    unknown.Id = 0;
    EXPECT_FALSE(memons->CreateBottleMerge(bottle, bottle));
    EXPECT_FALSE(memons->CreateBottleMerge(bottle, unknown));
    EXPECT_EQ(memons->GetHasBottles().size(), 1u);

    // A member is added once.
    EXPECT_TRUE(memons->TryAddMemonTeamCombat(pair[0]));
    EXPECT_FALSE(memons->TryAddMemonTeamCombat(pair[0]));
    EXPECT_EQ(memons->GetCombatTeam().size(), 1u);
}

TEST_F(CollectionSound, MergesNeverMakeABottleBeyondTheBottleTiers) {
    memons->CollectExtraMemons(TypeExtraMemon::AnimePumpkin1);
    auto pack = memons->GetHasMemoms();
    EXPECT_FALSE(memons->CreateBottle(pack[0], pack[1]));
    EXPECT_EQ(memons->GetHasMemoms().size(), 9u);
    EXPECT_TRUE(memons->GetHasBottles().empty());
}

TEST_F(CollectionSound, CreatedMemonCarriesEachStoredCopyNeverTheTemplate) {
    save->UserData().StatsUserData.CurrentLevelUser = 2;
    Stored().CountGameCombatStart = 1;
    std::vector<MemonData> raised;
    auto subscription = memons->CreatedMemon.Subscribe([&](const MemonData& m) { raised.push_back(m); });

    ASSERT_EQ(memons->CollectWinLevelMemon(2), 4);
    memons->CollectMemonJustOne(5);
    MemonData offered;
    offered.Number = 6;
    offered.SetCombatData(memons->CalculateCombatMemonData(1, 6));
    memons->CollectMemon(offered);
    memons->CollectMemon(offered);  // the same offer twice: two records, two Guids
    EXPECT_EQ(raised, memons->GetHasMemoms());
    ASSERT_EQ(raised.size(), 7u);
    EXPECT_EQ(raised[5].Guid, offered.Guid);
    EXPECT_NE(raised[6].Guid, offered.Guid);

    memons->TestCreateOnlyBottle();
    AdvanceClock(kWaitTier1 + 1);
    raised.clear();
    ASSERT_TRUE(memons->TryOpenBottle(memons->GetHasBottles()[0]));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], memons->GetHasMemoms().back());
}

TEST_F(CollectionSound, AListenerThatChangesTheCollectionLeavesEveryRecordIntact) {
    // Each new memon makes a listener collect another: the stored list grows (and moves) while
    // the event is still being raised with the first record.
    std::vector<std::string> seen;
    bool reentered = false;
    auto subscription = memons->CreatedMemon.Subscribe([&](const MemonData& m) {
        if (!reentered) {
            reentered = true;
            for (int i = 0; i < 40; ++i) memons->CollectMemonJustOne(1);
        }
        seen.push_back(m.Guid);
    });
    memons->CollectMemonJustOne(9);
    const auto owned = memons->GetHasMemoms();
    ASSERT_EQ(owned.size(), 41u);
    EXPECT_EQ(seen.back(), owned[0].Guid);  // the first record, read after the list moved
    EXPECT_EQ(owned[0].Number, 9);
}

TEST_F(CollectionSound, ListsAreCopiesAndCopiesFromBeforeAReloadMatchNothing) {
    auto pair = WinNight(1);
    memons->TestCreateOnlyBottle();
    auto list = memons->GetHasMemoms();
    list[0].Number = 99;
    list.clear();
    EXPECT_EQ(memons->GetHasMemoms().size(), 2u);
    EXPECT_EQ(memons->GetHasMemoms()[0].Number, 1);

    const BottleData before = memons->GetHasBottles()[0];
    save->Load();
    AdvanceClock(kWaitTier1 + 1);
    // The reloaded bottle is the same record, but the old copy's id is gone with the old tree.
    EXPECT_FALSE(memons->TryOpenBottle(before));
    const BottleData reloaded = memons->GetHasBottles()[0];
    EXPECT_EQ(reloaded, before);
    EXPECT_NE(reloaded.Id, before.Id);
    EXPECT_TRUE(memons->TryOpenBottle(reloaded));
    // Memons keep their Guids in the file, so copies from before still name them.
    EXPECT_TRUE(memons->CreateBottle(pair[0], pair[1]));
}

}  // namespace
}  // namespace nk
