/*
 * Starts endless tweens in Awake that turn and scale the object and fade its image.
 */
#include "game/ui/Rays.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Image.h"

namespace nk {

Rays::Rays(Image* imageRays) : _imageRays(imageRays) {}

void Rays::Awake() {
    // An image given to the constructor wins over the object's own. With neither, only the fade is
    // left out.
    if (!_imageRays) _imageRays = gameObject().GetComponent<Image>();
    // Starting at 0 makes the full turn end where it began, so Restart shows no jump.
    transform().SetLocalRotation(0);
    _turn = Tweens::LocalRotate(transform(), 360, TurnSeconds, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
    _pulse = Tweens::Scale(transform(), transform().LocalScale().x * PulseScale, PulseSeconds)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo);
    if (_imageRays)
        _fade = Tweens::Fade(*_imageRays, FadeAlpha, FadeSeconds)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace nk
