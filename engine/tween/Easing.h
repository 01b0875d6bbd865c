#pragma once
#include "engine/tween/Ease.h"

namespace nk {

// Evaluates an easing curve at t in [0, 1] (0 gives 0, 1 gives 1 except for the flash family
// with an even number of flashes, which ends back at 0).
class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    // overshoot: the back curves' overshoot, the elastic curves' amplitude (at least 1), and the
    // number of flashes of the flash family (rounded, at least 1). period: the elastic period as a
    // fraction of the duration (0 means 0.3); for the flash family, a value in (0, 1) makes each
    // later flash swing that much less, settling on where the curve ends.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);
    static const char* Name(Ease ease);
};

}  // namespace nk
