/*
 * Carries out what the menu and debug buttons ask for. Window requests pass through Open, which
 * needs the UI factory and turns a standard exception into a warning, so one failed window does
 * not stop the menu. Play first looks at the character and the attempts and picks a destination,
 * while the debug actions talk to the stats, time and balance services directly. Injection has to
 * come first, because Open drops a request without a message when there is no factory. Awake
 * publishes the hub through a static pointer, which ShowCheatMenu relies on.
 */
#include "game/menu/MenuMediator.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/IStatsService.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/match/TypeCharacter.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/ICloudBalanceService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

MenuMediator* MenuMediator::_s = nullptr;

void MenuMediator::InjectFrom(Container& container) {
    Construct(container.Resolve<IUIFactoryService>(), container.Resolve<ISceneLoaderService>(),
              container.Resolve<IStatsService>(), container.Resolve<IGlobalTimeService>(),
              container.Resolve<ICloudBalanceService>(), container.Resolve<IMemonsFactoryService>());
}

void MenuMediator::Construct(std::shared_ptr<IUIFactoryService> uiFactoryService,
                             std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                             std::shared_ptr<IStatsService> statsService,
                             std::shared_ptr<IGlobalTimeService> globalTimeService,
                             std::shared_ptr<ICloudBalanceService> cloudBalanceService,
                             std::shared_ptr<IMemonsFactoryService> memonsFactoryService) {
    _uiFactoryService = std::move(uiFactoryService);
    _sceneLoaderService = std::move(sceneLoaderService);
    _statsService = std::move(statsService);
    _globalTimeService = std::move(globalTimeService);
    _cloudBalanceService = std::move(cloudBalanceService);
    _memonsFactoryService = std::move(memonsFactoryService);
}

void MenuMediator::Awake() {
    // A later hub replaces an earlier one here, so Current returns the one that woke last.
    _s = this;
}

void MenuMediator::OnDestroy() {
    // An old hub may be destroyed after a new one has woken; the check keeps it from clearing the
    // new hub's pointer.
    if (_s == this) _s = nullptr;
}

void MenuMediator::Open(const char* what, const std::function<void()>& open) {
    // Without the UI factory the action is not run at all, even one that uses another service, as
    // ShowSelectTeamCombat does.
    if (!_uiFactoryService) return;
    try {
        // The action runs before Open returns, so the callers' lambdas can hold a bare this.
        open();
    } catch (const std::exception& e) {
        Log::Warning(Str("menu: ", what, " did not open: ", e.what()));
    }
}

void MenuMediator::ButtonPlayClicked() {
    if (!_statsService) return;
    // A boss goes to the lobby before the attempts are even read, so 0 attempts do not stop one.
    // Other characters need at least one: 1 leads to the night selection, 0 or -2 to the attempts
    // window. This method only reads the count and spends nothing.
    if (_statsService->CurrentTypeCharacter() == TypeCharacter::Boss) {
        ShowMatchingWindowBoss();
        return;
    }
    if (_statsService->CountAttempt() <= 0) {
        // the window asks for one attempt, whatever a debt below zero says
        Open("the attempts window", [this] { _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Attempt, 0, 1); });
        return;
    }
    ShowSelectLevelPanel();
}

