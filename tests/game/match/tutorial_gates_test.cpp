// The tutorial's gates, input blocker and step data: while the tutorial runs only the current
// step's target acts; before and after it every tap works.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/ITranslateService.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/Survivalist.h"
#include "game/match/tutorial/CheckFirstStartGame.h"
#include "game/match/tutorial/InputBlocker.h"
#include "game/match/tutorial/TutorialElement.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/match/tutorial/TutorialSteps.h"
#include "support/GameApp.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

const std::string kRepair = "RootUI/LayerRootUI_2/RepairDoorButton";
const std::string kRoom4 = "House/Room_4/Tiles/";
const std::string kWindow = "RootUI/LayerRootUI_3/WindowCreateBuilding";
// A prefix: the kind's name is added to it, as in "Turret", to reach one create button.
const std::string kButtons = kWindow + "/PanelTabCreateBuilding/ButtonCreateBuilding_";

// Plays the tutorial night in the full game, started from the menu, and acts through taps at
// screen positions. A refused tap is thus judged by what the player would see: no window or no
// building.
class TutorialGates : public ::testing::Test {
protected:
    TutorialGates() {
        TutorialManager::ResetShared();
        // The language is fixed before the translate service picks one, so the tests do not depend
        // on the machine's own. The destructor lifts the override again.
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
        app.GetEngine().Local<NightRecord>().OpenInMemory();
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        CheckFirstStartGame::StartTutorialNight(app.GetEngine());
        app.Harness().Frames(2);
    }
    ~TutorialGates() override {
        DeviceLanguage::SetOverride(std::nullopt);
        TutorialManager::ResetShared();
    }
    GameObject* Find(const std::string& path) { return app.Harness().TryFind(path); }
    void Tap(const std::string& path) {
        GameObject* object = Find(path);
        // A failed ASSERT leaves only this helper. The test that called it goes on.
        ASSERT_NE(object, nullptr) << path;
        ScriptDriver::TapAt(app.GetEngine(), *ScriptDriver::CenterOf(*object));
        app.Harness().Frames(3);
    }
    // Taps a tile; true when its create window opened.
    bool OpensWindow(const std::string& tile) {
        GameObject* object = Find(kRoom4 + tile);
        if (!object) return false;
        const Vector2 at = *ScriptDriver::CenterOf(*object);
        // A drag that starts and ends at the same point serves as the tap on a tile. A tile that
        // does not exist counts as not opened.
        ScriptDriver::Drag(app.GetEngine(), at, at);
        app.Harness().Frames(16);  // past the window's fade-in, when its buttons take taps
        return Find(kWindow) != nullptr;
    }
    void CloseWindow() {
        Tap(kWindow + "/Panel/ButtonClose");
        ASSERT_EQ(Find(kWindow), nullptr);
    }
    // An empty tile has at most one child, and a building adds another. The tile itself must
    // exist, as the result of Find is not checked.
    bool Built(const std::string& tile) { return Find(kRoom4 + tile)->transform().ChildCount() > 1; }

    GameApp app{{}, 4};
};

TEST_F(TutorialGates, OnlyTheCurrentStepsTileAndTheTurretActWhileTheTutorialRunsAndEverythingAfter) {
    app.Harness().Advance(5);
    // Enough coins that a refused building cannot be put down to an empty wallet.
    app.Resolve<GameCoreService>()->GetMineSurvivalist()->IncrementCoins(1000);
    ASSERT_EQ(TutorialManager::CurrentStepIndex(), 0);
    // Step 0 is the repair: tile A and tile B refuse, an ungated tile of the room opens.
    EXPECT_FALSE(OpensWindow("Tile_5"));
    EXPECT_FALSE(OpensWindow("Tile_3"));
    ASSERT_TRUE(OpensWindow("Tile_1"));
    // The window is open on an ungated tile, yet its buttons have gates of their own: Turret
    // belongs to other steps and SolarBattery to none.
    Tap(kButtons + "Turret");
    Tap(kButtons + "SolarBattery");
    EXPECT_FALSE(Built("Tile_1")) << "no create button acts outside its steps";
    CloseWindow();

    Tap(kRepair);
    // The step changes some steps after the touch, not within it, so the index is read only after
    // a short wait.
    app.Harness().Frames(8);
    ASSERT_EQ(TutorialManager::CurrentStepIndex(), 1);
    EXPECT_FALSE(OpensWindow("Tile_3")) << "tile B is step 3's";
    // Tile A is step 1's target. Opening its window is the touch that leads on to step 2.
    ASSERT_TRUE(OpensWindow("Tile_5"));
    app.Harness().Frames(8);
    ASSERT_EQ(TutorialManager::CurrentStepIndex(), 2);
    Tap(kButtons + "SolarBattery");
    Tap(kButtons + "UncleanRepairStation");
    EXPECT_FALSE(Built("Tile_5"));
    // The two refused taps must leave the window open, since the next tap needs it.
    ASSERT_NE(Find(kWindow), nullptr);
    Tap(kButtons + "Turret");
    EXPECT_TRUE(Built("Tile_5"));
    EXPECT_NE(Find(kRoom4 + "Tile_5/Turret"), nullptr);
    app.Harness().Frames(8);
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), 3);

    // The tutorial's manager goes: no gate refuses any more.
    Destroy(GameObject::FindObjectOfType<TutorialManager>());
    // Gives the destruction time to finish. The running flag must fall with the manager, or the
    // gates would go on refusing.
    app.Harness().Frames(2);
    ASSERT_FALSE(TutorialManager::IsTutorialActive);
    ASSERT_TRUE(OpensWindow("Tile_3"));
    // The same button did nothing on this window during the tutorial, and now it builds.
    Tap(kButtons + "SolarBattery");
    EXPECT_TRUE(Built("Tile_3"));
}

