/*
 * Creates the game's windows, HUD pieces and buttons from templates named by path. A method picks
 * a parent (the root UI, a numbered layer or a given transform), Create instantiates the template
 * there and Require finds the component, which then usually receives its data through a call such
 * as Run or Open. Windows made through CreateBlocking also join a list that IsBlockingRaycast
 * reads. Some references carry state between calls: the create-building window must be open before
 * its tab, and the tab before its buttons.
 */
#include "game/ui/UIFactoryService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BuildingsData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/economy/ButtonTalent.h"
#include "game/economy/ButtonTalentData.h"
#include "game/economy/BuyTalentWindow.h"
#include "game/economy/DailyRewardCollectedWindow.h"
#include "game/economy/DailyRewardData.h"
#include "game/economy/DailyRewardWindow.h"
#include "game/economy/MemonOfferShopWindow.h"
#include "game/economy/ShopWindow.h"
#include "game/economy/TalentNightInWindow.h"
#include "game/economy/TalentWindow.h"
#include "game/economy/WheelFortune.h"
#include "game/economy/WheelFortuneCollectedWindow.h"
#include "game/frame/IInputService.h"
#include "game/frame/Joystick.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/Survivalist.h"
#include "game/match/tutorial/WindowExitTutorial.h"
#include "game/match/ui/ActivateBoosterSurvPaidWindow.h"
#include "game/match/ui/BossIconGroup.h"
#include "game/match/ui/ButtonActivateBooster.h"
#include "game/match/ui/ButtonActivateBoosterSurvPayd.h"
#include "game/match/ui/ButtonCreateBuilding.h"
#include "game/match/ui/ButtonRepairDoor.h"
#include "game/match/ui/FirstWinRewardWindow.h"
#include "game/match/ui/FlyingGiftArea.h"
#include "game/match/ui/FlyingGiftCollectedWindow.h"
#include "game/match/ui/FlyingGiftWindow.h"
#include "game/match/ui/PanelBoosterLevelBoss.h"
#include "game/match/ui/PanelTabCreateBuilding.h"
#include "game/match/ui/RecoveryDoorWindow.h"
#include "game/match/ui/ReincarnationWindow.h"
#include "game/match/ui/ResourcesPlayerHUD_View.h"
#include "game/match/ui/SimpleMessagePanel.h"
#include "game/match/ui/SurvivalistIcon.h"
#include "game/match/ui/SurvivalistIconGroup.h"
#include "game/match/ui/SwitchPanelBoosterLevelBoss.h"
#include "game/match/ui/Timer.h"
#include "game/match/ui/TimerFirstInstBoss.h"
#include "game/match/ui/WinLoseWindow.h"
#include "game/match/ui/WindowCreateBuilding.h"
#include "game/match/ui/WindowUpgradeBuilding.h"
#include "game/memons/BottleMemonWindow.h"
#include "game/memons/BottleMergeWindow.h"
#include "game/memons/MemonFactoryWindow.h"
#include "game/memons/MemonMergeWindow.h"
#include "game/memons/MemonTutorialHand.h"
#include "game/memons/NotReadyMergeWindow.h"
#include "game/memons/SelectTeamCombatWindow.h"
#include "game/memons/SendMemonWindow.h"
#include "game/menu/ButtonSwitchCharacter.h"
#include "game/menu/DescriptionCharacterWindow.h"
#include "game/menu/IconMatching.h"
#include "game/menu/MatchingWindow.h"
#include "game/menu/ProfileWindow.h"
#include "game/menu/SelectLevelButton.h"
#include "game/menu/SelectLevelPanel.h"
#include "game/menu/SettingsWindow.h"
#include "game/online/ReviewWindow.h"
#include "game/online/SendFeedbackWindow.h"
#include "game/online/ShowSimpleRewardAdsWindow.h"
#include "game/ui/InformationWindow.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/MessageWithTitleWindow.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {

// The on-screen joystick: a ring in the lower middle of the screen with its knob.
const TemplateRegistration joystickTemplate{
    UIFactoryService::JoystickResourcesPath, [](GameObject& root) {
        // Anchored to the middle of the bottom edge, not to the centre as UIBuilder::Place would
        // do, so the ring stays 380 units up whatever the screen's height.
        root.AddComponent<RectTransform>().Place({0.5f, 0}, {0, 380}, {380, 380});
        root.AddComponent<Image>("ui_joystick_base", Color::Rgb(255, 255, 255, 90));
        root.AddComponent<Joystick>();
        UIBuilder::Icon(root, "Knob", "ui_joystick_knob", {0, 0}, {150, 150})
            .SetColor(Color::Rgb(255, 255, 255, 170));
    }};

