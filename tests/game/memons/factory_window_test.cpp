/*
 * Plays the factory window by taps and drags and checks the cards, dialogs and saved state that
 * result. The first tests cover a bottle's countdown, the hand on an unopened bottle and the first
 * memon merge. The FactoryBottleTutorial tests start from a saved tutorial step and follow it
 * through two memon merges and one bottle merge, or break it off. Saved state is prepared before
 * Open(), because the blocked cards and the hand are already settled when the window comes up.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "factory_support.h"

namespace nk {
namespace {

using FactoryWindow = FactoryTest;

// Walks one bottle through 2, 1, 0 and -1 seconds left. At 0 the card already shows its open
// button, yet the bottle opens only a second later.
TEST_F(FactoryWindow, ABottleCountsDownRefusesTheTapAtZeroAndOpensASecondLater) {
    Stored().FirstBottleCreated = true;
    Stored().FirstBottleOpened = true;
    // Created two seconds short of the full tier 1 wait ago, so exactly 2 seconds are left.
    AddBottle(1, Now() - kWaitTier1 + 2);
    ASSERT_NE(Open(), nullptr);
    BottleMemon* card = Window()->BottleCards().at(0);
    // Turns false once the card is destroyed, so the raw pointer is used only while this still
    // holds.
    Ref<BottleMemon> alive(card);
    EXPECT_EQ(TextOf(*card, "WaitingTimeText"), "00:00:02");
    EXPECT_FALSE(card->IsAvailableOpen());

    AdvanceClock(1);
    Advance(1.0);
    EXPECT_EQ(TextOf(*card, "WaitingTimeText"), "00:00:01");
    // a tap while it waits opens the bottle dialog, not the bottle
    Tap(*card);
    Advance(0.3);
    auto* dialog = Shown<BottleMemonWindow>();
    ASSERT_NE(dialog, nullptr);
    // The dialog has to be gone before the tap at zero, or the later check that no
    // BottleMemonWindow is shown would find this one.
    FactoryDialog::Close(*dialog);
    Advance(0.3);

    AdvanceClock(1);  // 0 s left: openable, but the bottle is not ready yet
    Advance(1.0);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(card->IsAvailableOpen());
    EXPECT_FALSE(card->_waitingGroup->ActiveSelf());
    EXPECT_TRUE(card->_buttonOpen->ActiveSelf());
    // This tap must do nothing at all: the card stays, the bottle stays stored and no dialog comes
    // up.
    Tap(*card);
    Advance(0.1);
    EXPECT_TRUE(alive) << "the card went at 0 s left";
    EXPECT_EQ(memons->GetHasBottles().size(), 1u);
    EXPECT_EQ(Shown<BottleMemonWindow>(), nullptr);

    // The clock has now moved 3 seconds against the 2 that were left, so the same tap opens the
    // bottle and the card is destroyed.
    AdvanceClock(1);
    Tap(*card);
    Advance(0.1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(memons->GetHasBottles().empty());
    ASSERT_EQ(Window()->MemonCards().size(), 1u) << "the new memon's card comes through the event";
}

TEST_F(FactoryWindow, BeforeTheFirstOpeningOnlyOneBottleCarriesTheHand) {
    AddMemon("a", 1, Now() - 10);
    Stored().ShownTutorial = true;
    // FirstBottleOpened is left unset here, and that is the state in which a bottle carries the
    // hand.
    Stored().FirstBottleCreated = true;
    AddBottle(1, Now() - 300);
    AddBottle(1, Now() - 200);
    AddBottle(2, Now() - 100);
    ASSERT_NE(Open(), nullptr);
    // This hand is found by its path under a bottle card, so Hands(), which counts
    // MemonTutorialHand components, is not used for it. A hand about to be destroyed is left out.
    auto hands = [this] {
        int count = 0;
        for (BottleMemon* card : Window()->BottleCards())
            if (Transform* hand = card->transform().Find(MemonFactoryWindow::BottleHandPath))
                count += !hand->GetGameObject().IsDestroyPending();
        return count;
    };
    EXPECT_EQ(hands(), 1);
    GameObject* hand = Window()->CurrentHandTutorialBottle();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->transform().Parent(), &Window()->BottleCards().at(0)->transform());

    // the hand's card merged away: the bottle it made carries the next one
    auto cards = Window()->BottleCards();
    Drag(*cards[0], *cards[1]);
    auto* merge = Shown<BottleMergeWindow>();
    ASSERT_NE(merge, nullptr);
    Tap(ButtonOf(*merge, "ButtonMerge"));
    Advance(0.3);
    // Three bottles less the two merged plus the new one make two. The new card is the last in the
    // list, which is why the hand is looked for under back().
    ASSERT_EQ(Window()->BottleCards().size(), 2u);
    EXPECT_EQ(hands(), 1);
    ASSERT_NE(Window()->CurrentHandTutorialBottle(), nullptr);
    EXPECT_EQ(Window()->CurrentHandTutorialBottle()->transform().Parent(),
              &Window()->BottleCards().back()->transform());
}

// The pair is the two oldest memons of the same tier. "t2" is older than "mid" but of tier 2, so
// it is passed over, and "new" stays blocked because the pair is already complete.
TEST_F(FactoryWindow, TheMemonTutorialFreesTwoCardsAndTheFirstMergeShowsHalfTheWaitWithTheHand) {
    AddMemon("old", 1, Now() - 300);
    AddMemon("t2", 2, Now() - 250);
    AddMemon("mid", 1, Now() - 200);
    AddMemon("new", 1, Now() - 100);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Unblocked(), (std::vector<std::string>{"old", "mid"}));
    ASSERT_EQ(Hands(), 1);
    MemonTutorialHand* hand = Window()->TutorialHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->transform().Parent(), &Card("mid").transform());
    EXPECT_EQ(hand->To(), Card("old").gameObject().GetComponent<RectTransform>());

    // a blocked card ignores the drag
    Drag(Card("new"), Card("old"));
    EXPECT_EQ(Shown<MemonMergeWindow>(), nullptr);

    Drag(Card("mid"), Card("old"));
    auto* merge = Shown<MemonMergeWindow>();
    ASSERT_NE(merge, nullptr);
    // Half of the 30 minutes that the plain tier 1 merge shows at the end of this test.
    EXPECT_EQ(TextOf(*merge, "TextTime"), "00:15:00");
    EXPECT_TRUE(merge->_tutorialHand->ActiveSelf());
    Tap(ButtonOf(*merge, "ButtonMerge"));
    Advance(0.3);
    EXPECT_EQ(Hands(), 0);
    // "t2", "new" and the bottle made by the merge.
    EXPECT_EQ(Unblocked().size(), 3u) << "every card is free once the hand is gone";

    // the next merge waits the whole time, without the hand
    AddMemon("more", 1, Now());
    // AddMemon fills only the store, so the window is told to make the card. Without this
    // Card("more") would throw.
    Window()->CreateMemonDisplay(Stored().HasMemons.back());
    Drag(Card("more"), Card("new"));
    merge = Shown<MemonMergeWindow>();
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(TextOf(*merge, "TextTime"), "00:30:00");
    EXPECT_FALSE(merge->_tutorialHand->ActiveSelf());
}

// Saved state at step 1: five tier 1 memons and one bottle. The numbers in the names count back
// from the newest, so m1 to m4 are the two pairs the tutorial uses, and "oldest" has to stay out
// of it.
class FactoryBottleTutorial : public FactoryTest {
protected:
    FactoryBottleTutorial() {
        Stored().ShownTutorial = true;
        Stored().FirstBottleCreated = true;
        Stored().CurrentStepTutorialMergeBottle = 1;
        AddMemon("oldest", 1, Now() - 500);
        AddMemon("m4", 1, Now() - 400);
        AddMemon("m3", 1, Now() - 300);
        AddMemon("m2", 1, Now() - 200);
        AddMemon("m1", 1, Now() - 100);
        AddBottle(1, Now() - 50);  // an older bottle: not one of the tutorial's
    }
    // Confirms the memon merge dialog that a Drag has just raised. Bottle merges use another
    // dialog and are confirmed in the test itself.
    void MergeShown() {
        auto* merge = Shown<MemonMergeWindow>();
        ASSERT_NE(merge, nullptr);
        Tap(ButtonOf(*merge, "ButtonMerge"));
        Advance(0.3);
    }
};

// The saved step goes from 1 to 2 and 3 as the memon pairs m2 with m1 and m4 with m3 are merged.
// The bottle merge that follows leaves it at 3.
TEST_F(FactoryBottleTutorial, RunsItsStepsAsSavedNewestMemonsFirstThenTheNewBottles) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Unblocked(), (std::vector<std::string>{"m2", "m1"}));
    EXPECT_EQ(Window()->TutorialHand()->transform().Parent(), &Card("m2").transform());
    Drag(Card("m2"), Card("m1"));
    MergeShown();
    // Without this both new bottles would get the same creation time, as the clock stands still
    // unless a test moves it, and "newest" would not tell them apart.
    AdvanceClock(10);  // the second bottle is the newer
    EXPECT_EQ(Stored().CurrentStepTutorialMergeBottle, 2);
    EXPECT_EQ(Unblocked(), (std::vector<std::string>{"m4", "m3"}));
    Drag(Card("m4"), Card("m3"));
    MergeShown();
    EXPECT_EQ(Stored().CurrentStepTutorialMergeBottle, 3);

    // only the two new bottles react: the old bottle and the memon card ignore taps and drags
    auto bottles = Window()->BottleCards();
    // Index 0 is the bottle from the fixture, 1 and 2 are the results of the first and second
    // merge.
    ASSERT_EQ(bottles.size(), 3u);
    EXPECT_TRUE(bottles[0]->IsBlocked());
    EXPECT_FALSE(bottles[1]->IsBlocked());
    EXPECT_FALSE(bottles[2]->IsBlocked());
    EXPECT_TRUE(Card("oldest").IsBlocked());
    Tap(*bottles[0]);
    Advance(0.3);
    EXPECT_EQ(Shown<BottleMemonWindow>(), nullptr);
    // The target is free but the source is blocked, and that alone is enough to refuse the drag.
    Drag(*bottles[0], *bottles[1]);
    EXPECT_EQ(Shown<BottleMergeWindow>(), nullptr);
    EXPECT_EQ(Window()->TutorialHand()->transform().Parent(), &bottles[2]->transform())
        << "the hand goes from the newest bottle";

    Drag(*bottles[2], *bottles[1]);
    auto* merge = Shown<BottleMergeWindow>();
    ASSERT_NE(merge, nullptr);
    Tap(ButtonOf(*merge, "ButtonMerge"));
    Advance(0.3);
    EXPECT_EQ(Hands(), 0);
    // Of five memons four were merged, leaving "oldest". With the old bottle and the newly merged
    // one that makes three cards, all of them free.
    EXPECT_EQ(Unblocked().size(), 3u);
    EXPECT_EQ(Stored().CurrentStepTutorialMergeBottle, 3);
}

// Closes the window after the first of the two memon merges, while a hand is showing. Opening
// again must not resume the tutorial.
TEST_F(FactoryBottleTutorial, ClosedHalfwayItMakesNoHandAndIsSkippedForGood) {
    // Starts capturing before the window opens, so errors logged while it closes are counted too.
    LogCapture log;
    ASSERT_NE(Open(), nullptr);
    Drag(Card("m2"), Card("m1"));
    MergeShown();
    ASSERT_EQ(Hands(), 1);
    Ref<MemonFactoryWindow> window(Window());
    Tap(ButtonOf(*window, "ButtonClose"));
    Advance(0.5);
    EXPECT_FALSE(window);
    EXPECT_EQ(Hands(), 0) << "a step started under cards that were going";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(memons->IsFirstTime4Memons());

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Hands(), 0);
    // m2 and m1 are gone. "bottle 0" is what they made, its creation time equal to Now() because
    // the clock was not moved, and "bottle -50" is the fixture's own.
    EXPECT_EQ(Unblocked(), (std::vector<std::string>{"oldest", "m4", "m3", "bottle -50", "bottle 0"}));
}

TEST_F(FactoryBottleTutorial, OpeningAtALaterStepRunsNoTutorial) {
    // Both passes share one store. Nothing is merged, so five memons and one bottle are still
    // there for the second pass, and all six cards must be free.
    for (int step : {2, 3}) {
        SCOPED_TRACE(step);
        Stored().CurrentStepTutorialMergeBottle = step;
        Ref<MemonFactoryWindow> window(Open());
        ASSERT_TRUE(window);
        EXPECT_EQ(Hands(), 0);
        EXPECT_EQ(Unblocked().size(), 6u);
        // The window is destroyed directly and the engine run briefly, so the next pass opens a
        // fresh one.
        Destroy(&window->gameObject());
        Advance(0.1);
    }
}

}  // namespace
}  // namespace nk
