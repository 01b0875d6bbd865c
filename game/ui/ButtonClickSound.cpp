/*
 * Gives button presses a shared click sound. The template sets the mixer and clip, Update polls
 * for a mouse press and asks the event system what is selected, and PlaySound is the common last
 * step for polled and direct calls.
 */
#include "game/ui/ButtonClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "game/ui/GameAudio.h"

namespace nk {

const TemplateRegistration ButtonClickSound::_template{
    TemplatePath, [](GameObject& root) {
        auto& source = root.AddComponent<AudioSource>();
        source.SetOutputMixer(GameAudio::MixerSounds());
        source.SetClip(GameAudio::Click());
        root.AddComponent<ButtonClickSound>()._audioSource = &source;
    }};

void ButtonClickSound::Awake() {
    DontDestroyOnLoad(&gameObject());
}

void ButtonClickSound::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    EventSystem* events = EventSystem::CurrentOrNull();
    GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    // The selected object itself must carry the Button; one on its parent or child does not count.
    if (selected && selected->GetComponent<Button>()) PlaySound();
}

void ButtonClickSound::PlaySound() {
    if (_audioSource) _audioSource->Play();
}

}  // namespace nk