// Instantiates through the factory's own container, whichever the engine holds.
class ContainerScope {
public:
    // Remembers the engine's container and swaps it only when one is given. With null the scope
    // changes nothing, and the destructor puts the same container back.
    explicit ContainerScope(Container* container)
        : _engine(Engine::Current()), _previous(_engine.GetContainer()) {
        if (container) _engine.SetContainer(container);
    }
    // Restoring in the destructor also covers an exception thrown while a template is being built.
    ~ContainerScope() { _engine.SetContainer(_previous); }
    // A copy would restore the container a second time, possibly after someone else had changed
    // it.
    ContainerScope(const ContainerScope&) = delete;
    ContainerScope& operator=(const ContainerScope&) = delete;

private:
    // Must stay declared before _previous: members are initialised in this order, and _previous is
    // read through _engine.
    Engine& _engine;
    Container* _previous;
};

// Finds the scene object that will act as a parent. It throws instead of returning null, so
// callers use the result without a test; the active scene must hold an object with this tag.
Transform& Tagged(const std::string& tag) {
    GameObject* object = GameObject::FindWithTag(tag);
    if (!object)
        throw std::runtime_error(Str("the scene \"", Engine::Current().ActiveSceneName(),
                                     "\" has no object tagged \"", tag, "\""));
    return object->transform();
}

// Finds T on the object or among its children, so the component may sit below the template's root.
// The object must not be null. The result is a reference into that object and lasts no longer than
// it does.
template <typename T>
T& Require(GameObject* object, const std::string& path) {
    T* component = object->GetComponentInChildren<T>(true);
    if (!component) {
        // The new object is already in the scene, so it is destroyed before the throw; otherwise a
        // half-working window would stay on screen.
        Destroy(object);
        throw std::runtime_error(Str("the template \"", path, "\" has no ", typeid(T).name()));
    }
    return *component;
}

}  // namespace

// The services are shared, but the container is kept as a plain pointer and must outlive the
// factory.
UIFactoryService::UIFactoryService(std::shared_ptr<IStaticDataService> staticDataService,
                                   Container& container, std::shared_ptr<IInputService> inputService,
                                   std::shared_ptr<IPreGameCoreService> preGameCoreService,
                                   std::shared_ptr<IStatsService> statsService)
    : _staticDataService(std::move(staticDataService)),
      _container(&container),
      _inputService(std::move(inputService)),
      _preGameCoreService(std::move(preGameCoreService)),
      _statsService(std::move(statsService)) {}

UIFactoryService::~UIFactoryService() = default;

// ---- placement

Transform& UIFactoryService::GetRootTransform() {
    return Tagged(RootUITag);
}

// The enum's number becomes the end of the tag, so EndUI looks for the prefix followed by "4".
// Renumbering PriorityIndexUI means changing the scene's tags as well.
Transform& UIFactoryService::GetLayerUI(PriorityIndexUI priorityIndexUI) {
    return Tagged(LayerTagPrefix + std::to_string(static_cast<int>(priorityIndexUI)));
}

// Throws when the scene lacks that layer, and in that case the transform keeps its old parent.
void UIFactoryService::MoveToLayer(Transform& transform, PriorityIndexUI priorityIndexUI) {
    transform.SetParent(&GetLayerUI(priorityIndexUI));
}

// The step the other creation methods end in. With inject the engine works with this factory's
// container for the length of the call and gets its own back on return; without it the container
// is left alone.
GameObject* UIFactoryService::Create(const std::string& path, Transform& parent, bool inject) {
    if (!inject) return Resources::Instantiate(path, &parent, std::nullopt, false);
    ContainerScope scope(_container);
    return Resources::Instantiate(path, &parent, std::nullopt, true);
}

// Gives a valid pointer or throws, which is why callers chain Run or Open straight onto the
// result. The object belongs to the scene, so the pointer must not be deleted.
template <typename T>
T* UIFactoryService::Create(const std::string& path, Transform& parent) {
    return &Require<T>(Create(path, parent, true), path);
}

