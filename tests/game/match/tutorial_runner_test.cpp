// The first night's tutorial runner on the real night: the game booted headless, the tutorial
// prepared as a first start does, time advanced on frames, taps sent through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/ITranslateService.h"
#include "game/match/GameCoreService.h"
#include "game/match/GameFactoryService.h"
#include "game/match/NightRecord.h"
#include "game/match/Survivalist.h"
#include "game/match/tutorial/CheckFirstStartGame.h"
#include "game/match/tutorial/HandAnimation.h"
#include "game/match/tutorial/TutorialElement.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// Paths walk the live object tree by name. Those under RootUI are screen objects pressed with Tap;
// those under House are world objects pressed with TapWorld. Renaming an object along a path makes
// Find return nullptr, which stops the helper at its ASSERT_NE with the path printed.
const std::string kRepair = "RootUI/LayerRootUI_2/RepairDoorButton";
const std::string kTileA = "House/Room_4/Tiles/Tile_5";
const std::string kTileB = "House/Room_4/Tiles/Tile_3";
const std::string kWindow = "RootUI/LayerRootUI_3/WindowCreateBuilding";
// This resolves only while the create window is open, so finding it also shows that the window is
// there. It is built from kWindow and must stay below it, because globals in one source file are
// initialised in the order they are written.
const std::string kTurretButton = kWindow + "/PanelTabCreateBuilding/ButtonCreateBuilding_Turret";

class TutorialNight : public ::testing::Test {
protected:
    // In English, as a first start on an English device.
    TutorialNight() {
        // The tutorial's step index and active flag are static and outlive a GameApp. Resetting
        // them on the way in and on the way out keeps one test's progress from reaching the next
        // in the same process.
        TutorialManager::ResetShared();
        // The override has to be in place before the first-start language is chosen on the next
        // line.
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
    }
    // This body runs before the app member is destroyed, so the shared tutorial state is cleared
    // while the engine still exists.
    ~TutorialNight() override {
        DeviceLanguage::SetOverride(std::nullopt);
        TutorialManager::ResetShared();
    }

    void StartTutorial() {
        // Opened before any scene loads, so the whole night is recorded in memory, where the
        // quitting test reads it back.
        app.GetEngine().Local<NightRecord>().OpenInMemory();
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        CheckFirstStartGame::StartTutorialNight(app.GetEngine());
        app.Harness().Frames(2);
        ASSERT_NE(GameObject::FindObjectOfType<TutorialManager>(), nullptr);
        // Zero for Now(): every time in the tests counts from here, after the tutorial's first two
        // frames, not from boot.
        start = app.GetEngine().TimeMicros();
    }
    // Seconds of game time since StartTutorial: 1,500,000 microseconds give 1.5. It stands still
    // while the tutorial holds the night paused.
    double Now() { return static_cast<double>(app.GetEngine().TimeMicros() - start) / 1e6; }
    // Takes a point in time, not a length: at 1.2 s, AdvanceTo(5) runs 3.8 s, and at 5.1 s it does
    // nothing. Stretches that run into a pause use Advance instead, since Now() stops there.
    void AdvanceTo(double seconds) {
        if (seconds > Now()) app.Harness().Advance(seconds - Now());
    }
    GameObject* Find(const std::string& path) { return app.Harness().TryFind(path); }
    void Tap(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ScriptDriver::TapAt(app.GetEngine(), *ScriptDriver::CenterOf(*object));
    }
    // A finger on the house: pressed for a few frames, released on the spot.
    void TapWorld(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        const Vector2 at = *ScriptDriver::CenterOf(*object);
        ScriptDriver::Drag(app.GetEngine(), at, at);
        app.Harness().Frames(3);
    }
    // Keeps the order in which the analytics calls were made, so comparing the whole list catches
    // a missing, an extra and a misplaced event alike.
    std::vector<std::string> TutorialCalls() {
        std::vector<std::string> out;
        for (const auto& call : app.Resolve<AdapterAnalyticsServicePlaceholder>()->Calls)
            if (call.find("Tutorial") != std::string::npos) out.push_back(call);
        return out;
    }
    float TimeScale() { return app.GetEngine().TimeScale(); }
    // Looked up anew on each call; nullptr means that no hand is on the screen.
    GameObject* Hand() { return Find("RootUI/" + std::string(TutorialManager::HandTemplatePath)); }
    Survivalist& Mine() { return *app.Resolve<GameCoreService>()->GetMineSurvivalist(); }
    // Steps 0 and 1 in time: the create window of tile A is open at step 2.
    void ToTheTurretStep() {
        AdvanceTo(5);
        Tap(kRepair);
        app.Harness().Frames(3);
        // Step 1 begins just after 5 s and its tile is touched at 6 s, well inside the 4 s wait,
        // so no hand appears and the night is not paused on the way to step 2.
        AdvanceTo(6);
        TapWorld(kTileA);
        ASSERT_NE(Find(kTurretButton), nullptr);
        app.Harness().Frames(8);
        ASSERT_EQ(TutorialManager::CurrentStepIndex(), 2);
    }

