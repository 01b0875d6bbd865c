#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace nk {

class SpriteRenderer;

// A world sprite that blinks in and out while its loop runs (the plus of a free floor tile).
class LoopEmergence final : public Component {
public:
    explicit LoopEmergence(SpriteRenderer* spriteRenderer = nullptr, float maxAlpha = 1.0f,
                           float duration = 0.4f);

    void Awake() override;
    // Does nothing while the loop runs.
    void StartLoop();
    // Hides the sprite; without a running loop it changes nothing.
    void StopLoop();
    bool IsLooping() const { return _loop.IsActive(); }

private:
    void SetAlpha(float alpha);

    Ref<SpriteRenderer> _spriteRenderer;
    float _maxAlpha;
    float _duration;
    Tween _loop;
};

}  // namespace nk
