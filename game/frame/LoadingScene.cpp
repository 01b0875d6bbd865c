#include "engine/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/FirstStartInitLanguageId.h"
#include "game/data/LoaderGlobalTime.h"
#include "game/frame/CheckerFocusApp.h"
#include "game/frame/LoadingBar.h"
#include "game/frame/LoadingGame.h"
#include "game/frame/UserDocumentationWindow.h"
#include "game/frame/WelcomeWindow.h"
#include "game/online/CloudSdkInitializer.h"
#include "game/online/InitServicesAnalytics.h"
#include "game/online/LoadingCloudBalance.h"
#include "game/ui/BackgroundMusic.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/TranslateComponent.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {

constexpr Color kBackground = Color::Rgb(24, 18, 44);
constexpr int kTextGameName = 1;
constexpr int kTextLoading = 9;

// The windows start closed; the start-up opens the welcome window on a first start.
template <typename T>
T& ClosedWindow(const char* path, GameObject& rootUI) {
    GameObject* window = Resources::Instantiate(path, &rootUI.transform());
    window->SetActive(false);
    return *window->GetComponent<T>();
}

const SceneRegistration loadingScene{"Loading", [] {
    // The start-up comes first: it chooses the language before any text is shown and before the
    // clock loader starts the network time.
    auto* root = GameObject::Create("Loading");
    auto& firstStartInit = root->AddComponent<FirstStartInitLanguageId>();
    auto& loadingGame = root->AddComponent<LoadingGame>();
    auto& balance = root->AddComponent<LoadingCloudBalance>();
    root->AddComponent<InitServicesAnalytics>();
    root->AddComponent<LoaderGlobalTime>();
    root->AddComponent<CloudSdkInitializer>();

    GameObject* rootUI = Canvas::CreateRoot();
    auto& background = rootUI->AddChild("Background");
    background.AddComponent<RectTransform>().Stretch();
    background.AddComponent<Image>("", kBackground).SetRaycastTarget(false);
    background.transform().SetAsFirstSibling();
    UIBuilder::Icon(*rootUI, "ImageMoon", "menu_night", {0, 660}, {240, 240});
    UIBuilder::TranslatedLabel(*rootUI, "LabelTitle", kTextGameName, 120, {0, 440}, {900, 150});
    UIBuilder::Icon(*rootUI, "ImageHouse", "menu_house", {0, -80}, {460, 460});
    // below the welcome window, so that the player sees the downloads go on behind it
    auto& loading = UIBuilder::Label(*rootUI, "LabelLoading", "", 44, {0, -650}, {760, 70});
    loading.gameObject().AddComponent<TranslateComponent>(kTextLoading);
    GameObject* barObject = Resources::Instantiate(LoadingBar::TemplatePath, &rootUI->transform());
    UIBuilder::Place(*barObject, {0, -750}, barObject->GetComponent<RectTransform>()->Size());

    auto& welcome = ClosedWindow<WelcomeWindow>(WelcomeWindow::TemplatePath, *rootUI);
    auto& documentation = ClosedWindow<UserDocumentationWindow>(UserDocumentationWindow::TemplatePath, *rootUI);
    welcome.SetUserDocumentationWindow(&documentation.gameObject());
    welcome.SetLoadingGame(&loadingGame);
    loadingGame.SetReferences(welcome.GetWindowBase(), &firstStartInit, &balance,
                              barObject->GetComponent<LoadingBar>());

    // Music and the click sound outlive every scene; a second boot finds them already there.
    if (!GameObject::FindObjectOfType<BackgroundMusic>(true)) Resources::Instantiate(BackgroundMusic::TemplatePath);
    if (!GameObject::FindObjectOfType<ButtonClickSound>(true))
        Resources::Instantiate(ButtonClickSound::TemplatePath);
    // The focus watcher too: it reminds the player whenever the app goes to the background.
    if (!GameObject::FindObjectOfType<CheckerFocusApp>(true))
        Resources::Instantiate(CheckerFocusApp::TemplatePath);
}};

}  // namespace
}  // namespace nk
