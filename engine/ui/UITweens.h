#pragma once
#include "engine/tween/Tweens.h"

namespace nk {

class CanvasGroup;
class Image;
class Text;

// Tweens of UI elements; they die with their element.
namespace Tweens {
Tween Fade(Image& image, float alpha, float duration);
Tween Fade(Text& text, float alpha, float duration);
// The group counts as fading while this runs (presses on it do nothing).
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween FillAmount(Image& image, float amount, float duration);
}  // namespace Tweens

}  // namespace nk
