#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class GameObject;
class LoadingGame;
class WindowBase;

// The first start's welcome: a short notice about the player's data, "Read more" for the whole
// documents and "Continue", which lets the start-up go on to the menu.
class WelcomeWindow final : public Component {
public:
    static constexpr const char* TemplatePath = "WelcomeWindow";
    // Where the loading scene puts its buttons, for scripts to tap.
    static constexpr const char* ContinuePath = "RootUI/WelcomeWindow/Panel/ButtonContinue";
    static constexpr const char* ReadMorePath = "RootUI/WelcomeWindow/Panel/ButtonReadMore";
    static constexpr int kTextTitle = 6;
    static constexpr int kTextNotice = 296;
    static constexpr int kTextReadMore = 7;
    static constexpr int kTextContinue = 8;

    // The scene's references: the documentation window's object and the start-up to go on with.
    void SetUserDocumentationWindow(GameObject* window) { _userDocumentationWindow = window; }
    void SetLoadingGame(LoadingGame* loadingGame) { _loadingGame = loadingGame; }

    // Opens the documentation window.
    void OnClickButtonReadMore();
    // Goes on with the start-up; the window closes, the loading bar shows what is left.
    void OnClickButtonContinue();

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    static const TemplateRegistration _template;
    Ref<WindowBase> _windowBase;
    Ref<GameObject> _userDocumentationWindow;
    Ref<LoadingGame> _loadingGame;
};

}  // namespace nk