TEST_F(TutorialGates, TargetsSitOnTilesAAndBOfRoomFourAloneAndOnEveryCreateButton) {
    std::set<std::string> withElement;
    for (auto* element : GameObject::FindObjectsOfType<TutorialElement>())
        if (element->gameObject().GetComponent<FloorTileRoom>()) withElement.insert(element->gameObject().Path());
    // The whole set is compared, so an element on a tile of another room would fail the test as
    // surely as a missing one.
    EXPECT_EQ(withElement, (std::set<std::string>{kRoom4 + "Tile_3", kRoom4 + "Tile_5"}));
    auto* tileA = Find(kRoom4 + "Tile_5")->GetComponent<TutorialElement>();
    EXPECT_TRUE(tileA->IsTile);
    EXPECT_EQ(tileA->activeStepNumbers, std::vector<int>{1});
    app.Harness().Advance(5);
    auto* repair = Find(kRepair)->GetComponent<TutorialElement>();
    ASSERT_NE(repair, nullptr);
    EXPECT_TRUE(repair->IsUI_Element);
    EXPECT_EQ(repair->activeStepNumbers, std::vector<int>{0});
    // The repair has to be done first: Tile_5 opens no window until step 1.
    Tap(kRepair);
    app.Harness().Frames(8);
    ASSERT_TRUE(OpensWindow("Tile_5"));
    app.Harness().Frames(2);
    for (const char* kind : {"Turret", "SolarBattery", "UncleanRepairStation"}) {
        auto* element = Find(kButtons + kind)->GetComponent<TutorialElement>();
        ASSERT_NE(element, nullptr) << kind;
        // The turret button serves two steps. The other kinds carry an element with an empty list,
        // which matches no step and so refuses for as long as the tutorial runs.
        const std::vector<int> expected = std::string(kind) == "Turret" ? std::vector<int>{2, 4} : std::vector<int>{};
        EXPECT_EQ(element->activeStepNumbers, expected) << kind;
    }
}

TEST(TutorialStepsTable, TheShippedTableGivesEveryStepATargetThatWillExist) {
    GameHarness harness;
    const TutorialSteps& steps = TutorialSteps::Get();
    EXPECT_EQ(steps.stepsCount, 6);
    // A multiset keeps duplicates, so a step given to two targets would show up as an extra entry.
    // A plain set would hide it.
    std::multiset<int> all(steps.repairDoorButton.steps.begin(), steps.repairDoorButton.steps.end());
    for (const auto& tile : steps.tiles) {
        EXPECT_EQ(tile.room, 4);
        all.insert(tile.steps.begin(), tile.steps.end());
    }
    all.insert(steps.createButton.steps.begin(), steps.createButton.steps.end());
    all.insert(steps.building.steps.begin(), steps.building.steps.end());
    // Each of the six steps, 0 to 5, has exactly one target across the button, the tiles, the
    // create button and the building.
    EXPECT_EQ(all, (std::multiset<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(steps.createButton.kind, TypeBuilding::Turret);
    EXPECT_EQ(steps.building.kind, TypeBuilding::Turret);
}

TEST(TutorialStepsTable, AMalformedTableIsRefusedNamingItsFault) {
    // A valid table that the cases below alter by replacing pieces of its text. Spaces and line
    // breaks count, so a change of layout here has to be made in those pieces too.
    const std::string good = R"({"stepsCount": 2, "repairDoorButton": {"steps": [0], "waitTime": 1},
        "tiles": [{"room": 4, "tile": "Tile_5", "steps": [1], "waitTime": 1}],
        "createButton": {"kind": "Turret", "steps": [], "waitTime": 1},
        "building": {"kind": "Turret", "steps": [], "waitTime": 1}})";
    // Proves the unaltered table is accepted, so that a refusal below comes from the one altered
    // piece.
    EXPECT_EQ(TutorialSteps::Parse(good).tiles.at(0).name, "Tile_5");
    struct Case {
        // The piece to replace, its replacement, and a word the error message has to contain.
        std::string from, to, fault;
    };
    // Pieces that occur more than once are made longer to hit the right spot: the closing double
    // brace picks the building's entry, and the line break before "tiles" picks the repair
    // button's wait.
    const std::vector<Case> cases = {
        {R"("stepsCount": 2)", R"("stepsCount": -1)", "stepsCount"},
        {R"("steps": [0])", R"("steps": [-3])", "negative step"},
        {R"({"kind": "Turret", "steps": [], "waitTime": 1}})", R"({"kind": "Tower", "steps": [], "waitTime": 1}})",
         "Tower"},
        {R"("waitTime": 1},
        "tiles")", R"("waitTime": -1},
        "tiles")", "waits"},
    };
    for (const auto& c : cases) {
        std::string text = good;
        const auto at = text.find(c.from);
        // Without this a piece that no longer matches would go unnoticed, or make replace throw an
        // error of its own.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            TutorialSteps::Parse(text);
            // Reached only if Parse did not throw. The failure is noted and the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

// A bare canvas with one button at most, for testing the blocker through the tutorial's static
// flag and events, with no manager running. These are reset on both sides of a test because they
// outlive it.
class InputBlockers : public ::testing::Test {
protected:
    InputBlockers() {
        TutorialManager::ResetShared();
        root = Canvas::CreateRoot();
    }
    ~InputBlockers() override { TutorialManager::ResetShared(); }

    Button& MakeButton() {
        GameObject& object = root->AddChild("Blocked");
        // Centred on the screen and 300 by 200 in size, so the tap at the centre is sure to land
        // on it.
        object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {300, 200});
        object.AddComponent<Image>("ui_button");
        Button& button = object.AddComponent<Button>();
        button.AddSubscription(button.OnClick.Subscribe([this] { ++clicks; }));
        return button;
    }
    void TapCentre() {
        ScriptDriver::TapAt(harness.GetEngine(), Screen::Size() * 0.5f);
        harness.Frames(2);
    }

    GameHarness harness;
    GameObject* root = nullptr;
    int clicks = 0;
};

