#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace nk {

// A notification badge that pulses while it is shown.
class IconNotification final : public Component {
public:
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSeconds = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The scale the badge was made with: each showing pulses from it, so hiding and showing
    // again does not make it grow.
    Vector2 _baseScale{1, 1};
    Tween _pulse;
};

}  // namespace nk