// Like Create, but the window also counts for IsBlockingRaycast until its object is destroyed. Use
// it for windows that should stop taps from reaching the match.
template <typename T>
T* UIFactoryService::CreateBlocking(const std::string& path, Transform& parent) {
    T* component = Create<T>(path, parent);
    AddBlocking(component->gameObject());
    return component;
}

void UIFactoryService::AddBlocking(GameObject& object) {
    // Entries of destroyed windows are cleared on each add, so the list does not grow with every
    // window opened during a night.
    std::erase_if(_blockingWindows, [](const Ref<GameObject>& window) { return !window; });
    _blockingWindows.emplace_back(object);
}

// Looks for one live entry and leaves the dead ones for AddBlocking to clear. Only windows put on
// the list count: the shop or settings window, made with plain Create, does not make this true.
bool UIFactoryService::IsBlockingRaycast() const {
    // a window leaves the list when its object is destroyed, by Close or by a scene change
    return std::any_of(_blockingWindows.begin(), _blockingWindows.end(),
                       [](const Ref<GameObject>& window) { return static_cast<bool>(window); });
}

// Hands back the bare object without looking for a component; a caller that needs one passes the
// result to Require, as ShowMessageWindow does.
GameObject* UIFactoryService::InstGoOnRootUI(const std::string& resourcesPath) {
    return Create(resourcesPath, GetRootTransform());
}

GameObject* UIFactoryService::InstGoOnLayer(const std::string& resourcesPath,
                                            PriorityIndexUI priorityIndexUI) {
    return Create(resourcesPath, GetLayerUI(priorityIndexUI));
}

GameObject* UIFactoryService::InstGoUnder(const std::string& resourcesPath, Transform& parent) {
    return Create(resourcesPath, parent);
}

// ---- the night

Joystick* UIFactoryService::CreateJoystick(Survivalist& survivalist) {
    // The false skips injection. This stick is not registered with the input service here either,
    // unlike the one from CreateJoystickBoss, so the caller works with the returned pointer.
    GameObject* object = Create(JoystickResourcesPath, GetLayerUI(PriorityIndexUI::Started), false);
    Joystick& joystick = Require<Joystick>(object, JoystickResourcesPath);
    // The handler runs after this function has returned, and the stick may be destroyed by other
    // means first, so it keeps a Ref and not the raw pointer.
    Ref<GameObject> stick(object);
    // lying down on a bed ends the walk: the stick goes at once
    joystick.AddSubscription(survivalist.IsOnBed.Subscribe([stick](const bool& onBed) {
        // The pending test prevents a second Destroy when the value is reported again before the
        // first has taken effect.
        if (onBed && stick && !stick->IsDestroyPending()) Destroy(stick.Get());
    }));
    return &joystick;
}

Joystick* UIFactoryService::CreateJoystickBoss() {
    Joystick* joystick = Create<Joystick>(JoystickResourcesPath, GetLayerUI(PriorityIndexUI::Started));
    // Registered here, so the caller need not pass the stick on to the input service.
    _inputService->RegisterJoystick(joystick);
    return joystick;
}

ResourcesPlayerHUD_View* UIFactoryService::CreateResourcesPlayerHUD(Survivalist& survivalist) {
    auto* view = Create<ResourcesPlayerHUD_View>(CountCurrencyViewPath, GetLayerUI(PriorityIndexUI::Started));
    view->Init(survivalist);
    return view;
}

void UIFactoryService::ShowBuildingUpgradeWindow(BuildingBase& buildingBase) {
    CreateBlocking<WindowUpgradeBuilding>(WindowUpgradeBuildingPath,
                                          GetLayerUI(PriorityIndexUI::AppearingOccasionally))
        ->Open(buildingBase);
}

void UIFactoryService::ShowCreateBuildingWindow(FloorTileRoom& floorTileRoom) {
    auto* window = CreateBlocking<WindowCreateBuilding>(WindowCreateBuildingPath,
                                                        GetLayerUI(PriorityIndexUI::AppearingOccasionally));
    // The window and tile are remembered because the tab and its buttons are created by separate
    // calls that receive neither.
    _currentWindowCreateBuilding = window;
    _currentFloorTileRoom = &floorTileRoom;
    window->Open(floorTileRoom);
}

