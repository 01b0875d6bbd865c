#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace nk {

class Camera;
class CanvasGroup;
class GameObject;
class Image;
class Object;
class SpriteRenderer;
class Text;
class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the angle (never more than half a turn)
    FastBeyond360,  // straight to the given angle, however many turns that takes
};

// Starts tweens. Each starts from the value its target has when the tween first runs, eases with
// OutQuad unless told otherwise, runs on game time (SetUnscaledTime for real time) and dies
// silently with its target.
class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveY(Transform& transform, float y, float duration);
    static Tween Scale(Transform& transform, Vector2 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, Vector2{end, end}, duration); }
    // Rotation about the screen axis, in degrees: world and local.
    static Tween Rotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);

    static Tween Fade(Image& image, float alpha, float duration);
    static Tween Fade(Text& text, float alpha, float duration);
    // The group counts as fading while this runs (presses on it do nothing).
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
    static Tween FillAmount(Image& image, float amount, float duration);
    static Tween OrthoSize(Camera& camera, float size, float duration);

    static Sequence CreateSequence();

    // Kills the tweens aimed at that object (a component, or a game object for transform tweens).
    static int Kill(const Object& target, bool complete = false);
    static int Kill(Transform& transform, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();
};

}  // namespace nk