void MenuMediator::ShowSelectLevelPanel() {
    Open("the night selection", [this] { _uiFactoryService->CreateSelectLevelPanel(); });
}
void MenuMediator::ShowMatchingWindowBoss() {
    Open("the lobby", [this] { _uiFactoryService->ShowMatchingWindow(); });
}
void MenuMediator::ShowTalentWindow() {
    Open("the talents", [this] { _uiFactoryService->ShowTalentWindow(); });
}
void MenuMediator::ShowWheelFortune() {
    Open("the wheel of fortune", [this] { _uiFactoryService->ShowWheelFortune(); });
}
void MenuMediator::ShowDailyRewardWindow() {
    Open("the daily rewards", [this] { _uiFactoryService->CreateDailyRewardsWindow(); });
}
void MenuMediator::ShowProfileWindow() {
    Open("the profile", [this] { _uiFactoryService->ShowProfileWindow(); });
}
void MenuMediator::ShowSettingsWindow() {
    Open("the settings", [this] { _uiFactoryService->ShowSettingsWindow(); });
}
void MenuMediator::ShowSimpleRewardAdsWindow() {
    Open("the free rubies", [this] { _uiFactoryService->ShowSimpleAdsWindow(); });
}
void MenuMediator::ShowStoreWindow() {
    Open("the shop", [this] { _uiFactoryService->ShowShopWindow(false); });
}
void MenuMediator::ShowOfferWindow() {
    // The same shop window as in ShowStoreWindow; only the flag differs.
    Open("the offers", [this] { _uiFactoryService->ShowShopWindow(true); });
}
void MenuMediator::ShowShopAttemptsWindow() {
    Open("the attempts shop", [this] { _uiFactoryService->ShowShopAttemptsWindow(); });
}
void MenuMediator::ShowMemonShopWindow() {
    Open("the memon shop", [this] { _uiFactoryService->ShowOfferMemonShopWindow(); });
}
void MenuMediator::ShowMemonFactoryWindow() {
    Open("the memon factory", [this] { _uiFactoryService->ShowMemonsFactoryWindow(); });
}
void MenuMediator::ShowSelectTeamCombat() {
    Open("the arena team", [this] {
        // This window comes from the memons factory, but going through Open gives it the same
        // exception handling as the others.
        if (_memonsFactoryService) _memonsFactoryService->ShowSelectCombatTeamWindow();
    });
}
void MenuMediator::ShowSendFeedbackMessage() {
    Open("the feedback", [this] { _uiFactoryService->ShowSendFeedbackWindow(); });
}
void MenuMediator::ShowLiederboard() {
    // no leaderboard service yet: its window is opened by its path
    Open("the leaderboard", [this] { _uiFactoryService->InstGoOnRootUI(LiederboardWindowPath); });
}
void MenuMediator::LoadTestScene() {
    if (_sceneLoaderService) _sceneLoaderService->LoadTestScene();
}

void MenuMediator::ShowCheatMenu() {
    // Being static, this can be called without a hub at hand; with no live hub or no panel set it
    // does nothing.
    if (!_s) return;
    GameObject* cheat = _s->_cheatMenu.Get();
    if (!cheat) return;
    cheat->SetActive(true);
    // Objects added to the same parent after the panel was built would come after it, so it moves
    // to the end of the list each time it is shown.
    cheat->transform().SetAsLastSibling();
}

// ---- the debug panel

void MenuMediator::PlusRubies() {
    if (_statsService) _statsService->IncCountRubies(25);
}
void MenuMediator::PlusSkipAds() {
    if (_statsService) _statsService->IncCountSkipAds(10);
}
void MenuMediator::PlusAttempts() {
    if (_statsService) _statsService->IncCountAttempt(10);
}
void MenuMediator::CollectCardNoki() {
    if (_statsService) _statsService->IncCountBossCard(TypeBoss::Noki, 100);
}
void MenuMediator::IncCountCups() {
    if (_statsService) _statsService->IncCountCups(20);
}
void MenuMediator::CheckAuth() {
    // there is no sign-in on this build
    Log::Info("menu: signed in: false");
}
void MenuMediator::TestGlobalTime() {
    if (_globalTimeService) Log::Info(Str("menu: network time ", _globalTimeService->GetCurrentDateTime().ToString()));
}
void MenuMediator::LoadTime() {
    if (_globalTimeService) _globalTimeService->LoadTime();
}
void MenuMediator::LoadCloudData() {
    if (!_cloudBalanceService) return;
    // Stays null when the panel cannot be made. The download goes ahead all the same, and the
    // callback then finds nothing to remove.
    GameObject* panel = nullptr;
    try {
        panel = _uiFactoryService->CreateLoadingBalancePanel();
    } catch (const std::exception& e) {
        Log::Warning(Str("menu: no loading panel: ", e.what()));
    }
    Ref<GameObject> shown(panel);
    try {
        // The callback may run after this method has returned, so it carries its own Ref and
        // checks that the panel still exists and is not already being destroyed.
        _cloudBalanceService->LoadData([shown] {
            if (shown && !shown->IsDestroyPending()) Destroy(shown.Get());
        });
    } catch (const std::exception& e) {
        // the panel stays, telling the tester the download did not end
        Log::Warning(Str("menu: the balance download failed: ", e.what()));
    }
}

}  // namespace nk
