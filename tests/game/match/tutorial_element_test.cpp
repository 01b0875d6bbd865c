// The tutorial's element and runner on a bare scene: a manager, one target, the UI root.
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "game/match/tutorial/TutorialElement.h"
#include "game/match/tutorial/TutorialManager.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// The tutorial's flag, step and events are static and outlive a test, so they are reset before and
// after each one. Otherwise a tutorial left running would change the next test's result.
class TutorialBareScene : public ::testing::Test {
protected:
    TutorialBareScene() {
        TutorialManager::ResetShared();
        // The harness, though declared last, is built before this body runs, so the engine is
        // there when the first objects are created.
        Canvas::CreateRoot();
        GameObject::Create("MainCamera")->AddComponent<Camera>();
    }
    ~TutorialBareScene() override { TutorialManager::ResetShared(); }

    TutorialManager& Manager(int steps) {
        auto& manager = GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
        // Set before the step that follows, in which the manager starts and decides whether there
        // is anything to run.
        manager.stepsCount = steps;
        harness.Frames(1);
        return manager;
    }
    TutorialElement& Element(std::vector<int> steps, float waitTime) {
        auto& element = GameObject::Create("Target")->AddComponent<TutorialElement>();
        element.activeStepNumbers = std::move(steps);
        element.waitTime = waitTime;
        return element;
    }

    GameHarness harness;
};

TEST_F(TutorialBareScene, ATouchHoldsForATenthOfASecondFromTheFirstTouchOnly) {
    Manager(0);  // no steps: nothing runs, the step stays -1
    // Step -1 is the current one while no tutorial step runs, so this element counts as the
    // present target.
    TutorialElement& element = Element({-1}, 1);
    element.OnMouseDown();
    EXPECT_TRUE(element.IsClicked);
    harness.Frames(3);  // 0.06 s
    element.OnMouseDown();
    harness.Frames(2);  // 0.1 s after the first
    // The sixth step brings 0.12 s since the first touch. Had the second touch at 0.06 s started
    // the time anew, the hold would last until 0.16 s.
    harness.Frames(1);
    EXPECT_FALSE(element.IsClicked) << "the second touch does not stretch the first";
    // Off the step, with the listener off, or with no manager: no touch.
    TutorialElement& other = Element({3}, 1);
    // Listed for step 3 while the current step is -1, so the touch is ignored.
    other.OnMouseDown();
    EXPECT_FALSE(other.IsClicked);
    element.EnableListenerInput = false;
    element.OnMouseDown();
    EXPECT_FALSE(element.IsClicked);
}

TEST_F(TutorialBareScene, TheGateRefusesOnlyWhileTheTutorialRunsAndRecordsWhatItAllows) {
    TutorialElement& element = Element({-1}, 1);
    EXPECT_TRUE(element.OnMouseDownCheck()) << "no tutorial: everything acts";
    EXPECT_FALSE(element.IsClicked);
    TutorialManager::IsTutorialActive = true;
    EXPECT_FALSE(element.OnMouseDownCheck()) << "a running tutorial with no manager refuses";
    Manager(0);
    // Set again after the manager's first step, so the check does not depend on what that step did
    // to the flag.
    TutorialManager::IsTutorialActive = true;
    EXPECT_TRUE(element.OnMouseDownCheck());
    // Being allowed through the gate counts as the touch itself; no OnMouseDown was sent.
    EXPECT_TRUE(element.IsClicked);
    EXPECT_FALSE(Element({0, 2}, 1).OnMouseDownCheck()) << "not this step's target";
}

TEST_F(TutorialBareScene, AZeroWaitShowsTheHandOnTheNextFrameAndTheLastTouchEndsTheTutorial) {
    int ended = 0;
    Subscription watch = TutorialManager::TutorialEnded.Subscribe([&] { ++ended; });
    TutorialManager& manager = Manager(1);
    EXPECT_TRUE(TutorialManager::IsTutorialActive);
    TutorialElement& element = Element({0}, 0);
    harness.Advance(1.1);
    harness.Frames(2);
    ASSERT_NE(manager.CurrentHandIndicator(), nullptr);
    // The game stands still while the hand is shown, and runs again once the touch has come.
    EXPECT_EQ(harness.GetEngine().TimeScale(), 0.0f);
    // Steps go on although game time is stopped, so a hand that left by itself would be gone by
    // now.
    harness.Frames(30);
    EXPECT_NE(manager.CurrentHandIndicator(), nullptr) << "it waits for the touch";
    element.OnMouseDown();
    harness.Frames(3);
    EXPECT_EQ(manager.CurrentHandIndicator(), nullptr);
    EXPECT_EQ(harness.GetEngine().TimeScale(), 1.0f);
    EXPECT_FALSE(TutorialManager::IsTutorialActive);
    // One past the last step: with a single step, number 0, the index ends at 1.
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(TutorialBareScene, AManagerWithNoStepsRunsNothing) {
    Manager(0);
    EXPECT_FALSE(TutorialManager::IsTutorialActive);
    // The index stays at -1 instead of moving to 0, since there is no step to enter.
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), -1);
}

}  // namespace
}  // namespace nk
