#include <memory>

#include "engine/Core.h"
#include "game/ui/BackgroundMusic.h"
#include "game/ui/ButtonClickSound.h"

namespace nk {
namespace {

// Starts the menu load at once and lets it activate when it is ready.
class LoadingStarter final : public Component {
public:
    void Start() override {
        _operation = Engine::Current().LoadSceneAsync("Menu");
        _operation->allowSceneActivation = true;
    }

private:
    std::shared_ptr<AsyncOperation> _operation;
};

const SceneRegistration loadingScene{"Loading", [] {
    auto* root = GameObject::Create("Loading");
    root->AddComponent<LoadingStarter>();
    // Music and the click sound outlive every scene; a second boot finds them already there.
    if (!GameObject::FindObjectOfType<BackgroundMusic>(true)) Resources::Instantiate(BackgroundMusic::TemplatePath);
    if (!GameObject::FindObjectOfType<ButtonClickSound>(true))
        Resources::Instantiate(ButtonClickSound::TemplatePath);
}};

}  // namespace
}  // namespace nk
