/*
 * Declares the factory that gameplay code calls, through IUIFactoryService, to put windows,
 * buttons, timers and HUD parts on screen. Callers name what they want and pass the game objects
 * it works on; the resource path constants, the private Create helpers and the layer lookups deal
 * with where a prefab comes from and which Transform it hangs under. Some results are handed back
 * as plain pointers, while others are also remembered here in Refs so that a later call can find
 * the one already open. Windows end their own lives by fading out and destroying themselves, so
 * the remembered Refs can go empty between two calls and need a test before each use.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

// Declarations are enough here because these types appear only behind references, pointers,
// shared_ptr or Ref. Code that calls into them needs their full headers. The other types named in
// the overrides arrive through the interface header, which has to declare the same signatures.
class BuyTalentWindow;
class Container;
class IInputService;
class IPreGameCoreService;
class IStaticDataService;
class IStatsService;
class PanelBoosterLevelBoss;
class WindowCreateBuilding;

class UIFactoryService : public IUIFactoryService {
public:
    // The compiler does not check these strings against the assets, so moving or renaming a prefab
    // means editing its constant as well; a mismatch shows up only at run time.
    static constexpr const char* JoystickResourcesPath = "GamePlay/UI/Joystick";
    static constexpr const char* CountCurrencyViewPath = "GamePlay/UI/CountCurrencyView";
    static constexpr const char* WindowUpgradeBuildingPath = "GamePlay/UI/WindowUpgradeBuilding";
    static constexpr const char* WindowCreateBuildingPath = "GamePlay/UI/WindowCreateBuilding";
    static constexpr const char* PanelTabCreateBuildingPath = "GamePlay/UI/PanelTabCreateBuilding";
    static constexpr const char* ButtonCreateBuildingPath = "GamePlay/UI/ButtonCreateBuilding";
    static constexpr const char* TimerFirstInstBossPath = "GamePlay/UI/TimerFirstInstBoss";
    static constexpr const char* RepairDoorButtonPath = "GamePlay/UI/RepairDoorButton";
    static constexpr const char* SimpleMessagePanelPath = "GamePlay/UI/SimpleMessagePanel";
    static constexpr const char* LoadingBalancePanelPath = "GamePlay/UI/LoadingBalancePanel";
    static constexpr const char* SurvivalistIconGCPath = "GamePlay/UI/SurvivalistIconGC";
    static constexpr const char* BossIconGroupPath = "GamePlay/UI/BossIconGroup";
    static constexpr const char* TimerEndGamePath = "GamePlay/UI/TimerEndGame";
    static constexpr const char* ActivateBossBoosterButtonPath = "GamePlay/UI/ActivateBossBoosterButton";
    static constexpr const char* PanelLevelBoosterPath = "GamePlay/UI/PanelLevelBooster";
    static constexpr const char* PanelSwitchBoosterLevelBossPath = "GamePlay/UI/PanelSwitchBoosterLevelBoss";
    // From here the paths are bare names without the GamePlay/UI/ folder, apart from the two paid
    // booster buttons further down. Keep each form as it stands, because the folder is part of the
    // path.
    static constexpr const char* SwitchButtonCharacterPath = "SwitchButtonCharacter";
    // The string is spelled differently from the constant, and the string is the part that names
    // the asset. Change it only together with the asset itself.
    static constexpr const char* WindowMatchingPath = "MathingWindow";
    static constexpr const char* IconBossPlayerMathingPath = "IconBossPlayerMathing";
    static constexpr const char* IconSurvivalistPlayerMathingPath = "IconSurvivalistPlayerMathing";
    static constexpr const char* SelectLevelPanelPath = "SelectLevelPanel";
    static constexpr const char* ButtonSelectLevelPath = "ButtonSelectLevel";
    static constexpr const char* WinLoseWindowPath = "WinLoseWindow";
    static constexpr const char* FlyingGiftWindowPath = "FlyingGiftWindow";
    static constexpr const char* FlyingGiftCollectedWindowPath = "FlyingGiftCollectedWindow";
    static constexpr const char* FlyingGiftAreaPath = "FlyingGiftArea";
    static constexpr const char* RecoveryDoorWindowPath = "RecoveryDoorWindow";
    static constexpr const char* NotEnoughCurrencyWindowPath = "NotEnoughCurrencyWindow";
    static constexpr const char* BuyTalentWindowPath = "BuyTalentWindow";
    static constexpr const char* TalentButtonPath = "TalentButton";
    static constexpr const char* TalentNightInWindowPath = "TalentNightInWindow";
    static constexpr const char* TalentWindowPath = "TalentWindow";
    static constexpr const char* WheelFortuneWindowPath = "WheelFortuneWindow";
    static constexpr const char* DailyRewardCollectedWindowPath = "DailyRewardCollectedWindow";
    static constexpr const char* DailyRewardsWindowPath = "DailyRewardsWindow";
    static constexpr const char* ReincarnationWindowPath = "ReincarnationWindow";
    static constexpr const char* ProfileWindowPath = "ProfileWindow";
    static constexpr const char* DescriptionCharacterWindowPath = "DescriptionCharacterWindow";
    static constexpr const char* ShowSimpleRewardAdsWindowPath = "ShowSimpleRewardAdsWindow";
    static constexpr const char* ShopWindowPath = "ShopWindow";
    static constexpr const char* SettingsWindowPath = "SettingsWindow";
    static constexpr const char* WheelFortuneCollectedWindowPath = "WheelFortuneCollectedWindow";
    static constexpr const char* ShopAttemptsWindowPath = "ShopAttemptsWindow";
    static constexpr const char* ReviewWindowPath = "ReviewWindow";
    static constexpr const char* FirstWinRewardWindowPath = "FirstWinRewardWindow";
    static constexpr const char* ActivateBoosterSurvPaidWindowPath = "ActivateBoosterSurvPaidWindow";
    static constexpr const char* BoosterPaidVampirismButtonPath = "GamePlay/UI/BoosterPaidVampirismButton";
    static constexpr const char* BoosterPaidDemonPatronButtonPath =
        "GamePlay/UI/BoosterPaidDemonPatronButton";
    static constexpr const char* WindowExitTutorialPath = "WindowExitTutorial";
    static constexpr const char* ButtonExitTutorialPath = "ButtonExitTutorial";
    static constexpr const char* MemonsFactoryWindowPath = "MemonsFactoryWindow";
    static constexpr const char* MemonMergeWindowPath = "MemonMergeWindow";
    static constexpr const char* BottleMemonWindowPath = "BottleMemonWindow";
    static constexpr const char* SendMemomWindowPath = "SendMemomWindow";
    static constexpr const char* InformationWindowPath = "InformationWindow";
    static constexpr const char* MemonTutorialHandPath = "MemonTutorialHand";
    static constexpr const char* BottleMergeWindowPath = "BottleMergeWindow";
    static constexpr const char* NotReadyMergeWindowPath = "NotReadyMergeWindow";
    static constexpr const char* SendFeedbackWindowPath = "SendFeedbackWindow";
    static constexpr const char* ExtraMemonShopWindowPath = "ExtraMemonShopWindow";
    static constexpr const char* MessageWindowPath = "MessageWindow";
    static constexpr const char* SelectMemonCombatWindowPath = "SelectMemonCombatWindow";
    static constexpr const char* MessageWithTitleWindowPath = "MessageWithTitleWindow";
    static constexpr const char* ExperimentalUIPath = "ExperimentalUI";

    static constexpr const char* RootUITag = "RootUI";
    // Just the leading part of a tag: a suffix has to follow the underscore. This is a const
    // char*, so make it a std::string before appending. Adding an integer directly moves the
    // pointer instead of adding text: LayerTagPrefix + 1 reads "ayerRootUI_".
    static constexpr const char* LayerTagPrefix = "LayerRootUI_";

    // The four services come as shared_ptr, so the factory shares ownership and keeps them alive.
    // The container comes by reference and is held as a plain pointer, so it has to outlive the
    // factory.
    UIFactoryService(std::shared_ptr<IStaticDataService> staticDataService, Container& container,
                     std::shared_ptr<IInputService> inputService,
                     std::shared_ptr<IPreGameCoreService> preGameCoreService,
                     std::shared_ptr<IStatsService> statsService);
    // Defined out of line so that the Ref members are destroyed in a source file that can include
    // the full window types, which are only forward declared here.
    ~UIFactoryService() override;

    Joystick* CreateJoystick(Survivalist& survivalist) override;
    ResourcesPlayerHUD_View* CreateResourcesPlayerHUD(Survivalist& survivalist) override;
    void ShowBuildingUpgradeWindow(BuildingBase& buildingBase) override;
    // The tile is remembered as a bare pointer for as long as the window exists, so it must not be
    // destroyed before that window.
    void ShowCreateBuildingWindow(FloorTileRoom& floorTileRoom) override;
    PanelTabCreateBuilding* ShowPanelTabCreateBuilding(int numberTab, Survivalist& survivalist) override;
    void CreateButtonsCreateBuildings(int numberTab, Survivalist& survivalist) override;
    TimerFirstInstBoss* CreateTimerFirstInstBoss(int countSeconds) override;
    // Being const, this cannot drop dead entries from _blockingWindows; it can only step over
    // them. Any clean-up of the list has to happen in a non-const method.
    bool IsBlockingRaycast() const override;
    void CreateButtonRepairDoor(Survivalist& survivalist) override;
    void ShowSimpleMessage(const std::string& message) override;
    Joystick* CreateJoystickBoss() override;
    GameObject* CreateLoadingBalancePanel() override;
    void CreateSurvivalistIconGC(Survivalist& survivalist,
                                 SurvivalistIconGroup& survivalistIconGroup) override;
    BossIconGroup* CreateBossIconGroup() override;
    Timer* CreateTimerEndGame(int seconds) override;
    // The callback is taken by value, but whatever it captures by reference or pointer is not kept
    // alive by that. Those objects have to outlive the button that runs it.
    ButtonActivateBooster* CreateActivateBossBusterButton(const ActiveStateBoosterBossData& data,
                                                          std::function<void()> actionBooster,
                                                          const std::string& iconBooster) override;
    ButtonActivateBooster* CreateButtonActiveBoosterLevelBoss(
        TypeBoosterLevelBoss typeBooster, std::function<void()> actionBooster,
        const ActiveStateBoosterBossData& activateStateData, int numberLevel) override;
    void CreateWindowSwitchLevelBooster(
        Boss& mineBoss,
        const std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>>& boosters) override;
    void CreateButtonSwitchCharacter(TypeCharacter typeCharacter, int numberCharacter,
                                     Transform& parent) override;
    void ShowMatchingWindow() override;
    void CreateSelectLevelPanel() override;
    void CreateWinLosePanel(bool isWinner, TypeCharacter type, int collectedNumberMemon,
                            int countMemons) override;
    void CreateWindowFlyingGift(const FlyingGiftData& flyingGiftData) override;
    void CreateWindowCollectedFlyingGift(const FlyingGiftData& flyingGiftData) override;
    FlyingGiftArea* CreateFlyingGiftArea() override;
    void CreateShowDoorRecoveryWindow(Door& door) override;
    // The two amounts are both int, so swapping them compiles without a warning: the amount held
    // goes first, the amount needed second.
    void ShowNotEnoughCurrencyWindow(TypeCurrency typeEnough, int hasCountCurrency,
                                     int targetCountCurrency) override;
    void ShowBuyTalentWindow(int numberTalent, ButtonTalent& buttonTalent) override;
    ButtonTalent* CreateTalentButton(const ButtonTalentData& buttonTalentData, Transform& parent) override;
    void CreateTalentNightInWindow(int numberNight, Transform& transform) override;
    void ShowTalentWindow() override;
    void ShowWheelFortune() override;
    // Takes the rewards window as a WindowBase, the type CreateDailyRewardsWindow returns, so that
    // result can be passed straight in. It must still exist: after Close, its GameObject is
    // destroyed when the fade ends.
    void ShowCollectedDailyWindow(const DailyRewardData& rewardData, WindowBase& dailyRewardsWindow,
                                  int multiplyCurrency) override;
    // Once closed, the returned window destroys its own GameObject, and a raw pointer does not
    // notice. Hold it in a Ref if it is kept beyond the current call.
    WindowBase* CreateDailyRewardsWindow() override;
    void ShowReincarnationWindow(Boss& boss) override;
    void ShowProfileWindow() override;
    // The argument's type alone picks between this overload and the boss one below, so a plain
    // integer needs converting to the right type first.
    void ShowDescriptionCharacterWindow(SurvivalistType survivalistType) override;
    void ShowDescriptionCharacterWindow(TypeBoss typeBoss) override;
    void ShowSimpleAdsWindow() override;
    void ShowShopWindow(bool isOnlyOffers) override;
    void ShowSettingsWindow() override;
    void ShowWheelFortuneCollectedWindow(const std::string& icon, int count,
                                         const std::string& iconBoss) override;
    void ShowShopAttemptsWindow() override;
    void ShowReviewWindow() override;
    void ShowFirstWinReward(int countRubies) override;
    void ShowWindowActivateBoosterPaid(bool isAds, int priceRubies, const TranslateObjectData& dataTranslate,
                                       std::function<void()> activateBooster,
                                       const std::string& iconBooster) override;
    void CreateBoosterVampirism(Survivalist& mineSurvivalist) override;
    void CreateBoosterDemonPatron(Survivalist& mineSurvivalist) override;
    void ShowWindowExitTutorial() override;
    void CreateExitButtonTutorial() override;
    void ShowMemonsFactoryWindow() override;
    void ShowMergeMemonWindow(MemonInFactoryWindow& memonInFactoryWindow,
                              MemonInFactoryWindow& targetComponent) override;
    void ShowMemonBottleWindow(BottleMemon& bottleMemon) override;
    void ShowSendMemonWindow(const std::string& imageSprite) override;
    void ShowInformationWindow(const std::string& text) override;
    GameObject* CreateMemonTutorialHand(RectTransform& memon1, RectTransform& memon2,
                                        Transform* parent) override;
    void ShowMergeBottleWindow(BottleMemon& bottleMemon1, BottleMemon& bottleMemon2) override;
    void ShowNotReadyMergeWindow(TypeNotReadyMerge type) override;
    void ShowSendFeedbackWindow() override;
    void ShowOfferMemonShopWindow() override;
    // Returns a reference, so callers have no null to test for; the root has to exist by the time
    // this is called.
    Transform& GetRootTransform() override;
    // The number of strings selects the overload: one gives a MessageWindow, two give a
    // MessageWithTitleWindow with the title first.
    MessageWindow* ShowMessageWindow(const std::string& message) override;
    // This and the two InstGo methods further down differ in where the new object is attached: the
    // root, a layer or a given parent. They return the GameObject, so the caller fetches the
    // component it needs.
    GameObject* InstGoOnRootUI(const std::string& resourcesPath) override;
    void ShowSelectTeamCombat() override;
    Transform& GetLayerUI(PriorityIndexUI priorityIndexUI) override;
    void MoveToLayer(Transform& transform, PriorityIndexUI priorityIndexUI) override;
    MessageWithTitleWindow* ShowMessageWindow(const std::string& titleText,
                                              const std::string& descriptionText) override;
    GameObject* InstGoOnLayer(const std::string& resourcesPath, PriorityIndexUI priorityIndexUI) override;
    GameObject* InstGoUnder(const std::string& resourcesPath, Transform& parent) override;

    // Where the talent purchase window goes, from the anchored position it was made with: 50 to
    // the right and 200 up, mirrored onto the left when that would put it right of its button.
    struct BuyTalentPlacement {
        // By the offsets above, a start of (100, 40) that is not mirrored becomes (150, 240).
        Vector2 AnchoredPosition;
        // Tells the caller which side was chosen, which the position alone does not reveal.
        bool Mirrored;
    };
    // Static, so it sees no instance state and can be called without a factory. It returns the
    // placement and leaves applying it to the caller.
    static BuyTalentPlacement PlaceBuyTalentWindow(Vector2 anchoredPosition);

private:
    // A call without a template argument always lands here, since T in the overload below cannot
    // be deduced from the parameters. This is also the only one with the inject flag, so leaving
    // injection out means using this version and fetching the component separately.
    GameObject* Create(const std::string& path, Transform& parent, bool inject = true);
    template <typename T>
    T* Create(const std::string& path, Transform& parent);
    // The templates have no body in this header, so calls must come from the source file that
    // defines them. Being private, they are not reachable by outside callers anyway.
    template <typename T>
    T* CreateBlocking(const std::string& path, Transform& parent);
    void AddBlocking(GameObject& object);

    std::shared_ptr<IStaticDataService> _staticDataService;
    Container* _container;
    std::shared_ptr<IInputService> _inputService;
    std::shared_ptr<IPreGameCoreService> _preGameCoreService;
    std::shared_ptr<IStatsService> _statsService;

    // An entry stays set while its window fades out, and also after Hide, which only deactivates
    // the object. A set Ref therefore means the window exists, not that it is visible.
    std::vector<Ref<GameObject>> _blockingWindows;
    // Test this before touching _currentFloorTileRoom: the Ref can show that its window is gone,
    // the bare pointer cannot.
    Ref<WindowCreateBuilding> _currentWindowCreateBuilding;
    // Only used while the window opened for it exists: both live in the level scene.
    FloorTileRoom* _currentFloorTileRoom = nullptr;
    Ref<PanelTabCreateBuilding> _currentPanelTab;
    Ref<PanelBoosterLevelBoss> _panelLevelBooster;
    // Goes empty only once the window is destroyed, so a window that is still fading out after
    // Close can be found here.
    Ref<BuyTalentWindow> _currentBuyTalentWindow;
};

}  // namespace nk
