/*
 * Loops an endless scale tween on its object and puts the original scale back when stopped.
 */
#include "game/memons/arena/CombaterAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace nk {

void CombaterAnimation::Start() {
    if (_startAnim) StartAnim();
}

void CombaterAnimation::StartAnim() {
    // Restores the resting scale first; otherwise a restart would take a half-stretched size as
    // the new base.
    StopAnim();
    _startScale = transform().LocalScale();
    // For show only: the length comes from the cosmetic stream, never the fight's.
    const float seconds = 0.35f + 0.1f * static_cast<float>(Random::Cosmetic().NextDouble());
    _tween = Tweens::Scale(transform(), Vector2{_startScale.x * 0.95f, _startScale.y * 1.08f}, seconds)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo);
    _playing = true;
}

void CombaterAnimation::StopAnim() {
    Tweens::Kill(transform());
    _playing = false;
    // Both parts are zero until the first StartAnim, and applying that would make the picture
    // vanish.
    if (_startScale.x != 0 || _startScale.y != 0) transform().SetLocalScale(_startScale);
}

}  // namespace nk
