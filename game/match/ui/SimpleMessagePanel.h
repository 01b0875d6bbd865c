#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/tween/Sequence.h"

namespace nk {

class Image;
class Text;

// A short message floating down over the night (a boss's level-up): it fades in, stays a second,
// fades out and goes, 1.5 s in all.
class SimpleMessagePanel final : public Component {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/SimpleMessagePanel";
    static constexpr float FadeInSeconds = 0.3f;
    static constexpr float ShownSeconds = 1.0f;
    static constexpr float FadeOutSeconds = 0.2f;
    static constexpr float DriftY = -100;
    static constexpr float DriftSeconds = 2.0f;

    // Set in the template.
    Ref<Text> _textMessage;
    Ref<Image> _back;

    void Show(const std::string& message);
    // What the label reads.
    std::string Message() const;

private:
    static const TemplateRegistration _template;
    Sequence _seq;
};

}  // namespace nk
