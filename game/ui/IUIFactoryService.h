/*
 * Declares the interface through which game code opens windows and builds HUD pieces without
 * knowing how they are made. Some calls only show something, while others return the created
 * component or object for the caller to work with. The CreateElementUI templates are built on
 * three virtual creators: one of these makes the object from a path, then ComponentOf finds the
 * requested component or destroys the object and throws. An implementation therefore supplies only
 * the virtual methods and inherits the typed versions.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/data/TypeCurrency.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/match/TypeCharacter.h"
#include "game/match/boosters/TypeBoosterLevelBoss.h"
#include "game/memons/TypeNotReadyMerge.h"
#include "game/ui/PriorityIndexUI.h"

namespace nk {

// The types below appear here only as references, pointers or template arguments, so declaring
// them is enough. Code that uses their members must include their own headers.
struct ActiveStateBoosterBossData;
class BoosterLevelBoss;
class Boss;
class BossIconGroup;
class BottleMemon;
class BuildingBase;
class ButtonActivateBooster;
class ButtonTalent;
struct ButtonTalentData;
struct DailyRewardData;
class Door;
class FloorTileRoom;
class FlyingGiftArea;
class FlyingGiftData;
class Joystick;
class MemonInFactoryWindow;
class MessageWindow;
class MessageWithTitleWindow;
class PanelTabCreateBuilding;
class RectTransform;
class ResourcesPlayerHUD_View;
class Survivalist;
class SurvivalistIconGroup;
class Timer;
class TimerFirstInstBoss;
class TranslateObjectData;
class WindowBase;

// Creates every window, panel and HUD piece from its template path, injected, under the scene's
// UI root or one of its four layers, and hands it its arguments. Sprites are passed by name.
class IUIFactoryService {
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~IUIFactoryService() = default;

    // Arguments taken by reference cannot be left out: a caller holding a pointer has to check it
    // before the call, here and in the methods below.
    virtual Joystick* CreateJoystick(Survivalist& survivalist) = 0;
    virtual ResourcesPlayerHUD_View* CreateResourcesPlayerHUD(Survivalist& survivalist) = 0;
    virtual void ShowBuildingUpgradeWindow(BuildingBase& buildingBase) = 0;
    virtual void ShowCreateBuildingWindow(FloorTileRoom& floorTileRoom) = 0;
    // Returns the panel for the given tab, unlike CreateButtonsCreateBuildings, which takes the
    // same arguments but returns nothing.
    virtual PanelTabCreateBuilding* ShowPanelTabCreateBuilding(int numberTab, Survivalist& survivalist) = 0;
    virtual void CreateButtonsCreateBuildings(int numberTab, Survivalist& survivalist) = 0;
    virtual TimerFirstInstBoss* CreateTimerFirstInstBoss(int countSeconds) = 0;
    // While a blocking window is open, taps on the match world are ignored.
    virtual bool IsBlockingRaycast() const = 0;
    virtual void CreateButtonRepairDoor(Survivalist& survivalist) = 0;
    virtual void ShowSimpleMessage(const std::string& message) = 0;
    virtual Joystick* CreateJoystickBoss() = 0;
    // Returned as a plain object, not a typed component, so the caller can handle the panel as a
    // whole.
    virtual GameObject* CreateLoadingBalancePanel() = 0;
    virtual void CreateSurvivalistIconGC(Survivalist& survivalist,
                                         SurvivalistIconGroup& survivalistIconGroup) = 0;
    virtual BossIconGroup* CreateBossIconGroup() = 0;
    virtual Timer* CreateTimerEndGame(int seconds) = 0;
    // The callback is taken by value, so an implementation can keep it after the call returns.
    // Whatever the callback captures must then live as long as it can still be invoked.
    virtual ButtonActivateBooster* CreateActivateBossBusterButton(const ActiveStateBoosterBossData& data,
                                                                  std::function<void()> actionBooster,
                                                                  const std::string& iconBooster) = 0;
    // Takes the booster type and a level number where the method above takes an icon name.
    virtual ButtonActivateBooster* CreateButtonActiveBoosterLevelBoss(
        TypeBoosterLevelBoss typeBooster, std::function<void()> actionBooster,
        const ActiveStateBoosterBossData& activateStateData, int numberLevel) = 0;
    // The boosters are held by shared pointers, so a copy of the map keeps them alive even if the
    // caller drops its own.
    virtual void CreateWindowSwitchLevelBooster(
        Boss& mineBoss,
        const std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>>& boosters) = 0;
    virtual void CreateButtonSwitchCharacter(TypeCharacter typeCharacter, int numberCharacter,
                                             Transform& parent) = 0;
    virtual void ShowMatchingWindow() = 0;
    virtual void CreateSelectLevelPanel() = 0;
    virtual void CreateWinLosePanel(bool isWinner, TypeCharacter type, int collectedNumberMemon,
                                    int countMemons) = 0;
    virtual void CreateWindowFlyingGift(const FlyingGiftData& flyingGiftData) = 0;
    virtual void CreateWindowCollectedFlyingGift(const FlyingGiftData& flyingGiftData) = 0;
    virtual FlyingGiftArea* CreateFlyingGiftArea() = 0;
    virtual void CreateShowDoorRecoveryWindow(Door& door) = 0;
    // Takes both the amount owned and the amount needed, so the shortfall can be derived: 30 owned
    // of 50 needed leaves 20 missing.
    virtual void ShowNotEnoughCurrencyWindow(TypeCurrency typeEnough, int hasCountCurrency,
                                             int targetCountCurrency) = 0;
    virtual void ShowBuyTalentWindow(int numberTalent, ButtonTalent& buttonTalent) = 0;
    virtual ButtonTalent* CreateTalentButton(const ButtonTalentData& buttonTalentData, Transform& parent) = 0;
    virtual void CreateTalentNightInWindow(int numberNight, Transform& transform) = 0;
    virtual void ShowTalentWindow() = 0;
    virtual void ShowWheelFortune() = 0;
    // The rewards window is passed by reference, so it must already exist, for example from
    // CreateDailyRewardsWindow.
    virtual void ShowCollectedDailyWindow(const DailyRewardData& rewardData, WindowBase& dailyRewardsWindow,
                                          int multiplyCurrency) = 0;
    virtual WindowBase* CreateDailyRewardsWindow() = 0;
    virtual void ShowReincarnationWindow(Boss& boss) = 0;
    virtual void ShowProfileWindow() = 0;
    // This overload and the next are told apart only by the enum type of the argument.
    virtual void ShowDescriptionCharacterWindow(SurvivalistType survivalistType) = 0;
    virtual void ShowDescriptionCharacterWindow(TypeBoss typeBoss) = 0;
    virtual void ShowSimpleAdsWindow() = 0;
    virtual void ShowShopWindow(bool isOnlyOffers) = 0;
    virtual void ShowSettingsWindow() = 0;
    virtual void ShowWheelFortuneCollectedWindow(const std::string& icon, int count,
                                                 const std::string& iconBoss) = 0;
    virtual void ShowShopAttemptsWindow() = 0;
    virtual void ShowReviewWindow() = 0;
    virtual void ShowFirstWinReward(int countRubies) = 0;
    // The price is a required argument even when `isAds` is true. The callback is again taken by
    // value, with the same lifetime rule as for the booster buttons.
    virtual void ShowWindowActivateBoosterPaid(bool isAds, int priceRubies,
                                               const TranslateObjectData& dataTranslate,
                                               std::function<void()> activateBooster,
                                               const std::string& iconBooster) = 0;
    virtual void CreateBoosterVampirism(Survivalist& mineSurvivalist) = 0;
    virtual void CreateBoosterDemonPatron(Survivalist& mineSurvivalist) = 0;
    virtual void ShowWindowExitTutorial() = 0;
    virtual void CreateExitButtonTutorial() = 0;
    virtual void ShowMemonsFactoryWindow() = 0;
    // Both arguments have the same type, so the compiler cannot notice if they are swapped.
    virtual void ShowMergeMemonWindow(MemonInFactoryWindow& memonInFactoryWindow,
                                      MemonInFactoryWindow& targetComponent) = 0;
    virtual void ShowMemonBottleWindow(BottleMemon& bottleMemon) = 0;
    virtual void ShowSendMemonWindow(const std::string& imageSprite) = 0;
    // Expects finished text, not a translation id: ButtonInformation translates before it calls
    // this.
    virtual void ShowInformationWindow(const std::string& text) = 0;
    // The third argument is not used: the hand goes under the first memon.
    virtual GameObject* CreateMemonTutorialHand(RectTransform& memon1, RectTransform& memon2,
                                                Transform* parent) = 0;
    virtual void ShowMergeBottleWindow(BottleMemon& bottleMemon1, BottleMemon& bottleMemon2) = 0;
    virtual void ShowNotReadyMergeWindow(TypeNotReadyMerge type) = 0;
    virtual void ShowSendFeedbackWindow() = 0;
    virtual void ShowOfferMemonShopWindow() = 0;
    virtual Transform& GetRootTransform() = 0;
    // One string returns a MessageWindow; the overload with two strings returns a
    // MessageWithTitleWindow. Adding or removing the title therefore changes the type the caller
    // receives.
    virtual MessageWindow* ShowMessageWindow(const std::string& message) = 0;
    // Gives the bare object; use CreateElementUI when a certain component is needed, since it also
    // checks that the component is there.
    virtual GameObject* InstGoOnRootUI(const std::string& resourcesPath) = 0;
    virtual void ShowSelectTeamCombat() = 0;
    virtual Transform& GetLayerUI(PriorityIndexUI priorityIndexUI) = 0;
    virtual void MoveToLayer(Transform& transform, PriorityIndexUI priorityIndexUI) = 0;
    virtual MessageWithTitleWindow* ShowMessageWindow(const std::string& titleText,
                                                      const std::string& descriptionText) = 0;

    // The element at path on a layer, under the UI root, or under a parent; the component of type T
    // on it or below it. Throws naming the path when it has none.
    template <typename T>
    T* CreateElementUI(const std::string& path, PriorityIndexUI priorityIndexUI) {
        // T cannot be deduced from the arguments, so the caller has to name it, as in
        // CreateElementUI<Timer>(path, layer). The object is created first and searched
        // afterwards; the path is passed on only for the error message.
        return ComponentOf<T>(InstGoOnLayer(path, priorityIndexUI), path);
    }
    template <typename T>
    T* CreateElementUI(const std::string& path) {
        return ComponentOf<T>(InstGoOnRootUI(path), path);
    }
    template <typename T>
    T* CreateElementUI(const std::string& path, Transform& parent) {
        // The second argument selects the overload: a Transform places the element under that
        // parent, a PriorityIndexUI on a layer, and no argument under the UI root.
        return ComponentOf<T>(InstGoUnder(path, parent), path);
    }

    // These two creators are declared after the templates that call them, which is allowed because
    // member function bodies see the whole class.
    virtual GameObject* InstGoOnLayer(const std::string& resourcesPath, PriorityIndexUI priorityIndexUI) = 0;
    virtual GameObject* InstGoUnder(const std::string& resourcesPath, Transform& parent) = 0;

private:
    template <typename T>
    static T* ComponentOf(GameObject* object, const std::string& path) {
        // Precondition: the creator returned a real object, as it is dereferenced at once.
        T* component = object->GetComponentInChildren<T>(true);
        if (!component) {
            // The object is already in the UI at this point, so it is removed before the throw;
            // otherwise a failed call would leave an element that nobody holds.
            Destroy(object);
            // The text of typeid's name depends on the compiler and may be mangled, so the path is
            // the dependable part of the message.
            throw std::runtime_error("the template \"" + path + "\" has no component " + typeid(T).name());
        }
        return component;
    }
};

}  // namespace nk
