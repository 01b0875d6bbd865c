/*
 * Runs an endless pulse from OnEnable to OnDisable, based on the scale that Awake records.
 */
#include "game/ui/IconNotification.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace nk {

void IconNotification::Awake() {
    _baseScale = transform().LocalScale();
}

void IconNotification::OnEnable() {
    _pulse.Kill();
    // A killed pulse can stop partway, so the scale is reset before the next one starts.
    transform().SetLocalScale(_baseScale);
    _pulse = Tweens::Scale(transform(), _baseScale.x * PulseScale, PulseSeconds)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo);
}

void IconNotification::OnDisable() {
    _pulse.Kill();
}

}  // namespace nk