PanelTabCreateBuilding* UIFactoryService::ShowPanelTabCreateBuilding(int numberTab,
                                                                     Survivalist& survivalist) {
    // The reference turns false once the window is destroyed, so this catches a closed window as
    // well as one that was never opened.
    if (!_currentWindowCreateBuilding)
        throw std::logic_error("a create-building tab needs an open create-building window");
    // The tab is a child of the window, so it disappears along with it. It is listed as blocking
    // in its own right too.
    auto* tab = CreateBlocking<PanelTabCreateBuilding>(PanelTabCreateBuildingPath,
                                                       _currentWindowCreateBuilding->transform());
    _currentPanelTab = tab;
    tab->Open(numberTab, survivalist);
    return tab;
}

// Third step of the building sequence, after ShowCreateBuildingWindow and
// ShowPanelTabCreateBuilding. numberTab only selects the buildings; the buttons go on the tab
// opened last, so the two should match. Calling it twice for one tab adds a second set of buttons.
void UIFactoryService::CreateButtonsCreateBuildings(int numberTab, Survivalist& survivalist) {
    if (!_currentWindowCreateBuilding || !_currentPanelTab)
        throw std::logic_error("create-building buttons need an open create-building window and tab");
    for (const auto& data : _staticDataService->BuildingData()->GetBuildingsDataByNumberTab(numberTab)) {
        auto* button = Create<ButtonCreateBuilding>(ButtonCreateBuildingPath, _currentPanelTab->transform());
        // Each button gets the window and the tile stored when the window was opened, along with
        // its own building data.
        button->Run(*_currentWindowCreateBuilding, *_currentFloorTileRoom, data, survivalist);
    }
}

TimerFirstInstBoss* UIFactoryService::CreateTimerFirstInstBoss(int countSeconds) {
    auto* timer = Create<TimerFirstInstBoss>(TimerFirstInstBossPath, GetLayerUI(PriorityIndexUI::Started));
    timer->Run(countSeconds);
    return timer;
}

void UIFactoryService::CreateButtonRepairDoor(Survivalist& survivalist) {
    Create<ButtonRepairDoor>(RepairDoorButtonPath, GetLayerUI(PriorityIndexUI::FlyingGift))->Run(survivalist);
}

void UIFactoryService::ShowSimpleMessage(const std::string& message) {
    // Uses plain Create, so a message on the HUD layer does not block taps.
    Create<SimpleMessagePanel>(SimpleMessagePanelPath, GetLayerUI(PriorityIndexUI::Started))->Show(message);
}

GameObject* UIFactoryService::CreateLoadingBalancePanel() {
    return InstGoOnRootUI(LoadingBalancePanelPath);
}

void UIFactoryService::CreateSurvivalistIconGC(Survivalist& survivalist,
                                               SurvivalistIconGroup& survivalistIconGroup) {
    // The icon goes under the group, not on a layer, and takes its camera from the group.
    Create<SurvivalistIcon>(SurvivalistIconGCPath, survivalistIconGroup.transform())
        ->Run(survivalist, survivalistIconGroup.GameCoreCamera);
}

BossIconGroup* UIFactoryService::CreateBossIconGroup() {
    auto* group = Create<BossIconGroup>(BossIconGroupPath, GetLayerUI(PriorityIndexUI::Started));
    group->transform().SetAsFirstSibling();  // drawn under the rest of the HUD
    return group;
}

Timer* UIFactoryService::CreateTimerEndGame(int seconds) {
    auto* timer = Create<Timer>(TimerEndGamePath, GetLayerUI(PriorityIndexUI::Started));
    timer->Run(seconds);
    return timer;
}

ButtonActivateBooster* UIFactoryService::CreateActivateBossBusterButton(
    const ActiveStateBoosterBossData& data, std::function<void()> actionBooster,
    const std::string& iconBooster) {
    // Puts a single button straight on the HUD layer. CreateButtonActiveBoosterLevelBoss goes
    // through a shared panel instead.
    auto* button =
        Create<ButtonActivateBooster>(ActivateBossBoosterButtonPath, GetLayerUI(PriorityIndexUI::Started));
    button->Run(data, std::move(actionBooster), iconBooster);
    return button;
}

ButtonActivateBooster* UIFactoryService::CreateButtonActiveBoosterLevelBoss(
    TypeBoosterLevelBoss typeBooster, std::function<void()> actionBooster,
    const ActiveStateBoosterBossData& activateStateData, int numberLevel) {
    // one panel for the night; a new one once the old is gone (or going: its buttons would go too)
    if (!_panelLevelBooster || _panelLevelBooster->gameObject().IsDestroyPending())
        _panelLevelBooster =
            Create<PanelBoosterLevelBoss>(PanelLevelBoosterPath, GetLayerUI(PriorityIndexUI::Started));
    // The panel creates the button, so several boosters requested one after another end up on the
    // same panel.
    return _panelLevelBooster->CreateActivateButton(typeBooster, std::move(actionBooster), activateStateData,
                                                    numberLevel);
}

