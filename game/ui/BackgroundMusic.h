#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace nk {

class AudioClip;
class AudioSource;

// The one music player of the run: it survives scene loads and starts the menu music in "Menu"
// and the night music everywhere else, from the beginning at every load.
class BackgroundMusic final : public Component {
public:
    static constexpr const char* TemplatePath = "BackgroundMusic";

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);

    static const TemplateRegistration _template;
    Ref<AudioSource> _audioSource;
    std::shared_ptr<const AudioClip> _gamePlayMusic;
    std::shared_ptr<const AudioClip> _menuMusic;
    int _createdInScene = 0;
    Subscription _sceneLoaded;
};

}  // namespace nk
