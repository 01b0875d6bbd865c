#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class AuthService;
class FirstStartInitLanguageId;
class ILoadSaveService;
class LoadingBar;
class LoadingCloudBalance;
class WindowBase;
struct AsyncOperation;

// The loading scene's start-up, as the scene is built: the save read again, the sign-in, the
// language, the menu loaded in the background and held, the balance downloads with the bar
// following them, and on the very first start the welcome window. The menu comes up once every
// download has reported and no notice waits for the player.
class LoadingGame final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ILoadSaveService> loadSaveService, std::shared_ptr<AuthService> authService);
    // The scene's references.
    void SetReferences(WindowBase* welcomeWindow, FirstStartInitLanguageId* firstStartInit,
                       LoadingCloudBalance* loadingCloudBalance, LoadingBar* loadingBar);

    void Awake() override;

    // The welcome window's continue button: the menu comes up now if the downloads are done,
    // else with the last of them.
    void ContinueLoading();

    // The welcome window is up and the player has not pressed continue yet.
    bool IsNeedShowPolicy() const { return _isNeedShowPolicy; }
    const std::shared_ptr<AsyncOperation>& LoadingSceneOperation() const { return _loadingSceneOperation; }

    // The loading scene's start-up while its welcome window waits for continue, else null.
    static LoadingGame* WaitingForContinue();

private:
    void OnChangedProgress(float part);

    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<AuthService> _authService;
    Ref<WindowBase> _welcomeWindow;
    Ref<FirstStartInitLanguageId> _firstStartInit;
    Ref<LoadingCloudBalance> _loadingCloudBalance;
    Ref<LoadingBar> _loadingBar;
    std::shared_ptr<AsyncOperation> _loadingSceneOperation;
    bool _isNeedShowPolicy = false;
};

}  // namespace nk