void UIFactoryService::CreateWindowSwitchLevelBooster(
    Boss& mineBoss, const std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>>& boosters) {
    CreateBlocking<SwitchPanelBoosterLevelBoss>(PanelSwitchBoosterLevelBossPath,
                                                GetLayerUI(PriorityIndexUI::AppearingOccasionally))
        ->Run(mineBoss, boosters);
}

void UIFactoryService::CreateWinLosePanel(bool isWinner, TypeCharacter type, int collectedNumberMemon,
                                          int countMemons) {
    // Sits on layer 4, above the windows over the match, and is not counted by IsBlockingRaycast.
    Create<WinLoseWindow>(WinLoseWindowPath, GetLayerUI(PriorityIndexUI::EndUI))
        ->Run(isWinner, type, collectedNumberMemon, countMemons);
}

void UIFactoryService::CreateWindowFlyingGift(const FlyingGiftData& flyingGiftData) {
    CreateBlocking<FlyingGiftWindow>(FlyingGiftWindowPath, GetLayerUI(PriorityIndexUI::AppearingOccasionally))
        ->Run(flyingGiftData);
}

void UIFactoryService::CreateWindowCollectedFlyingGift(const FlyingGiftData& flyingGiftData) {
    CreateBlocking<FlyingGiftCollectedWindow>(FlyingGiftCollectedWindowPath,
                                              GetLayerUI(PriorityIndexUI::AppearingOccasionally))
        ->Run(flyingGiftData);
}

FlyingGiftArea* UIFactoryService::CreateFlyingGiftArea() {
    return Create<FlyingGiftArea>(FlyingGiftAreaPath, GetLayerUI(PriorityIndexUI::FlyingGift));
}

void UIFactoryService::CreateShowDoorRecoveryWindow(Door& door) {
    CreateBlocking<RecoveryDoorWindow>(RecoveryDoorWindowPath,
                                       GetLayerUI(PriorityIndexUI::AppearingOccasionally))
        ->Run(door);
}

void UIFactoryService::ShowReincarnationWindow(Boss& boss) {
    // Placed on the root UI and not on a numbered layer, and not listed as blocking.
    Create<ReincarnationWindow>(ReincarnationWindowPath, GetRootTransform())->Run(boss);
}

void UIFactoryService::ShowFirstWinReward(int countRubies) {
    Create<FirstWinRewardWindow>(FirstWinRewardWindowPath, GetRootTransform())->Run(countRubies);
}

void UIFactoryService::ShowWindowActivateBoosterPaid(bool isAds, int priceRubies,
                                                     const TranslateObjectData& dataTranslate,
                                                     std::function<void()> activateBooster,
                                                     const std::string& iconBooster) {
    // The callback is moved into the window, which from then on holds the action to run.
    Create<ActivateBoosterSurvPaidWindow>(ActivateBoosterSurvPaidWindowPath, GetRootTransform())
        ->Run(isAds, priceRubies, dataTranslate, std::move(activateBooster), iconBooster);
}

void UIFactoryService::CreateBoosterVampirism(Survivalist& mineSurvivalist) {
    // The vampirism and demon patron buttons share this component class; the template path is what
    // sets them apart here.
    Create<ButtonActivateBoosterSurvPayd>(BoosterPaidVampirismButtonPath,
                                          GetLayerUI(PriorityIndexUI::FlyingGift))
        ->Run(mineSurvivalist);
}

void UIFactoryService::CreateBoosterDemonPatron(Survivalist& mineSurvivalist) {
    Create<ButtonActivateBoosterSurvPayd>(BoosterPaidDemonPatronButtonPath,
                                          GetLayerUI(PriorityIndexUI::FlyingGift))
        ->Run(mineSurvivalist);
}

void UIFactoryService::ShowWindowExitTutorial() {
    Create<WindowExitTutorial>(WindowExitTutorialPath, GetRootTransform())->Run();
}

void UIFactoryService::CreateExitButtonTutorial() {
    InstGoOnRootUI(ButtonExitTutorialPath);
}

// ---- the menu

