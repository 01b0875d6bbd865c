/*
 * Runs the start-up and decides when the menu may appear. Awake loads the menu scene in the
 * background with its activation held, then follows the balance downloads, whose progress moves
 * the bar. The hold is released by OnChangedProgress once progress is complete and no notice is
 * pending, or by ContinueLoading if the downloads finished before the player pressed continue.
 * _isNeedShowPolicy links the two paths. Awake reads the services and scene references, so they
 * must be set before it runs.
 */
#include "game/frame/LoadingGame.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/data/FirstStartInitLanguageId.h"
#include "game/data/ILoadSaveService.h"
#include "game/frame/GlobalConstants.h"
#include "game/frame/LoadingBar.h"
#include "game/online/AuthService.h"
#include "game/online/LoadingCloudBalance.h"
#include "game/ui/WindowBase.h"

namespace nk {

void LoadingGame::InjectFrom(Container& container) {
    // The sign-in service is optional: Awake skips the sign-in when there is none.
    Construct(container.Resolve<ILoadSaveService>(), container.TryResolve<AuthService>());
}

void LoadingGame::Construct(std::shared_ptr<ILoadSaveService> loadSaveService,
                            std::shared_ptr<AuthService> authService) {
    _loadSaveService = std::move(loadSaveService);
    _authService = std::move(authService);
}

void LoadingGame::SetReferences(WindowBase* welcomeWindow, FirstStartInitLanguageId* firstStartInit,
                                LoadingCloudBalance* loadingCloudBalance, LoadingBar* loadingBar) {
    _welcomeWindow = welcomeWindow;
    _firstStartInit = firstStartInit;
    _loadingCloudBalance = loadingCloudBalance;
    _loadingBar = loadingBar;
}

void LoadingGame::Awake() {
    // read again: the container's start read it before any scene existed
    if (_loadSaveService) _loadSaveService->Load();
    if (_authService) _authService->CheckAuth();
    // the language before any text is shown, and before the clock loader (after this component)
    // starts the network time
    if (FirstStartInitLanguageId* firstStartInit = _firstStartInit.Get()) firstStartInit->Initialize();

    _loadingSceneOperation = Engine::Current().LoadSceneAsync(GlobalConstants::SceneNames::Menu);
    _loadingSceneOperation->allowSceneActivation = false;
    if (LoadingCloudBalance* balance = _loadingCloudBalance.Get()) {
        // Subscribed before Load, because a completion reported at once would otherwise be missed
        // and the menu would stay held.
        balance->ChangedProgress.Add(Owner(this), [this](float part) { OnChangedProgress(part); });
        balance->Load();  // offline it reports completion at once
    } else {
        // Without a downloader nothing else would report, so completion is reported here.
        OnChangedProgress(1);
    }

    // Set only after the downloads have started, so a report made inside Load still sees false.
    // Without a save service the notice is skipped.
    _isNeedShowPolicy = _loadSaveService && !_loadSaveService->UserData().ShownPrivacy;
    if (!_isNeedShowPolicy) return;
    // the downloads may have let the menu go already
    _loadingSceneOperation->allowSceneActivation = false;
    if (WindowBase* welcome = _welcomeWindow.Get()) welcome->Show();
    _loadSaveService->UserData().ShownPrivacy = true;
    _loadSaveService->Save();
}

void LoadingGame::OnChangedProgress(float part) {
    if (LoadingBar* bar = _loadingBar.Get()) bar->SetValue(static_cast<int>(part * 100));
    // Anything within 0.01 of 1 counts as complete, so a float sum that ends at 0.9999 still
    // releases the menu, although the truncated bar value is then 99.
    if (std::abs(part - 1.0f) <= 0.01f && !_isNeedShowPolicy && _loadingSceneOperation)
        _loadingSceneOperation->allowSceneActivation = true;
}

void LoadingGame::ContinueLoading() {
    // Null until Awake has started the menu load; there is nothing to release before that.
    if (!_loadingSceneOperation) return;
    LoadingCloudBalance* balance = _loadingCloudBalance.Get();
    _isNeedShowPolicy = false;
    // otherwise the last download's report lets the menu go
    if (!balance || balance->IsComplete()) _loadingSceneOperation->allowSceneActivation = true;
}

LoadingGame* LoadingGame::WaitingForContinue() {
    auto* loadingGame = GameObject::FindObjectOfType<LoadingGame>();
    return loadingGame && loadingGame->_isNeedShowPolicy ? loadingGame : nullptr;
}

}  // namespace nk
