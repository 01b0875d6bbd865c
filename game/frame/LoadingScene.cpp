#include <cmath>
#include <memory>

#include "engine/Core.h"
#include "game/data/FirstStartInitLanguageId.h"
#include "game/data/LoaderGlobalTime.h"
#include "game/frame/CheckerFocusApp.h"
#include "game/online/InitServicesAnalytics.h"
#include "game/online/LoadingCloudBalance.h"
#include "game/online/AuthCheckAtStart.h"
#include "game/ui/BackgroundMusic.h"
#include "game/ui/ButtonClickSound.h"

namespace nk {
namespace {

// The start-up steps that come before the menu: the language is chosen as the scene is created,
// before any text is shown (and before the clock loader, added after this component, starts the
// network time); the menu load starts after both and activates when it is ready.
class LoadingStarter final : public Component {
public:
    void Awake() override {
        if (auto* firstStartInit = gameObject().GetComponent<FirstStartInitLanguageId>())
            firstStartInit->Initialize();
    }
    void Start() override {
        _operation = Engine::Current().LoadSceneAsync("Menu");
        // The menu waits until every balance table download has reported.
        auto* balance = gameObject().GetComponent<LoadingCloudBalance>();
        _operation->allowSceneActivation = !balance;
        if (balance) {
            balance->ChangedProgress.Add(Owner(this), [operation = _operation](float part) {
                if (std::abs(part - 1.0f) <= 0.01f) operation->allowSceneActivation = true;
            });
            balance->Load();
        }
    }

private:
    std::shared_ptr<AsyncOperation> _operation;
};

const SceneRegistration loadingScene{"Loading", [] {
    auto* root = GameObject::Create("Loading");
    root->AddComponent<FirstStartInitLanguageId>();
    root->AddComponent<LoadingStarter>();
    root->AddComponent<LoadingCloudBalance>();
    root->AddComponent<InitServicesAnalytics>();
    root->AddComponent<LoaderGlobalTime>();
    root->AddComponent<AuthCheckAtStart>();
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