void UIFactoryService::CreateButtonSwitchCharacter(TypeCharacter typeCharacter, int numberCharacter,
                                                   Transform& parent) {
    Create<ButtonSwitchCharacter>(SwitchButtonCharacterPath, parent)->Run(typeCharacter, numberCharacter);
}

void UIFactoryService::ShowMatchingWindow() {
    auto* window = Create<MatchingWindow>(WindowMatchingPath, GetRootTransform());
    // Both places come from the template. They are checked before the references below are taken,
    // since the icons are created under them.
    if (!window->ParentBossIcons || !window->ParentSurvivalistIcons)
        throw std::logic_error("the lobby window has no places for its icons");
    Transform& bosses = *window->ParentBossIcons;
    Transform& survivalists = *window->ParentSurvivalistIcons;
    // isSelf marks the player's own icon; generated opponents and companions pass false.
    auto bossIcon = [&](TypeBoss type, bool isSelf) {
        Create<IconMatching>(IconBossPlayerMathingPath, bosses)->RunBossIcon(type, isSelf);
    };
    auto survivalistIcon = [&](SurvivalistType type, bool isSelf) {
        Create<IconMatching>(IconSurvivalistPlayerMathingPath, survivalists)
            ->RunSurvivalistIcon(type, isSelf);
    };
    // The player's own icon is added to the side they play. If one boss and three survivalists are
    // generated, a survivalist player sees one boss and four survivalists, and a boss player sees
    // two bosses and three survivalists.
    if (_statsService->CurrentTypeCharacter() == TypeCharacter::Survivalist) {
        for (TypeBoss boss : _preGameCoreService->GenerateBossNextLevel()) bossIcon(boss, false);
        survivalistIcon(_statsService->CurrentSurvivalist(), true);
    } else {
        // The player's boss is created before the generated ones, so it comes first among the boss
        // icons.
        bossIcon(_statsService->CurrentBoss(), true);
        for (TypeBoss boss : _preGameCoreService->GenerateBossNextLevel()) bossIcon(boss, false);
    }
    // Runs for both roles. For a survivalist player the own icon already exists at this point and
    // so stays ahead of these.
    for (SurvivalistType survivalist : _preGameCoreService->GenerateSurvivalistsNextLevel())
        survivalistIcon(survivalist, false);
}

void UIFactoryService::CreateSelectLevelPanel() {
    auto* panel = Create<SelectLevelPanel>(SelectLevelPanelPath, GetRootTransform());
    if (!panel->ParentButtonsSelectLevel)
        throw std::logic_error("the night selection has no place for its buttons");
    int count = _staticDataService->GameLevelsData()->CountLevel;
    // Nights are numbered from 1 and the last is included: a count of 5 gives buttons 1 to 5, and
    // a count of 0 gives none.
    for (int number = 1; number <= count; ++number)
        Create<SelectLevelButton>(ButtonSelectLevelPath, *panel->ParentButtonsSelectLevel)->Run(number);
}

void UIFactoryService::ShowNotEnoughCurrencyWindow(TypeCurrency typeEnough, int hasCountCurrency,
                                                   int targetCountCurrency) {
    // The counts must keep this order, owned before needed, because the window subtracts the first
    // from the second for rubies.
    Create<NotEnoughCurrencyWindow>(NotEnoughCurrencyWindowPath, GetRootTransform())
        ->Run(typeEnough, hasCountCurrency, targetCountCurrency);
}

// Shifts the position by 50 across and 200 up, and flips it when the shifted x is above zero. An x
// of 100 becomes 150 and comes back as -150, mirrored; -200 becomes -150 and stays. At -50 the
// shifted x is exactly 0, which is not mirrored.
UIFactoryService::BuyTalentPlacement UIFactoryService::PlaceBuyTalentWindow(Vector2 anchoredPosition) {
    float x = anchoredPosition.x + 50;
    bool mirrored = x > 0;
    return {{mirrored ? -x : x, anchoredPosition.y + 200}, mirrored};
}

