#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class GameObject;
class ICloudBalanceService;
class IGlobalTimeService;
class IMemonsFactoryService;
class ISceneLoaderService;
class IStatsService;
class IUIFactoryService;

// The menu's hub: every menu button calls one of these, and each opens its window through the
// UI factory, starts a night or the lobby, or drives the debug panel.
class MenuMediator final : public Component, public Injectable {
public:
    static constexpr const char* LiederboardWindowPath = "LiederboardWindow";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                   std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IGlobalTimeService> globalTimeService,
                   std::shared_ptr<ICloudBalanceService> cloudBalanceService,
                   std::shared_ptr<IMemonsFactoryService> memonsFactoryService);
    void Awake() override;
    void OnDestroy() override;

    // The debug panel: hidden in the scene.
    void SetCheatMenu(GameObject& cheatMenu) { _cheatMenu = &cheatMenu; }
    GameObject* CheatMenu() const { return _cheatMenu.Get(); }
    // The live hub, if a menu is open.
    static MenuMediator* Current() { return _s; }

    void ButtonPlayClicked();
    void ShowSelectLevelPanel();
    void ShowMatchingWindowBoss();
    void ShowTalentWindow();
    void ShowWheelFortune();
    void ShowDailyRewardWindow();
    void ShowProfileWindow();
    void ShowSettingsWindow();
    void ShowSimpleRewardAdsWindow();
    void ShowStoreWindow();
    void ShowOfferWindow();
    void ShowShopAttemptsWindow();
    void ShowMemonShopWindow();
    void ShowMemonFactoryWindow();
    void ShowSelectTeamCombat();
    void ShowSendFeedbackMessage();
    void ShowLiederboard();
    void LoadTestScene();
    static void ShowCheatMenu();

    // The debug panel's buttons.
    void PlusRubies();
    void PlusSkipAds();
    void PlusAttempts();
    void CollectCardNoki();
    void IncCountCups();
    void CheckAuth();
    void TestGlobalTime();
    void LoadTime();
    void LoadCloudData();

private:
    // A window whose template is not there (yet) is logged, never taken down with the menu.
    void Open(const char* what, const std::function<void()>& open);

    Ref<GameObject> _cheatMenu;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ISceneLoaderService> _sceneLoaderService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<ICloudBalanceService> _cloudBalanceService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    static MenuMediator* _s;
};

}  // namespace nk