    // Built before the fixture's constructor body, which already resolves services from it.
    GameApp app{{}, 4};
    int64_t start = 0;
};

TEST_F(TutorialNight, ATargetTouchedInTimeEndsItsStepWithNoHandNoPauseAndNoStepEvent) {
    StartTutorial();
    EXPECT_TRUE(TutorialManager::IsTutorialActive);
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), -1) << "a second of real time before the first step";
    EXPECT_EQ(TutorialCalls(), std::vector<std::string>{"SendStartTutorial()"});
    AdvanceTo(1.2);
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 0);
    // The repair button comes once the survivalist lies down; step 0 waits for it frame by frame.
    AdvanceTo(5);
    ASSERT_NE(Find(kRepair), nullptr);
    Tap(kRepair);
    app.Harness().Frames(8);
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 1);
    EXPECT_EQ(Hand(), nullptr);
    EXPECT_EQ(TimeScale(), 1.0f);
    // A step touched in time sends nothing; only a step that needed the hand is reported.
    EXPECT_EQ(TutorialCalls(), std::vector<std::string>{"SendStartTutorial()"});
}

TEST_F(TutorialNight, ALateTileGetsTheHandAndItsPlusWhileTheNightStandsStillUntilTheTouch) {
    StartTutorial();
    AdvanceTo(5);
    Tap(kRepair);
    app.Harness().Frames(3);
    // Read after the three frames in which step 0 ends, so it may lie a few frames past the true
    // start of step 1. That is why the check below accepts 3.98 s and not a full 4.
    const double stepOneBegan = Now();
    // 4 s of waiting for tile A, then the hand.
    app.Harness().Advance(3.9);
    EXPECT_EQ(Hand(), nullptr);
    app.Harness().Advance(0.3);
    GameObject* hand = Hand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(TimeScale(), 0.0f);
    // The clock stopped when the hand came, so Now() still gives that moment although the engine
    // was advanced 4.2 s in all.
    EXPECT_GE(Now() - stepOneBegan, 3.98) << "the hand waits the tile's 4 s";
    auto factory = app.Resolve<GameFactoryService>();
    GameObject* plus = factory->GetCurrentPlusIconTutorial();
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->transform().Parent(), &Find(kTileA)->transform());
    // The fingertip sits just under the tile's point on the screen.
    const Vector2 tile = *ScriptDriver::CenterOf(*Find(kTileA));
    const Vector2 tip = hand->GetComponent<RectTransform>()->WorldCenter();
    EXPECT_NEAR(tip.x, tile.x, 2.0f);
    EXPECT_LT(tip.y - tile.y, 140.0f);
    // Paused: game time stands, the coins stop, the hand goes on pulsing on real time.
    const int64_t paused = app.GetEngine().TimeMicros();
    const float coins = Mine().CountCoins.Value();
    Transform& picture = *hand->transform().GetChild(1);
    // Twenty samples, five frames apart, are judged by their spread. Two samples alone could fall
    // on the same point of the pulse and look still.
    std::vector<float> scales;
    for (int i = 0; i < 20; ++i) {
        app.Harness().Frames(5);
        scales.push_back(picture.LocalScale().x);
    }
    EXPECT_EQ(app.GetEngine().TimeMicros(), paused);
    EXPECT_EQ(Mine().CountCoins.Value(), coins);
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()) - *std::min_element(scales.begin(), scales.end()),
              0.05f);
    EXPECT_EQ(TutorialCalls(), std::vector<std::string>{"SendStartTutorial()"});

    TapWorld(kTileA);
    EXPECT_NE(Find(kWindow), nullptr) << "the touch also opened the create window";
    app.Harness().Frames(4);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Hand(), nullptr);
    EXPECT_EQ(factory->GetCurrentPlusIconTutorial(), nullptr);
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 2);
    // The step at index 1 is reported with the number 2. It is sent because the hand had to come
    // before the touch.
    EXPECT_EQ(TutorialCalls(), (std::vector<std::string>{"SendStartTutorial()", "SendStepTutorial(2)"}));
}

