#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class AudioSource;

// The one click sound of the run: kept across scene loads, it clicks whenever a press lands on a
// button.
class ButtonClickSound final : public Component {
public:
    static constexpr const char* TemplatePath = "ButtonClickSound";

    void Awake() override;
    void Update() override;
    // For buttons that play the click themselves.
    void PlaySound();

private:
    static const TemplateRegistration _template;
    Ref<AudioSource> _audioSource;
};

}  // namespace nk