TEST_F(InputBlockers, ABlockedButtonIgnoresTapsUntilTheTutorialEnds) {
    // Set before the blocker is added: no start event comes here, so the blocker has to see the
    // running tutorial from the flag.
    TutorialManager::IsTutorialActive = true;
    Button& button = MakeButton();
    auto& blocker = button.gameObject().AddComponent<InputBlocker>();
    EXPECT_TRUE(blocker.IsBlocked());
    TapCentre();
    EXPECT_EQ(clicks, 0);
    // There is no manager to end the tutorial, so the test does both parts by hand, first the flag
    // and then the event.
    TutorialManager::IsTutorialActive = false;
    TutorialManager::TutorialEnded.Raise();
    EXPECT_FALSE(blocker.IsBlocked());
    TapCentre();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputBlockers, ABlockerEnabledAfterTheTutorialBlocksNothingUntilAnotherStarts) {
    Button& button = MakeButton();
    auto& blocker = button.gameObject().AddComponent<InputBlocker>();
    // The flag is down when the blocker is added, so it lets the tap through.
    TapCentre();
    EXPECT_EQ(clicks, 1);
    // The flag stays down here; the event alone makes the blocker block.
    TutorialManager::TutorialStarted.Raise();
    EXPECT_TRUE(blocker.IsBlocked());
    EXPECT_FALSE(button.Interactable());
    // Disabled, it hears no more of the tutorial.
    TutorialManager::TutorialEnded.Raise();
    // Disabled while it blocks nothing, so if it were blocking after the next start, it would
    // still be listening.
    blocker.SetEnabled(false);
    TutorialManager::TutorialStarted.Raise();
    EXPECT_FALSE(blocker.IsBlocked());
}

TEST_F(InputBlockers, WithoutAnImageTheColliderIsSwitchedOff) {
    GameObject* object = GameObject::Create("WorldControl");
    // There is no image or button on this object, so the collider is what takes its input.
    auto& collider = object->AddComponent<BoxCollider2D>(Vector2{1, 1});
    TutorialManager::IsTutorialActive = true;
    object->AddComponent<InputBlocker>();
    EXPECT_FALSE(collider.Enabled());
    // The flag is still up here. The event by itself is enough to switch the collider back on.
    TutorialManager::TutorialEnded.Raise();
    EXPECT_TRUE(collider.Enabled());
}

TEST(TutorialShared, TheResetForgetsTheFlagTheStepAndEveryHandler) {
    GameHarness harness;
    TutorialManager::IsTutorialActive = true;
    int heard = 0;
    // These handlers belong to no object whose end could drop them, so only the reset can.
    TutorialManager::TutorialEnded.Add(Owner::Unowned(), [&] { ++heard; });
    TutorialManager::TutorialStarted.Add(Owner::Unowned(), [&] { ++heard; });
    TutorialManager::ResetShared();
    EXPECT_FALSE(TutorialManager::IsTutorialActive);
    // Back to -1, the value for no step, rather than 0, which is the first step.
    EXPECT_EQ(TutorialManager::CurrentStepIndex(), -1);
    TutorialManager::TutorialEnded.Raise();
    TutorialManager::TutorialStarted.Raise();
    // Both events are raised after the reset, so a handler left on either of them would be
    // counted.
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace nk