TEST_F(TutorialNight, ATargetGoneWhileTheHandWaitsResumesTheNightInsteadOfPausingItForEver) {
    StartTutorial();
    ToTheTurretStep();
    // The turret's button waits 30 s before the hand points at it.
    app.Harness().Advance(30.2);
    ASSERT_NE(Hand(), nullptr);
    ASSERT_EQ(TimeScale(), 0.0f);
    // The player closes the window instead: the target goes with it.
    Tap(kWindow + "/Panel/ButtonClose");
    app.Harness().Frames(4);
    EXPECT_EQ(Find(kWindow), nullptr);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Hand(), nullptr);
    // Losing the target ends the step as a touch would, moving the index from 2 to 3, but without
    // a step event.
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 3);
    EXPECT_TRUE(TutorialManager::IsTutorialActive);
    EXPECT_EQ(TutorialCalls(), std::vector<std::string>{"SendStartTutorial()"}) << "no step event for an untouched step";
    // The time scale alone does not show that the night runs again, so the game clock itself must
    // move.
    const int64_t before = app.GetEngine().TimeMicros();
    app.Harness().Advance(1);
    EXPECT_GT(app.GetEngine().TimeMicros(), before);
}

TEST_F(TutorialNight, TheWholeTutorialBuildsTwoTurretsAndEndsAfterTheBuiltTurretsTap) {
    StartTutorial();
    ToTheTurretStep();
    // Coins for both turrets up front, so that no tap below fails on the price.
    Mine().IncrementCoins(300);
    Tap(kTurretButton);
    app.Harness().Frames(8);
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 3);
    ASSERT_NE(Find(kTileA + "/Turret"), nullptr);
    TapWorld(kTileB);
    app.Harness().Frames(8);
    Tap(kTurretButton);
    app.Harness().Frames(8);
    ASSERT_NE(Find(kTileB + "/Turret"), nullptr);
    // Tile B was step 3 and its turret button step 4, so step 5 now waits for a tap on the turret
    // already built on tile A.
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 5);
    TapWorld(kTileA + "/Turret");
    app.Harness().Frames(8);
    EXPECT_NE(Find("RootUI/LayerRootUI_3/WindowUpgradeBuilding"), nullptr);
    EXPECT_FALSE(TutorialManager::IsTutorialActive);
    EXPECT_EQ(TutorialCalls(), (std::vector<std::string>{"SendStartTutorial()", "SendEndTutorial()"}));
    // Over: every tile and every kind works again.
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 6);
}

TEST_F(TutorialNight, AManagerGoneBeforeTheLastStepClearsTheTutorialAndResumesTime) {
    StartTutorial();
    int ended = 0;
    // Declared after the counter its callback refers to, and so destroyed before it.
    Subscription watch = TutorialManager::TutorialEnded.Subscribe([&] { ++ended; });
    AdvanceTo(5);
    Tap(kRepair);
    app.Harness().Advance(4.5);
    ASSERT_EQ(TimeScale(), 0.0f) << "the hand waits on tile A";
    // The night is left another way (as a win or a loss loads the menu).
    app.Harness().LoadScene("Menu");
    app.Harness().Frames(2);
    EXPECT_FALSE(TutorialManager::IsTutorialActive);
    // A tutorial cut short goes back to -1, while one played to its end stays at 6, one past the
    // last step.
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), -1);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(TutorialCalls(), std::vector<std::string>{"SendStartTutorial()"}) << "no end-of-tutorial event";
}

TEST_F(TutorialNight, QuittingWhileTheHandWaitsResumesTimeAndLeavesForTheMenuWithNothingPaid) {
    StartTutorial();
    AdvanceTo(5);
    Tap(kRepair);
    app.Harness().Advance(4.5);
    ASSERT_EQ(TimeScale(), 0.0f);
    Tap("RootUI/ButtonExitTutorial");
    // The night is paused here, so the window is given frames to appear, not seconds of game time.
    app.Harness().Frames(20);
    // Continue only closes the question; the hand still waits.
    Tap("RootUI/WindowExitTutorial/Panel/ButtonContinue");
    app.Harness().Frames(20);
    EXPECT_EQ(Find("RootUI/WindowExitTutorial"), nullptr);
    EXPECT_EQ(TimeScale(), 0.0f);
    Tap("RootUI/ButtonExitTutorial");
    app.Harness().Frames(20);
    Tap("RootUI/WindowExitTutorial/Panel/ButtonCloseTutorial");
    app.Harness().Frames(3);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(TutorialManager::IsTutorialActive);
    EXPECT_EQ(TutorialCalls(), std::vector<std::string>{"SendStartTutorial()"});
    // Leaving must not count as an ended night: no line may hold night_ended, and the last one
    // written must be tutorial_left.
    const auto& lines = app.GetEngine().Local<NightRecord>().Lines();
    for (const auto& line : lines) EXPECT_EQ(line.find("night_ended"), std::string::npos) << line;
    EXPECT_NE(lines.back().find("tutorial_left"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace nk
