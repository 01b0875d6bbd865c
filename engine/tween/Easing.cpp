/*
 * Turns a tween's progress t into an eased fraction, where 0 is the start value and 1 the end
 * value. Evaluate picks the formula by curve and hands bounce, elastic and flash to the helpers
 * above it. The overshoot argument has three uses: the strength of the back curves, the amplitude
 * of the elastic ones and the number of flashes. Back and elastic results can leave the range 0 to
 * 1, so callers must not assume it. No state is kept between calls.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace nk {
namespace {
constexpr float kHalfPi = kPi / 2;

// Four arcs of one parabola, each shifted in t and raised so that they meet at 1. At t = 1/d the
// first gives 1, and the second gives 0.25 + 0.75 = 1. The bounces dip to 0.75, 0.9375 and
// 0.984375, and the last arc reaches 1 at t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float ElasticCore(float t, float amplitude, float period) {
    // The in-elastic curve; out and in-out are built from it.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // asin(1 / a) has no real value for a below 1, so smaller amplitudes are raised to 1.
    float a = amplitude < 1 ? 1 : amplitude;
    float p = period > 0 ? period : 0.3f;
    // This phase shift makes the sine equal -1 / a at t = 1, so the curve arrives at exactly the
    // end value for any amplitude. With a = 1 it is a quarter of the period.
    float s = p / (2 * kPi) * std::asin(1 / a);
    float u = t - 1;
    return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / p));
}

// One flash segment's shape, by family member.
float FlashShape(Ease ease, float x) {
    switch (ease) {
        case Ease::InFlash: return x * x;
        case Ease::OutFlash: return 1 - (1 - x) * (1 - x);
        case Ease::InOutFlash: return x < 0.5f ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x);
        default: return x;
    }
}

// The value runs start -> end -> start ... over n equal segments; a period in (0, 1) shrinks the
// swing of each later segment toward where the curve ends.
float FlashCurve(Ease ease, float t, float flashes, float period) {
    int n = static_cast<int>(std::lround(flashes));
    if (n < 1) n = 1;
    if (t <= 0) return 0;
    // An odd count finishes on the end value, an even count back on the start value.
    if (t >= 1) return (n % 2 == 1) ? 1.0f : 0.0f;
    float scaled = t * static_cast<float>(n);
    int index = static_cast<int>(scaled);
    // For t just below 1 the product can round up to n, which would open a segment too many.
    if (index >= n) index = n - 1;
    float x = scaled - static_cast<float>(index);
    float shape = FlashShape(ease, x);
    // Odd segments run backwards. With n = 3 and t = 0.6, scaled is 1.8, index 1 and x 0.8, so
    // plain Flash gives 0.2.
    float value = (index % 2 == 0) ? shape : 1 - shape;
    // The first segment has weight 1 and is unchanged. In the example above, a period of 0.5 gives
    // weight 0.5 and settle 1, so 0.2 becomes 1 - 0.8 * 0.5 = 0.6.
    if (period > 0 && period < 1 && n > 1) {
        float weight = std::pow(1 - period, static_cast<float>(index));
        float settle = (n % 2 == 1) ? 1.0f : 0.0f;
        value = settle + (value - settle) * weight;
    }
    return value;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    // The comparison relies on the flash family standing last in Ease. Those curves handle their
    // own ends, because an even count finishes at 0. For the others this gives exact ends, where
    // InExpo's formula would give 2^-10 at t = 0, and keeps the square roots of the circular
    // curves from negative arguments.
    if (t <= 0 && ease < Ease::Flash) return 0;
    if (t >= 1 && ease < Ease::Flash) return 1;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return 1 + u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = t - 1;
            return 1 + 16 * u * u * u * u * u;
        }
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        // Negative while t is below s / (s + 1), which is the pull back before the start: s = 1
        // and t = 0.25 give -0.03125.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InElastic: return ElasticCore(t, s, period);
        case Ease::OutElastic: return 1 - ElasticCore(1 - t, s, period);
        // Each half is an elastic curve at double speed and half height. A period that is not
        // positive becomes 0.45 here, before ElasticCore would put in its own 0.3.
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * ElasticCore(2 * t, s, period > 0 ? period : 0.45f)
                            : 0.5f + 0.5f * (1 - ElasticCore(2 - 2 * t, s, period > 0 ? period : 0.45f));
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f + 0.5f * OutBounce(2 * t - 1);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: {
            // The default overshoot belongs to the back curves; a flash tween without its own
            // count flashes once.
            float flashes = std::fabs(overshoot - kDefaultOvershoot) < 1e-6f ? 1.0f : overshoot;
            return FlashCurve(ease, t, flashes, period);
        }
    }
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enumerator's value, so the order must match Ease exactly; a new curve needs
    // its name at the same position. Values outside the table give "?".
    static const char* const names[] = {
        "Linear",   "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",  "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint", "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",    "OutBack",     "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
    };
    auto index = static_cast<int>(ease);
    return index >= 0 && index < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[index] : "?";
}

}  // namespace nk