void UIFactoryService::ShowBuyTalentWindow(int numberTalent, ButtonTalent& buttonTalent) {
    // Keeps one purchase window open at a time. The reference is false if the player has already
    // closed the old one, so nothing is destroyed twice.
    if (_currentBuyTalentWindow) Destroy(&_currentBuyTalentWindow->gameObject());
    // Created under the button, so its position is relative to the button and it goes away with
    // it.
    auto* window = Create<BuyTalentWindow>(BuyTalentWindowPath, buttonTalent.transform());
    _currentBuyTalentWindow = window;
    auto* rect = window->gameObject().GetComponent<RectTransform>();
    if (!rect) throw std::logic_error("the talent purchase window has no rectangle");
    // The side is read in the night block, so a button in its right half opens to the left;
    // the window itself keeps beside its button.
    const Vector2 own = rect->AnchoredPosition();
    const auto* buttonRect = buttonTalent.gameObject().GetComponent<RectTransform>();
    // A button without a rectangle counts as x 0, which leaves the window's own offset to decide
    // the side.
    const float buttonX = buttonRect ? buttonRect->AnchoredPosition().x : 0.0f;
    // Only the mirrored flag and the y of this result are used. With the window at (0, 0) and the
    // button at x 120, the sum of 170 means mirrored; with the button at -300, the sum of -250
    // does not.
    auto placement = PlaceBuyTalentWindow({own.x + buttonX, own.y});
    if (placement.Mirrored) window->ReflectionX();
    // The horizontal place is worked out again from the window's own offset, without the button's
    // x, because the button is already the parent. An offset of 0 gives 50, or -50 when mirrored.
    const float side = own.x + 50;
    rect->SetAnchoredPosition({placement.Mirrored ? -side : side, placement.AnchoredPosition.y});
    window->Run(numberTalent);
}

ButtonTalent* UIFactoryService::CreateTalentButton(const ButtonTalentData& buttonTalentData,
                                                   Transform& parent) {
    auto* button = Create<ButtonTalent>(TalentButtonPath, parent);
    // A button without a rectangle keeps the place its template gave it.
    if (auto* rect = button->gameObject().GetComponent<RectTransform>())
        rect->SetAnchoredPosition(buttonTalentData.AnchoredPosition());
    button->Run(buttonTalentData.TalentData.NumberTalent, buttonTalentData.NumberNight);
    return button;
}

void UIFactoryService::CreateTalentNightInWindow(int numberNight, Transform& transform) {
    Create<TalentNightInWindow>(TalentNightInWindowPath, transform)->Run(numberNight);
}

void UIFactoryService::ShowTalentWindow() {
    Create<TalentWindow>(TalentWindowPath, GetRootTransform())->Run();
}

void UIFactoryService::ShowWheelFortune() {
    Create<WheelFortune>(WheelFortuneWindowPath, GetRootTransform())->Run();
}

void UIFactoryService::ShowCollectedDailyWindow(const DailyRewardData& rewardData,
                                                WindowBase& dailyRewardsWindow, int multiplyCurrency) {
    Create<DailyRewardCollectedWindow>(DailyRewardCollectedWindowPath, GetRootTransform())
        ->Run(rewardData.Icon, multiplyCurrency * rewardData.Count,
              rewardData.TypeReward == TypeDailyReward::CardsBoss, dailyRewardsWindow);
}

WindowBase* UIFactoryService::CreateDailyRewardsWindow() {
    auto* window = Create<DailyRewardWindow>(DailyRewardsWindowPath, GetRootTransform());
    window->Run();
    // The template needs a WindowBase besides its DailyRewardWindow, or this destroys the window
    // and throws. The WindowBase is returned because that is the type ShowCollectedDailyWindow
    // takes.
    return &Require<WindowBase>(&window->gameObject(), DailyRewardsWindowPath);
}

void UIFactoryService::ShowProfileWindow() {
    Create<ProfileWindow>(ProfileWindowPath, GetRootTransform())->Run();
}

void UIFactoryService::ShowDescriptionCharacterWindow(SurvivalistType survivalistType) {
    // The two overloads open the same template; the argument's type selects the matching Run.
    Create<DescriptionCharacterWindow>(DescriptionCharacterWindowPath, GetRootTransform())
        ->Run(survivalistType);
}

void UIFactoryService::ShowDescriptionCharacterWindow(TypeBoss typeBoss) {
    Create<DescriptionCharacterWindow>(DescriptionCharacterWindowPath, GetRootTransform())->Run(typeBoss);
}

void UIFactoryService::ShowSimpleAdsWindow() {
    Create<ShowSimpleRewardAdsWindow>(ShowSimpleRewardAdsWindowPath, GetRootTransform())->Run();
}

void UIFactoryService::ShowShopWindow(bool isOnlyOffers) {
    Create<ShopWindow>(ShopWindowPath, GetRootTransform())->Run(isOnlyOffers);
}

