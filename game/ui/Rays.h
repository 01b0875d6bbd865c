#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace nk {

class Image;

// A ray picture that turns, breathes and shimmers for as long as it exists.
class Rays final : public Component {
public:
    static constexpr float TurnSeconds = 10.0f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSeconds = 5.0f;
    static constexpr float FadeAlpha = 0.6f;
    static constexpr float FadeSeconds = 2.0f;

    explicit Rays(Image* imageRays = nullptr);
    void Awake() override;

private:
    Ref<Image> _imageRays;
    Tween _turn, _pulse, _fade;
};

}  // namespace nk
