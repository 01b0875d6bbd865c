#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Owner.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace nk {

class Camera;
class GameObject;
class SpriteRenderer;
class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the angle (never more than half a turn)
    FastBeyond360,  // straight to the given angle, however many turns that takes
};

// Starts tweens. Each starts from the value its target has when the tween first runs, eases with
// OutQuad unless told otherwise, runs on game time (SetUnscaledTime for real time) and dies
// silently with its target. UI tweens (fades and fills of images, texts and canvas groups) live
// with the UI in engine/ui/UITweens.h.
namespace Tweens {
// A value tween on getter and setter; it dies with its owner, the object the two reach.
Tween To(Owner owner, std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(Owner owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration);
Tween To(Owner owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration);
Tween To(Owner owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

Tween Move(Transform& transform, Vector3 end, float duration);
Tween LocalMove(Transform& transform, Vector3 end, float duration);
Tween LocalMoveY(Transform& transform, float y, float duration);
Tween Scale(Transform& transform, Vector2 end, float duration);
inline Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, Vector2{end, end}, duration); }
// Rotation about the screen axis, in degrees: world and local.
Tween Rotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);

Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
Tween OrthoSize(Camera& camera, float size, float duration);

Sequence CreateSequence();

// Kills the tweens aimed at that object (a component, or a game object for transform tweens).
int Kill(const Object& target, bool complete = false);
int Kill(Transform& transform, bool complete = false);
int KillAll(bool complete = false);
int ActiveCount();

// For tween makers of other layers: runs the tween on the engine's manager, dying with target.
Tween Start(std::shared_ptr<TweenCore> core, const Object* target);
}  // namespace Tweens

}  // namespace nk
