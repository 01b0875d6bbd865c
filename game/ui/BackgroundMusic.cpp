/*
 * Keeps one music source alive across scenes and swaps its clip when a scene loads. The template
 * wires the source and both clips, Awake records the current scene id and subscribes to the
 * engine's load event, and OnSceneLoaded then picks the clip by scene name until OnDestroy ends
 * the subscription.
 */
#include "game/ui/BackgroundMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/ui/GameAudio.h"

namespace nk {

const TemplateRegistration BackgroundMusic::_template{TemplatePath, [](GameObject& root) {
                                                          auto& source = root.AddComponent<AudioSource>();
                                                          source.SetOutputMixer(GameAudio::MixerMusic());
                                                          source.SetLoop(true);
                                                          auto& music = root.AddComponent<BackgroundMusic>();
                                                          music._audioSource = &source;
                                                          music._gamePlayMusic = GameAudio::GamePlayMusic();
                                                          music._menuMusic = GameAudio::MenuMusic();
                                                      }};

void BackgroundMusic::Awake() {
    DontDestroyOnLoad(&gameObject());
    // the scene being built when the player appears has already loaded: only later loads count
    _createdInScene = Engine::Current().ActiveSceneId();
    _sceneLoaded =
        Engine::Current().SceneLoaded.Subscribe([this](const std::string& name) { OnSceneLoaded(name); });
}

void BackgroundMusic::OnDestroy() {
    // The handler captures `this`, so a load after destruction would otherwise call into a dead
    // object.
    _sceneLoaded.Dispose();
}

void BackgroundMusic::OnSceneLoaded(const std::string& sceneName) {
    if (Engine::Current().ActiveSceneId() == _createdInScene || !_audioSource) return;
    _audioSource->Stop();
    // Only the exact name "Menu" selects the menu clip; "menu" would get the night music.
    _audioSource->SetClip(sceneName == "Menu" ? _menuMusic : _gamePlayMusic);
    _audioSource->Play();
}

}  // namespace nk
