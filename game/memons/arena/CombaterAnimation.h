#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace nk {

// The idle sway of an area's picture: a slow squash and stretch, looping back and forth.
class CombaterAnimation final : public Component {
public:
    void Start() override;
    void StartAnim();
    void StopAnim();
    bool Playing() const { return _playing; }

    bool _startAnim = false;

private:
    Tween _tween;
    Vector2 _startScale{0, 0};
    bool _playing = false;
};

}  // namespace nk
