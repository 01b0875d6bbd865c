/*
 * Checks that the UI factory puts each window or HUD piece under the right parent, blocks raycasts
 * when it should, and leaves nothing behind. A large table pairs factory calls with the expected
 * template path, parent and blocking state; one loop opens each entry, finds the new object under
 * that parent, and closes or destroys it before going on. Smaller tests cover errors, replacement,
 * placement and the contents of single windows. They share a fixture that owns the running game,
 * and since destruction completes only as the game advances, a short step comes before checks that
 * something is gone.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/ui/ExitNightWindow.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/FlyingGiftData.h"
#include "game/data/IStatsService.h"
#include "game/data/TranslateObjectData.h"
#include "game/economy/ButtonTalent.h"
#include "game/economy/ButtonTalentData.h"
#include "game/economy/BuyTalentWindow.h"
#include "engine/ui/Image.h"
#include "game/economy/DailyRewardCollectedWindow.h"
#include "game/economy/DailyRewardData.h"
#include "game/economy/OfferViewWrapper.h"
#include "game/frame/IInputService.h"
#include "game/frame/Joystick.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/Survivalist.h"
#include "game/match/boosters/ActiveStateBoosterBossData.h"
#include "game/match/ui/ButtonActivateBooster.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/buildings/SimpleBuilding.h"
#include "game/match/ui/ButtonCreateBuilding.h"
#include "game/match/ui/PanelTabCreateBuilding.h"
#include "game/match/ui/SurvivalistIconGroup.h"
#include "game/memons/factory/FactoryCards.h"
#include "game/menu/IconMatching.h"
#include "game/menu/LiederboardWindow.h"
#include "game/menu/SelectLevelButton.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/PlaceholderWindow.h"
#include "game/ui/UIFactoryService.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {

using test::UIGame;

// Stand-ins for scene objects of later parts of the game that the factory only passes through
// to the windows it opens: each type gets its own address, never read.
template <typename T>
T& Token() {
    alignas(std::max_align_t) static unsigned char storage[64];
    return *reinterpret_cast<T*>(storage);
}

// The building and tile windows keep references to what they show: give them real ones.
BuildingBase& TestBuilding() {
    return GameObject::Create("TestBuilding")->AddComponent<SimpleBuilding>(TypeBuilding::SolarBattery);
}
FloorTileRoom& TestTile() { return GameObject::Create("TestTile")->AddComponent<FloorTileRoom>(); }
// The memon dialogs read the cards they are opened for.
MemonInFactoryWindow& TestMemonCard() {
    // Each call makes its own holder object, so two cards made for one merge are separate objects
    // under separate parents.
    return MemonInFactoryWindow::Create(GameObject::Create("TestMemonCards")->transform(), MemonData{}, nullptr, nullptr);
}
BottleMemon& TestBottleCard() {
    // still waiting: a bottle dialog closes itself once its bottle can be opened
    BottleData bottle;
    // The shift is done on an int64_t because 1 << 50 does not fit a 32-bit int.
    bottle.TimeCreated = int64_t{1} << 50;
    return BottleMemon::Create(GameObject::Create("TestBottleCards")->transform(), bottle, nullptr, nullptr);
}

// Searches the direct children from last to first, so with several of the same name the latest
// added is found. Children already marked for destruction are skipped, since they stay in the list
// until a frame has passed. Gives null when nothing matches.
GameObject* Newest(Transform& parent, const std::string& name) {
    for (int i = parent.ChildCount() - 1; i >= 0; --i) {
        GameObject& child = parent.GetChild(i)->GetGameObject();
        if (child.Name() == name && !child.IsDestroyPending()) return &child;
    }
    return nullptr;
}

// Keeps what follows the last slash, which is the name the opened object carries. Without a slash,
// rfind gives npos, and npos + 1 wraps to 0, so "OfferLine" comes back whole.
std::string Leaf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Members are public because the functions stored in OpenCase receive the fixture and call it from
// outside the class.
class UIFactoryTest : public ::testing::Test {
public:
    UIGame game;
    // Bound to the game's factory, so it has to be declared after game: members are initialised in
    // declaration order.
    IUIFactoryService& factory = *game.factory;
    Transform& Root() { return factory.GetRootTransform(); }
    // The number is cast straight to the enum, so callers must pass a layer that exists.
    Transform& Layer(int n) { return factory.GetLayerUI(static_cast<PriorityIndexUI>(n)); }

    // Makes a parent for pieces that do not go on a layer. The stretched RectTransform lets it
    // take part in UI layout, and the tutorial-hand case also reads that component from it.
    GameObject& Holder(const std::string& name) {
        auto* object = GameObject::Create(name, &Root());
        object->AddComponent<RectTransform>().Stretch();
        return *object;
    }
};

// One factory call and what must follow from it. The parent is a function, so it is looked up
// after the call instead of when the table is built, and path is a plain pointer whose text must
// outlive the table.
struct OpenCase {
    const char* operation;
    const char* path;
    std::function<Transform&(UIFactoryTest&)> parent;
    bool blocking;
    std::function<void(IUIFactoryService&, UIFactoryTest&)> open;
};

// Runs all cases in one scene, one after another, so a piece that failed to go away could disturb
// the cases behind it. The objects made first are captured by reference in the table and must live
// until the loop ends.
TEST_F(UIFactoryTest, EveryWindowOpensOnItsLayerAndClosesCleanly) {
    using F = IUIFactoryService;
    using T = UIFactoryTest;
    auto root = [](T& t) -> Transform& { return t.Root(); };
    // The inner function copies n, because the outer call has returned by the time the parent is
    // asked for.
    auto layer = [](int n) { return [n](T& t) -> Transform& { return t.Layer(n); }; };
    Survivalist& survivalist = GameObject::Create("Survivalist")->AddComponent<Survivalist>();
    auto& iconGroupObject = Holder("SurvivalistIcons");
    auto& iconGroup = iconGroupObject.AddComponent<SurvivalistIconGroup>();
    auto& characters = Holder("Characters");
    auto& talentTree = Holder("TalentTree");
    auto& memons = Holder("Memons");
    auto& memon2 = Holder("Memon2");
    FlyingGiftData gift;
    ActiveStateBoosterBossData booster{"icon", 5, 25};
    DailyRewardData reward;
    ButtonTalentData talent;
    TranslateObjectData translate;
    // The reward popup also closes the window it is handed, so it gets an owner made just for this
    // purpose.
    auto* dailyWindow = GameObject::Create("DailyWindowOwner", &Root());
    auto& dailyWindowBase = dailyWindow->AddComponent<WindowBase>();

    const std::vector<OpenCase> cases = {
        {"CreateResourcesPlayerHUD", UIFactoryService::CountCurrencyViewPath, layer(1), false,
         [&](F& f, T&) { f.CreateResourcesPlayerHUD(survivalist); }},
        {"ShowBuildingUpgradeWindow", UIFactoryService::WindowUpgradeBuildingPath, layer(3), true,
         [](F& f, T&) { f.ShowBuildingUpgradeWindow(TestBuilding()); }},
        {"ShowCreateBuildingWindow", UIFactoryService::WindowCreateBuildingPath, layer(3), true,
         [](F& f, T&) { f.ShowCreateBuildingWindow(TestTile()); }},
        {"CreateTimerFirstInstBoss", UIFactoryService::TimerFirstInstBossPath, layer(1), false,
         [](F& f, T&) { f.CreateTimerFirstInstBoss(10); }},
        {"CreateButtonRepairDoor", UIFactoryService::RepairDoorButtonPath, layer(2), false,
         [&](F& f, T&) { f.CreateButtonRepairDoor(survivalist); }},
        {"ShowSimpleMessage", UIFactoryService::SimpleMessagePanelPath, layer(1), false,
         [](F& f, T&) { f.ShowSimpleMessage("Noki get level 2"); }},
        {"CreateLoadingBalancePanel", UIFactoryService::LoadingBalancePanelPath, root, false,
         [](F& f, T&) { f.CreateLoadingBalancePanel(); }},
        {"CreateSurvivalistIconGC", UIFactoryService::SurvivalistIconGCPath,
         [&](T&) -> Transform& { return iconGroupObject.transform(); }, false,
         [&](F& f, T&) { f.CreateSurvivalistIconGC(survivalist, iconGroup); }},
        {"CreateBossIconGroup", UIFactoryService::BossIconGroupPath, layer(1), false,
         [](F& f, T&) { f.CreateBossIconGroup(); }},
        {"CreateTimerEndGame", UIFactoryService::TimerEndGamePath, layer(1), false,
         [](F& f, T&) { f.CreateTimerEndGame(300); }},
        {"CreateActivateBossBusterButton", UIFactoryService::ActivateBossBoosterButtonPath, layer(1), false,
         [&](F& f, T&) {
             f.CreateActivateBossBusterButton(
                 booster, [] {}, "waterShieldIcon");
         }},
        {"CreateButtonActiveBoosterLevelBoss", UIFactoryService::PanelLevelBoosterPath, layer(1), false,
         [&](F& f, T&) {
             // The call creates a button, but what lands on the layer is the panel holding it, so
             // the path to look for is the panel's.
             f.CreateButtonActiveBoosterLevelBoss(
                 TypeBoosterLevelBoss::Speed, [] {}, booster, 2);
         }},
        {"CreateWindowSwitchLevelBooster", UIFactoryService::PanelSwitchBoosterLevelBossPath, layer(3), true,
         [](F& f, T&) { f.CreateWindowSwitchLevelBooster(GameObject::Create("TestBoss")->AddComponent<Boss>(), {}); }},
        {"CreateButtonSwitchCharacter", UIFactoryService::SwitchButtonCharacterPath,
         [&](T&) -> Transform& { return characters.transform(); }, false,
         [&](F& f, T&) { f.CreateButtonSwitchCharacter(TypeCharacter::Boss, 3, characters.transform()); }},
        {"ShowMatchingWindow", UIFactoryService::WindowMatchingPath, root, false,
         [](F& f, T&) { f.ShowMatchingWindow(); }},
        {"CreateSelectLevelPanel", UIFactoryService::SelectLevelPanelPath, root, false,
         [](F& f, T&) { f.CreateSelectLevelPanel(); }},
        {"CreateWinLosePanel", UIFactoryService::WinLoseWindowPath, layer(4), false,
         [](F& f, T&) { f.CreateWinLosePanel(true, TypeCharacter::Survivalist, 7, 2); }},
        {"CreateWindowFlyingGift", UIFactoryService::FlyingGiftWindowPath, layer(3), true,
         [&](F& f, T&) { f.CreateWindowFlyingGift(gift); }},
        {"CreateWindowCollectedFlyingGift", UIFactoryService::FlyingGiftCollectedWindowPath, layer(3), true,
         [&](F& f, T&) { f.CreateWindowCollectedFlyingGift(gift); }},
        {"CreateFlyingGiftArea", UIFactoryService::FlyingGiftAreaPath, layer(2), false,
         [](F& f, T&) { f.CreateFlyingGiftArea(); }},
        {"CreateShowDoorRecoveryWindow", UIFactoryService::RecoveryDoorWindowPath, layer(3), true,
         [](F& f, T& t) {
             // The window keeps a reference to its door and its close wrecks it, so the door must
             // be a real one with its services.
             GameObject* object = GameObject::Create("TestDoor");
             // The component has to be on the object before the container injects it, or it would
             // not receive its services.
             Door& door = object->AddComponent<Door>();
             t.game.app.GetContainer().InjectGameObject(*object);
             f.CreateShowDoorRecoveryWindow(door);
         }},
        {"ShowNotEnoughCurrencyWindow", UIFactoryService::NotEnoughCurrencyWindowPath, root, false,
         [](F& f, T&) { f.ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, 30, 100); }},
        {"CreateTalentButton", UIFactoryService::TalentButtonPath,
         [&](T&) -> Transform& { return talentTree.transform(); }, false,
         [&](F& f, T&) { f.CreateTalentButton(talent, talentTree.transform()); }},
        {"CreateTalentNightInWindow", UIFactoryService::TalentNightInWindowPath,
         [&](T&) -> Transform& { return talentTree.transform(); }, false,
         [&](F& f, T&) { f.CreateTalentNightInWindow(2, talentTree.transform()); }},
        {"ShowTalentWindow", UIFactoryService::TalentWindowPath, root, false,
         [](F& f, T&) { f.ShowTalentWindow(); }},
        {"ShowWheelFortune", UIFactoryService::WheelFortuneWindowPath, root, false,
         [](F& f, T&) { f.ShowWheelFortune(); }},
        {"ShowCollectedDailyWindow", UIFactoryService::DailyRewardCollectedWindowPath, root, false,
         [&](F& f, T&) { f.ShowCollectedDailyWindow(reward, dailyWindowBase, 2); }},
        {"CreateDailyRewardsWindow", UIFactoryService::DailyRewardsWindowPath, root, false,
         [](F& f, T&) { EXPECT_NE(f.CreateDailyRewardsWindow(), nullptr); }},
        {"ShowReincarnationWindow", UIFactoryService::ReincarnationWindowPath, root, false,
         [](F& f, T&) { f.ShowReincarnationWindow(GameObject::Create("TestBoss")->AddComponent<Boss>()); }},
        {"ShowProfileWindow", UIFactoryService::ProfileWindowPath, root, false,
         [](F& f, T&) { f.ShowProfileWindow(); }},
        {"ShowDescriptionCharacterWindow(survivalist)", UIFactoryService::DescriptionCharacterWindowPath,
         root, false, [](F& f, T&) { f.ShowDescriptionCharacterWindow(SurvivalistType::Jay); }},
        {"ShowDescriptionCharacterWindow(boss)", UIFactoryService::DescriptionCharacterWindowPath, root,
         false, [](F& f, T&) { f.ShowDescriptionCharacterWindow(TypeBoss::Mara); }},
        {"ShowSimpleAdsWindow", UIFactoryService::ShowSimpleRewardAdsWindowPath, root, false,
         [](F& f, T&) { f.ShowSimpleAdsWindow(); }},
        {"ShowShopWindow", UIFactoryService::ShopWindowPath, root, false,
         [](F& f, T&) { f.ShowShopWindow(true); }},
        {"ShowSettingsWindow", UIFactoryService::SettingsWindowPath, root, false,
         [](F& f, T&) { f.ShowSettingsWindow(); }},
        {"ShowWheelFortuneCollectedWindow", UIFactoryService::WheelFortuneCollectedWindowPath, root, false,
         [](F& f, T&) { f.ShowWheelFortuneCollectedWindow("icon_rubies", 25, ""); }},
        {"ShowShopAttemptsWindow", UIFactoryService::ShopAttemptsWindowPath, root, false,
         [](F& f, T&) { f.ShowShopAttemptsWindow(); }},
        {"ShowReviewWindow", UIFactoryService::ReviewWindowPath, root, false,
         [](F& f, T&) { f.ShowReviewWindow(); }},
        {"ShowFirstWinReward", UIFactoryService::FirstWinRewardWindowPath, root, false,
         [](F& f, T&) { f.ShowFirstWinReward(30); }},
        {"ShowWindowActivateBoosterPaid", UIFactoryService::ActivateBoosterSurvPaidWindowPath, root, false,
         [&](F& f, T&) {
             f.ShowWindowActivateBoosterPaid(
                 true, 20, translate, [] {}, "icon");
         }},
        {"CreateBoosterVampirism", UIFactoryService::BoosterPaidVampirismButtonPath, layer(2), false,
         [&](F& f, T&) { f.CreateBoosterVampirism(survivalist); }},
        {"CreateBoosterDemonPatron", UIFactoryService::BoosterPaidDemonPatronButtonPath, layer(2), false,
         [&](F& f, T&) { f.CreateBoosterDemonPatron(survivalist); }},
        {"ShowWindowExitTutorial", UIFactoryService::WindowExitTutorialPath, root, false,
         [](F& f, T&) { f.ShowWindowExitTutorial(); }},
        {"CreateExitButtonTutorial", UIFactoryService::ButtonExitTutorialPath, root, false,
         [](F& f, T&) { f.CreateExitButtonTutorial(); }},
        {"ShowMemonsFactoryWindow", UIFactoryService::MemonsFactoryWindowPath, root, false,
         [](F& f, T&) { f.ShowMemonsFactoryWindow(); }},
        {"ShowMergeMemonWindow", UIFactoryService::MemonMergeWindowPath, root, false,
         [](F& f, T&) {
             f.ShowMergeMemonWindow(TestMemonCard(), TestMemonCard());
         }},
        {"ShowMemonBottleWindow", UIFactoryService::BottleMemonWindowPath, root, false,
         [](F& f, T&) { f.ShowMemonBottleWindow(TestBottleCard()); }},
        {"ShowSendMemonWindow", UIFactoryService::SendMemomWindowPath, root, false,
         [](F& f, T&) { f.ShowSendMemonWindow("memon_1_1"); }},
        {"ShowInformationWindow", UIFactoryService::InformationWindowPath, root, false,
         [](F& f, T&) { f.ShowInformationWindow("About"); }},
        {"CreateMemonTutorialHand", UIFactoryService::MemonTutorialHandPath,
         [&](T&) -> Transform& { return memons.transform(); }, false,
         [&](F& f, T&) {
             // Both holders were given a RectTransform by Holder, so the pointers can be
             // dereferenced. The hand is expected under the first of the two.
             f.CreateMemonTutorialHand(*memons.GetComponent<RectTransform>(),
                                       *memon2.GetComponent<RectTransform>(), nullptr);
         }},
        {"ShowMergeBottleWindow", UIFactoryService::BottleMergeWindowPath, root, false,
         [](F& f, T&) { f.ShowMergeBottleWindow(TestBottleCard(), TestBottleCard()); }},
        {"ShowNotReadyMergeWindow", UIFactoryService::NotReadyMergeWindowPath, root, false,
         [](F& f, T&) { f.ShowNotReadyMergeWindow(TypeNotReadyMerge::MaxLevel); }},
        {"ShowSendFeedbackWindow", UIFactoryService::SendFeedbackWindowPath, root, false,
         [](F& f, T&) { f.ShowSendFeedbackWindow(); }},
        {"ShowOfferMemonShopWindow", UIFactoryService::ExtraMemonShopWindowPath, root, false,
         [](F& f, T&) { f.ShowOfferMemonShopWindow(); }},
        {"ShowMessageWindow", UIFactoryService::MessageWindowPath, root, false,
         [](F& f, T&) { f.ShowMessageWindow("Hello"); }},
        {"ShowSelectTeamCombat", UIFactoryService::SelectMemonCombatWindowPath, root, false,
         [](F& f, T&) { f.ShowSelectTeamCombat(); }},
        {"ShowMessageWindow(title)", UIFactoryService::MessageWithTitleWindowPath, root, false,
         [](F& f, T&) { f.ShowMessageWindow("Title", "Body"); }},
        {"CreateElementUI(root) ExitNightWindow", "ExitNightWindow", root, false,
         [](F& f, T&) { f.CreateElementUI<ExitNightWindow>("ExitNightWindow"); }},
        {"CreateElementUI(root) LiederboardWindow", "LiederboardWindow", root, false,
         [](F& f, T&) { f.CreateElementUI<LiederboardWindow>("LiederboardWindow"); }},
        // the generic operations and the paths their callers hold
        {"CreateElementUI(layer)", "EndCombatWindow", layer(4), false,
         [](F& f, T&) { f.CreateElementUI<PlaceholderWindow>("EndCombatWindow", PriorityIndexUI::EndUI); }},
        {"CreateElementUI(layer 3)", "HandPrefab", layer(3), false,
         [](F& f,
            T&) { f.CreateElementUI<PlaceholderWindow>("HandPrefab", PriorityIndexUI::AppearingOccasionally); }},
    };
    // The table entries will point into these strings, so the vector must not change once the
    // pointers are taken below.
    std::vector<std::string> rootPaths = {
        "MatchingCombatWindow", "BuyFlaskManaWindow"};
    std::vector<OpenCase> all = cases;
    // Added with a null path for now; the opening function has its own copy of the string and does
    // not depend on the table's pointer.
    for (const auto& path : rootPaths)
        all.push_back({"CreateElementUI(root)", nullptr, root, false,
                       [path](F& f, T&) { f.CreateElementUI<PlaceholderWindow>(path); }});
    all.push_back({"CreateElementUI(root) OfferWindow", "OfferWindow", root, false,
                   [](F& f, T&) { f.CreateElementUI<OfferViewWrapper>("OfferWindow"); }});
    all.push_back({"CreateElementUI(parent)", "OfferLine", [&](T&) -> Transform& { return characters.transform(); },
                   false, [&characters](F& f, T&) {
                       f.CreateElementUI<OfferViewWrapper>("OfferLine", characters.transform());
                   }});
    // The root paths were appended directly after the copied cases, so path i belongs to entry
    // cases.size() + i: with two paths, the first two entries after the table. Appending anything
    // before them would shift the paths onto the wrong entries. It must also happen before the
    // loop, which builds a string from each path.
    for (size_t i = 0; i < rootPaths.size(); ++i) all[cases.size() + i].path = rootPaths[i].c_str();

    // Capture begins after the setup above, so the errors counted at the end come from opening and
    // closing the cases.
    LogCapture log;
    // The counter is not reset per test, so its value is remembered here and compared at the end.
    int componentErrors = Log::ComponentErrorCount();
    for (const auto& c : all) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.path);
        c.open(factory, *this);
        // Fetched after opening, so the check uses the parent as it is once the call has done its
        // work.
        Transform& parent = c.parent(*this);
        // The factory's return value is not used: looking under the expected parent proves the
        // placement as well as the creation. A miss ends the whole test, since the steps below
        // need the object.
        GameObject* opened = Newest(parent, Leaf(c.path));
        ASSERT_NE(opened, nullptr) << "not under " << parent.GetGameObject().Path();
        // Read before any time passes, so a blocking window must count from the moment it opens.
        EXPECT_EQ(factory.IsBlockingRaycast(), c.blocking);
        // The raw pointer is of no use once the object is destroyed; the Ref turns false instead
        // and can be tested.
        Ref<GameObject> window(opened);
        game.Advance(0.3);  // past the fade-in, when taps count
        // HUD pieces have no close button and the result window leaves only for the menu: they go
        // with the level scene
        static const std::set<std::string> withoutClose = {
            UIFactoryService::CountCurrencyViewPath, UIFactoryService::TimerFirstInstBossPath,
            UIFactoryService::BossIconGroupPath, UIFactoryService::RepairDoorButtonPath,
            UIFactoryService::TimerEndGamePath, UIFactoryService::SurvivalistIconGCPath,
            UIFactoryService::ButtonExitTutorialPath,
            UIFactoryService::WinLoseWindowPath, UIFactoryService::FlyingGiftAreaPath,
            UIFactoryService::ActivateBossBoosterButtonPath, UIFactoryService::PanelLevelBoosterPath,
            UIFactoryService::BoosterPaidVampirismButtonPath, UIFactoryService::BoosterPaidDemonPatronButtonPath,
            // the level-booster choice leaves only with a choice
            UIFactoryService::PanelSwitchBoosterLevelBossPath,
            // the arena's result leaves only for the menu, the matching window with the scene
            "EndCombatWindow", "MatchingCombatWindow",
            // a message goes by itself, the balance panel when the download ends
            UIFactoryService::SimpleMessagePanelPath, UIFactoryService::LoadingBalancePanelPath,
            // a character tile goes with its panel
            UIFactoryService::SwitchButtonCharacterPath,
            // the merge tutorial's hand goes with its card
            UIFactoryService::MemonTutorialHandPath,
            // a talent's node and a night's block are parts of the talent window
            UIFactoryService::TalentButtonPath, UIFactoryService::TalentNightInWindowPath,
            // an offer line goes when bought or run out
            "OfferLine"};
        // Looked up by path, not by operation, so calls that share a template share the exemption.
        // This branch skips the blocking check at the end of the loop; for the one blocking piece
        // in the set, the level-booster choice, the next case expects no blocking and so covers
        // it.
        if (withoutClose.count(c.path)) {
            Destroy(opened);
            game.Advance(0.05);
            EXPECT_FALSE(window);
            continue;
        }
        // its own close button, not one of a piece inside it
        GameObject* close = nullptr;
        WindowBase* own = opened->GetComponent<WindowBase>();
        for (auto* button : opened->GetComponentsInChildren<Button>()) {
            const std::string& name = button->gameObject().Name();
            // A window can contain another piece with its own WindowBase and its own button of the
            // same name. Comparing the nearest WindowBase above the button with the opened
            // object's own rules those out.
            if ((name == "ButtonClose" || name == "ButtonOk") &&
                button->gameObject().GetComponentInParent<WindowBase>() == own) {
                close = &button->gameObject();
                break;
            }
        }
        ASSERT_NE(close, nullptr) << "no button closes it";
        // A real tap instead of a call to Close, so the button must be reachable and connected for
        // the window to go.
        game.Tap(*close);
        // Past the 0.2 s fade-out, after which a closing window is destroyed.
        game.Advance(0.25);
        EXPECT_FALSE(window) << "still open after its close button";
        // Compared as a string because two char pointers to equal text need not be equal.
        if (std::string(c.path) == UIFactoryService::FirstWinRewardWindowPath) {
            // closing the first-win window asks for a rating; that window goes too
            GameObject* review = Newest(Root(), Leaf(UIFactoryService::ReviewWindowPath));
            EXPECT_NE(review, nullptr) << "no rating window after the first win";
            // The expectation above does not stop the test, so a missing window must not be
            // dereferenced. Destroying the one that is there keeps it from lying over the cases
            // that follow.
            if (review) Destroy(review);
            game.Advance(0.05);
        }
        // A closed window must have left the blocking list, or the input behind it would stay
        // blocked.
        EXPECT_FALSE(factory.IsBlockingRaycast());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Log::ComponentErrorCount(), componentErrors);
}

// Written as try and catch because the text of the error matters, not just its type: it has to
// name the template so that a wrong path can be traced.
TEST_F(UIFactoryTest, AMissingTemplateIsAnErrorNamingItsPath) {
    try {
        factory.InstGoOnRootUI("NoSuchWindow");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchWindow"), std::string::npos) << e.what();
    }
}

TEST_F(UIFactoryTest, SceneWithoutUIRootIsAnErrorNamingTheTag) {
    // Static, so the scene is registered once, on the first run of this test.
    static const SceneRegistration bare{"UIFactoryBareScene", [] { GameObject::Create("Nothing"); }};
    game.app.Harness().LoadScene("UIFactoryBareScene");
    try {
        // The factory reference is still the one from the first scene; it must look for the root
        // again and report the missing tag.
        factory.ShowInformationWindow("x");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("RootUI"), std::string::npos) << e.what();
    }
}

// Blocking here has two holders, the window and the tab inside it. The test removes the inner one
// first, because a single on/off flag would be cleared too early at that point.
TEST_F(UIFactoryTest, CreateWindowBlocksUntilBothItAndItsTabAreGone) {
    Survivalist& survivalist = GameObject::Create("Survivalist")->AddComponent<Survivalist>();
    EXPECT_FALSE(factory.IsBlockingRaycast());
    factory.ShowCreateBuildingWindow(TestTile());
    auto* tab = factory.ShowPanelTabCreateBuilding(0, survivalist);
    EXPECT_TRUE(factory.IsBlockingRaycast());
    // the tab fills itself through the factory as it opens

    // the buttons of tab 1, in the tab's order
    std::vector<TypeBuilding> types;
    for (auto* button : tab->gameObject().GetComponentsInChildren<ButtonCreateBuilding>())
        types.push_back(button->GetTypeBuilding());
    // Compares number, kinds and order at once, so an extra button or a swapped pair fails.
    EXPECT_EQ(types, (std::vector<TypeBuilding>{TypeBuilding::Turret, TypeBuilding::SolarBattery,
                                                TypeBuilding::UncleanRepairStation}));

    // The tab's parent is the window itself. It has to be taken before the tab is destroyed, since
    // the way to it runs through the tab.
    Ref<GameObject> window(tab->transform().Parent()->GetGameObject());
    Destroy(&tab->gameObject());
    game.Advance(0.02);
    EXPECT_TRUE(factory.IsBlockingRaycast()) << "the window is still open";
    Destroy(window.Get());
    game.Advance(0.02);
    EXPECT_FALSE(factory.IsBlockingRaycast());
    // With no tab left there is nowhere to put the buttons, and the factory must say so with a
    // logic_error instead of creating them loose.
    EXPECT_THROW(factory.CreateButtonsCreateBuildings(0, survivalist), std::logic_error);
}

// The window is never closed here. Its scene goes away with it, and the factory, which lives on
// across scenes, must not keep blocking for an object that no longer exists.
TEST_F(UIFactoryTest, BlockingListEmptiesOnASceneChange) {
    factory.ShowBuildingUpgradeWindow(TestBuilding());
    EXPECT_TRUE(factory.IsBlockingRaycast());
    game.app.Harness().LoadScene(UIGame::SceneName);
    EXPECT_FALSE(factory.IsBlockingRaycast());
}

// The button's anchored position, and the position and mirroring the purchase window must get for
// it.
struct PlacementCase {
    Vector2 anchored;
    Vector2 placed;
    bool mirrored;
};

TEST(UIFactoryPlacement, TalentPurchaseWindowSitsBesideItsButtonAndMirrorsOnTheRight) {
    // One rule fits all four cases. Take x + 50 and y + 200; if the new x is above 0, its sign is
    // flipped and the window is mirrored. So -100 gives -50 unmirrored, 20 gives 70 and then -70
    // mirrored, and -50 gives exactly 0, which stays unmirrored.
    const PlacementCase cases[] = {
        {{-100, 40}, {-50, 240}, false},
        {{20, 40}, {-70, 240}, true},
        {{-50, 0}, {0, 200}, false},  // exactly at the middle: not mirrored
        {{0, -300}, {-50, -100}, true},
    };
    for (const auto& c : cases) {
        auto placement = UIFactoryService::PlaceBuyTalentWindow(c.anchored);
        EXPECT_EQ(placement.AnchoredPosition.x, c.placed.x) << c.anchored.x;
        EXPECT_EQ(placement.AnchoredPosition.y, c.placed.y) << c.anchored.x;
        EXPECT_EQ(placement.Mirrored, c.mirrored) << c.anchored.x;
    }
}

// At most one purchase window may be open, whichever button it hangs under. The test opens three
// in turn, on the left button, the right one and the left one again, and checks that each new one
// removes the one before.
TEST_F(UIFactoryTest, ASecondTalentPurchaseWindowReplacesTheFirst) {
    auto& tree = Holder("TalentTree");
    ButtonTalentData data;
    data.TalentData.NumberTalent = 7;
    data.NumberNight = 3;
    data.Priority = 1;
    data.DeltaX = -0.5f;
    auto* button = factory.CreateTalentButton(data, tree.transform());
    auto* rect = button->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition().x, -150);
    EXPECT_EQ(rect->AnchoredPosition().y, -500);
    EXPECT_EQ(button->NumberTalent(), 7);
    EXPECT_EQ(button->NumberNight(), 3);

    factory.ShowBuyTalentWindow(7, *button);
    // The window is made below its button in the hierarchy, so it is searched for there and its
    // anchored position is measured from the button.
    auto* first = button->gameObject().GetComponentInChildren<BuyTalentWindow>();
    ASSERT_NE(first, nullptr);
    Ref<BuyTalentWindow> firstRef(first);
    // a button in the left half: 50 right of it and 200 above where it was made, not mirrored
    auto* placed = first->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(placed->AnchoredPosition().x, 50);
    EXPECT_EQ(placed->AnchoredPosition().y, -80 + 200);
    EXPECT_FALSE(first->IsMirrored());
    EXPECT_EQ(first->NumberTalent(), 7);

    // in the right half it opens to the left, mirrored
    ButtonTalentData right = data;
    // A copy that differs only in DeltaX, so the change of side alone must cause the mirroring.
    right.DeltaX = 0.5f;
    auto* rightButton = factory.CreateTalentButton(right, tree.transform());
    factory.ShowBuyTalentWindow(7, *rightButton);
    auto* mirrored = rightButton->gameObject().GetComponentInChildren<BuyTalentWindow>();
    ASSERT_NE(mirrored, nullptr);
    EXPECT_TRUE(mirrored->IsMirrored());
    EXPECT_EQ(mirrored->gameObject().GetComponent<RectTransform>()->AnchoredPosition().x, -50);
    // The replaced window is only marked when the new one opens; this step lets it go before the
    // Ref is tested.
    game.Advance(0.02);
    EXPECT_FALSE(firstRef) << "the first window is gone";

    Ref<BuyTalentWindow> secondRef(mirrored);
    factory.ShowBuyTalentWindow(8, *button);
    // From here firstRef follows the second window, so the next check is about the window under
    // the right button.
    firstRef = secondRef;
    game.Advance(0.02);
    EXPECT_FALSE(firstRef) << "the first window is gone";
    // The left button has had two windows by now, the first and the third; a count of one shows
    // that the first did not stay behind.
    EXPECT_EQ(button->gameObject().GetComponentsInChildren<BuyTalentWindow>().size(), 1u);
}

TEST_F(UIFactoryTest, SelectLevelPanelNumbersEveryNightFromOne) {
    factory.CreateSelectLevelPanel();
    auto& buttons = game.Find("RootUI/SelectLevelPanel/Panel/ParentButtonsSelectLevel");
    std::vector<std::string> numbers;
    for (auto* button : buttons.GetComponentsInChildren<SelectLevelButton>())
        numbers.push_back(std::to_string(button->NumberLevel()));
    // The size is asserted first, so an empty or short list cannot pass the loop below unnoticed.
    // Button 0 must carry 1 and button 14 must carry 15.
    ASSERT_EQ(numbers.size(), 15u);
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(i + 1));
}

TEST_F(UIFactoryTest, LobbyShowsTheOwnCharacterAmongTheOpponents) {
    auto stats = game.app.Resolve<IStatsService>();
    // Turns the icons under one parent into text such as "RunSurvivalistIcon 2 own": the side, the
    // type as a number, and a mark for the player's own character. The window is looked up anew on
    // each call, because the test destroys it and opens another.
    auto icons = [&](const char* parent) {
        std::vector<std::string> out;
        for (auto* icon : game.Find(std::string("RootUI/MathingWindow/Panel/") + parent)
                              .GetComponentsInChildren<IconMatching>()) {
            // Which type an icon holds depends on its side, so only the getter for that side is
            // used.
            const int type = icon->IsBoss() ? static_cast<int>(icon->GetTypeBoss())
                                            : static_cast<int>(icon->GetSurvivalistType());
            out.push_back(std::string(icon->IsBoss() ? "RunBossIcon " : "RunSurvivalistIcon ") +
                          std::to_string(type) + (icon->IsSelf() ? " own" : ""));
        }
        return out;
    };
    stats->SetCurrentSurvivalist(SurvivalistType::Rennie);
    factory.ShowMatchingWindow();
    auto bosses = icons("ParentBossIcons");
    auto survivalists = icons("ParentSurvivalistIcons");
    ASSERT_FALSE(survivalists.empty());
    // The player's own icon must come first on its side; the loops below make sure no other icon
    // on either side carries the mark.
    EXPECT_EQ(survivalists.front(), "RunSurvivalistIcon 2 own");
    for (auto& b : bosses) EXPECT_EQ(b.find(" own"), std::string::npos) << b;
    for (size_t i = 1; i < survivalists.size(); ++i)
        EXPECT_EQ(survivalists[i].find(" own"), std::string::npos);
    // Must be gone before the second window opens, or the lookup by path could find the old one
    // and read its icons.
    Destroy(&game.Find("RootUI/MathingWindow"));
    game.Advance(0.02);

    // A survivalist was chosen earlier, yet choosing a boss now must move the player's own icon to
    // the boss side and leave none among the survivalists.
    stats->SetCurrentBoss(TypeBoss::Ven);
    factory.ShowMatchingWindow();
    bosses = icons("ParentBossIcons");
    ASSERT_FALSE(bosses.empty());
    EXPECT_EQ(bosses.front(), "RunBossIcon 4 own");
    for (size_t i = 1; i < bosses.size(); ++i) EXPECT_EQ(bosses[i].find(" own"), std::string::npos);
    for (auto& s : icons("ParentSurvivalistIcons")) EXPECT_EQ(s.find(" own"), std::string::npos) << s;
}

TEST_F(UIFactoryTest, SurvivalistJoystickGoesWhenTheSurvivalistLiesDown) {
    Survivalist& survivalist = GameObject::Create("Survivalist")->AddComponent<Survivalist>();
    // Held by Ref because the test expects one stick to vanish and the other to stay.
    Ref<Joystick> walking(factory.CreateJoystick(survivalist));
    Ref<Joystick> boss(factory.CreateJoystickBoss());
    ASSERT_TRUE(walking);
    EXPECT_EQ(walking->transform().Parent(), &Layer(1));
    EXPECT_EQ(boss->transform().Parent(), &Layer(1));
    boss->SetDirection({1, 0});
    // The direction is read from the input service, not from the stick, which shows that the two
    // are connected.
    EXPECT_EQ(game.app.Resolve<IInputService>()->Direction().x, 1) << "the boss's stick steers";
    // A full second changes nothing by itself, so the removal below must come from lying down and
    // not from a timer.
    game.Advance(1);
    EXPECT_TRUE(walking);
    survivalist.IsOnBed.SetValue(true);
    game.Advance(0.02);
    EXPECT_FALSE(walking);
    EXPECT_TRUE(boss) << "the boss's stick stays";
}

// The buttons share one panel that the factory has to remember between calls. The test covers the
// three states that memory can be in: panel alive, panel gone, and panel marked for destruction
// but still present.
TEST_F(UIFactoryTest, LevelBoosterPanelIsMadeOnceAndRemadeAfterItGoes) {
    ActiveStateBoosterBossData data{"", 0, 30};
    int pressed = 0;
    auto* first = factory.CreateButtonActiveBoosterLevelBoss(
        TypeBoosterLevelBoss::Defense, [&] { ++pressed; }, data, 1);
    auto* second = factory.CreateButtonActiveBoosterLevelBoss(
        TypeBoosterLevelBoss::Attack, [] {}, data, 2);
    GameObject* panel = &first->transform().Parent()->GetGameObject();
    // Compared by address, so a second panel that merely looked the same would fail.
    EXPECT_EQ(&second->transform().Parent()->GetGameObject(), panel);
    // Called directly instead of tapped; it must run the callback given at creation exactly once.
    first->TryActivateBooster();
    EXPECT_EQ(pressed, 1);
    Destroy(panel);
    game.Advance(0.02);
    auto* third = factory.CreateButtonActiveBoosterLevelBoss(
        TypeBoosterLevelBoss::Speed, [] {}, data, 3);
    EXPECT_EQ(third->transform().Parent()->Parent(), &Layer(1));
    // One child means that the old panel has left the layer and a single new one stands in its
    // place.
    EXPECT_EQ(Layer(1).ChildCount(), 1);

    // a request in the frame the panel is destroyed must not land on the dying panel
    game.Advance(0.02);
    // No time is advanced before the next request, so the panel is still on the layer but about to
    // go. A button added to it would be destroyed with it in the following step.
    Destroy(&third->transform().Parent()->GetGameObject());
    Ref<ButtonActivateBooster> fourth(factory.CreateButtonActiveBoosterLevelBoss(
        TypeBoosterLevelBoss::Defense, [] {}, data, 4));
    game.Advance(0.02);
    EXPECT_TRUE(fourth) << "the button went with the old panel";
}

TEST_F(UIFactoryTest, DailyRewardPopupGetsTheMultipliedCountAndTheBossCardFlag) {
    // Stands in for the daily window; its WindowBase is what the popup must close along with
    // itself.
    auto& owner = GameObject::Create("Daily", &Root())->AddComponent<WindowBase>();
    DailyRewardData reward;
    reward.Count = 15;
    reward.TypeReward = TypeDailyReward::CardsBoss;
    reward.Icon = "icon_cards_boss";
    factory.ShowCollectedDailyWindow(reward, owner, 2);
    auto* popup = game.Find("RootUI/DailyRewardCollectedWindow").GetComponent<DailyRewardCollectedWindow>();
    ASSERT_NE(popup, nullptr);
    // The count is multiplied by the last argument of the call: 15 x 2 = 30.
    EXPECT_EQ(popup->CountText()->GetText(), "30");
    EXPECT_TRUE(popup->BossCardIcon()->gameObject().ActiveSelf());
    EXPECT_EQ(popup->IconCurrency()->Sprite(), "icon_cards_boss");
    popup->Close();  // closes the daily window it was given as well
    // Checked with no time advanced, so the owner has begun to close but may still be fading out.
    EXPECT_TRUE(owner.IsClosing());
}

TEST_F(UIFactoryTest, MessageWindowReturnsAWindowWhoseCloseCanBeAwaited) {
    MessageWindow* window = factory.ShowMessageWindow("Saved");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(game.Label("RootUI/MessageWindow/Panel/TextMessage"), "Saved");
    int closed = 0;
    window->GetWindowBase()->Closed.Add(Owner::Unowned(), [&] { ++closed; });
    // Taps count only once the fade-in is over.
    game.Advance(0.3);
    game.Tap("RootUI/MessageWindow/Panel/ButtonOk");
    // The listener has already run right after the tap, so waiting code learns of the close
    // without waiting for the fade-out.
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace nk