void UIFactoryService::ShowSettingsWindow() {
    Create<SettingsWindow>(SettingsWindowPath, GetRootTransform())->Run();
}

void UIFactoryService::ShowWheelFortuneCollectedWindow(const std::string& icon, int count,
                                                       const std::string& iconBoss) {
    Create<WheelFortuneCollectedWindow>(WheelFortuneCollectedWindowPath, GetRootTransform())
        ->Run(icon, count, iconBoss);
}

void UIFactoryService::ShowShopAttemptsWindow() {
    // Nothing is passed to this window, so it is created by path alone, with no component looked
    // up.
    InstGoOnRootUI(ShopAttemptsWindowPath);
}

void UIFactoryService::ShowReviewWindow() {
    Create<ReviewWindow>(ReviewWindowPath, GetRootTransform())->Run();
}

void UIFactoryService::ShowSendFeedbackWindow() {
    Create<SendFeedbackWindow>(SendFeedbackWindowPath, GetRootTransform())->Run();
}

void UIFactoryService::ShowOfferMemonShopWindow() {
    Create<MemonOfferShopWindow>(ExtraMemonShopWindowPath, GetRootTransform())->Run();
}

// ---- memons

void UIFactoryService::ShowMemonsFactoryWindow() {
    Create<MemonFactoryWindow>(MemonsFactoryWindowPath, GetRootTransform())->Run();
}

void UIFactoryService::ShowMergeMemonWindow(MemonInFactoryWindow& memonInFactoryWindow,
                                            MemonInFactoryWindow& targetComponent) {
    // The order of the two memons is kept: the first argument here is the first one Run receives.
    Create<MemonMergeWindow>(MemonMergeWindowPath, GetRootTransform())
        ->Run(memonInFactoryWindow, targetComponent);
}

void UIFactoryService::ShowMemonBottleWindow(BottleMemon& bottleMemon) {
    Create<BottleMemonWindow>(BottleMemonWindowPath, GetRootTransform())->Run(bottleMemon);
}

void UIFactoryService::ShowSendMemonWindow(const std::string& imageSprite) {
    Create<SendMemonWindow>(SendMemomWindowPath, GetRootTransform())->Run(imageSprite);
}

GameObject* UIFactoryService::CreateMemonTutorialHand(RectTransform& memon1, RectTransform& memon2,
                                                      Transform*) {
    // The hand is a child of the first memon, so it moves with that memon and is destroyed with
    // it.
    auto* hand = Create<MemonTutorialHand>(MemonTutorialHandPath, memon1.transform());
    hand->Run(memon1, memon2);
    return &hand->gameObject();
}

void UIFactoryService::ShowMergeBottleWindow(BottleMemon& bottleMemon1, BottleMemon& bottleMemon2) {
    Create<BottleMergeWindow>(BottleMergeWindowPath, GetRootTransform())->Run(bottleMemon1, bottleMemon2);
}

void UIFactoryService::ShowNotReadyMergeWindow(TypeNotReadyMerge type) {
    Create<NotReadyMergeWindow>(NotReadyMergeWindowPath, GetRootTransform())->Run(type);
}

void UIFactoryService::ShowSelectTeamCombat() {
    Create<SelectTeamCombatWindow>(SelectMemonCombatWindowPath, GetRootTransform())->Run();
}

// ---- common windows

void UIFactoryService::ShowInformationWindow(const std::string& text) {
    Create<InformationWindow>(InformationWindowPath, GetRootTransform())->Run(text);
}

MessageWindow* UIFactoryService::ShowMessageWindow(const std::string& message) {
    // Require turns the bare object into the typed window or throws, so the returned pointer is
    // not null. It stays valid only while the window exists, so a caller that keeps it longer
    // needs a Ref.
    auto& window = Require<MessageWindow>(InstGoOnRootUI(MessageWindowPath), MessageWindowPath);
    window.Run(message);
    return &window;
}

MessageWithTitleWindow* UIFactoryService::ShowMessageWindow(const std::string& titleText,
                                                            const std::string& descriptionText) {
    // Passing two strings selects this overload, which uses a different template and component
    // from the single-message one.
    auto& window = Require<MessageWithTitleWindow>(InstGoOnRootUI(MessageWithTitleWindowPath),
                                                   MessageWithTitleWindowPath);
    window.Run(titleText, descriptionText);
    return &window;
}

}  // namespace nk
