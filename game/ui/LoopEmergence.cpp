/*
 * Blinks a sprite by fading its alpha back and forth with one endless tween. StartLoop and
 * StopLoop both check that tween, so repeated calls change nothing.
 */
#include "game/ui/LoopEmergence.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {

LoopEmergence::LoopEmergence(SpriteRenderer* spriteRenderer, float maxAlpha, float duration)
    : _spriteRenderer(spriteRenderer), _maxAlpha(maxAlpha), _duration(duration) {}

void LoopEmergence::Awake() {
    // A renderer given to the constructor takes priority over the object's own.
    if (!_spriteRenderer) _spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
}

void LoopEmergence::StartLoop() {
    if (_loop.IsActive() || !_spriteRenderer) return;
    // The fade starts from the current alpha, so this makes it run from 0 to `_maxAlpha`.
    SetAlpha(0);
    _loop = Tweens::Fade(*_spriteRenderer, _maxAlpha, _duration)
                .SetEase(Ease::InOutFlash)
                .SetLoops(-1, LoopType::Yoyo);
}

void LoopEmergence::StopLoop() {
    if (!_loop.IsActive()) return;
    _loop.Kill();
    _loop = Tween();
    SetAlpha(0);
}

void LoopEmergence::SetAlpha(float alpha) {
    if (!_spriteRenderer) return;
    // Reads the colour first so that only its alpha changes.
    Color color = _spriteRenderer->GetColor();
    color.a = alpha;
    _spriteRenderer->SetColor(color);
}

}  // namespace nk
