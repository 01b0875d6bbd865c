/*
 * Builds the ready-made tweens. Each one pairs a getter and a setter for a property with an end
 * value, wraps them in a ValueTween and registers it with the current engine's manager, which
 * advances it from its next step. Start attaches the target's handle, which decides when the tween
 * dies and which Kill call finds it; the To overloads take that handle from their owner. The kill
 * and count functions go straight to the manager.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {
namespace {
// Creates the core without registering it. A negative duration becomes 0, which makes the tween
// finish the first time it is positioned.
template <typename T>
std::shared_ptr<ValueTween<T>> Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end,
                                           SecondsToMicros(std::max(duration, 0.0f)));
}

template <typename T>
Tween StartOwned(const Owner& owner, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = Make<T>(std::move(getter), std::move(setter), end, duration);
    // The owner doubles as the target: the tween is dropped once that handle is no longer alive,
    // and a Kill on the same handle matches it.
    core->target = owner.Handle();
    TweenManager::Current().Add(core);
    return Tween(core);
}

// Moves the end so the turn is at most 180 degrees either way. From 350 to 10 the difference is
// -340, which becomes 20, so the end is 370; from 10 to 350 it becomes -20 and the end is -10. The
// result may therefore lie outside 0 to 360, and a difference of exactly 180 keeps its direction.
float ShortestEnd(float start, float end) {
    float diff = std::fmod(end - start, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return start + diff;
}

Tween Rotation(Transform& t, float degrees, float duration, RotateMode mode, bool local) {
    // The lambdas hold a bare pointer, so the transform must outlive their calls. Passing its game
    // object to Start as the target is what lets Advance drop the tween when that object dies.
    Transform* tp = &t;
    auto core = local ? Make<float>([tp] { return tp->LocalRotation(); }, [tp](float v) { tp->SetLocalRotation(v); },
                                    degrees, duration)
                      : Make<float>([tp] { return tp->Rotation(); }, [tp](float v) { tp->SetRotation(v); }, degrees,
                                    duration);
    // The fixer needs the start angle, which is known only at startup, so it is handed over
    // instead of being applied here. In any other mode the end stays as passed, so 720 is not
    // reduced.
    if (mode == RotateMode::Fast) core->SetEndFixer(ShortestEnd);
    return Tweens::Start(core, &t.GetGameObject());
}
}  // namespace

namespace Tweens {

// The core must not be null when a target is given, since the handle is written into it. The
// manager gets its copy of the pointer before the move into the returned handle.
Tween Start(std::shared_ptr<TweenCore> core, const Object* target) {
    if (target) core->target = target->Handle();
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}

Tween To(Owner o, std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return StartOwned<float>(o, std::move(g), std::move(s), end, d);
}
Tween To(Owner o, std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return StartOwned<Vector2>(o, std::move(g), std::move(s), end, d);
}
Tween To(Owner o, std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return StartOwned<Vector3>(o, std::move(g), std::move(s), end, d);
}
Tween To(Owner o, std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return StartOwned<Color>(o, std::move(g), std::move(s), end, d);
}

Tween Move(Transform& t, Vector3 end, float d) {
    Transform* tp = &t;
    return Start(Make<Vector3>([tp] { return tp->Position(); }, [tp](Vector3 v) { tp->SetPosition(v); }, end, d),
                 &t.GetGameObject());
}

Tween LocalMove(Transform& t, Vector3 end, float d) {
    Transform* tp = &t;
    return Start(
        Make<Vector3>([tp] { return tp->LocalPosition(); }, [tp](Vector3 v) { tp->SetLocalPosition(v); }, end, d),
        &t.GetGameObject());
}

Tween LocalMoveY(Transform& t, float y, float d) {
    Transform* tp = &t;
    return Start(Make<float>([tp] { return tp->LocalPosition().y; },
                             [tp](float v) {
                                 // Reads the position afresh on each call, so changes made to x
                                 // and z by other code while the tween runs are kept.
                                 Vector3 p = tp->LocalPosition();
                                 tp->SetLocalPosition({p.x, v, p.z});
                             },
                             y, d),
                 &t.GetGameObject());
}

Tween Scale(Transform& t, Vector2 end, float d) {
    Transform* tp = &t;
    return Start(Make<Vector2>([tp] { return tp->LocalScale(); }, [tp](Vector2 v) { tp->SetLocalScale(v); }, end, d),
                 &t.GetGameObject());
}

Tween Rotate(Transform& t, float degrees, float d, RotateMode mode) { return Rotation(t, degrees, d, mode, false); }
Tween LocalRotate(Transform& t, float degrees, float d, RotateMode mode) { return Rotation(t, degrees, d, mode, true); }

Tween Fade(SpriteRenderer& sprite, float alpha, float d) {
    SpriteRenderer* p = &sprite;
    return Start(Make<float>([p] { return p->GetColor().a; },
                             [p](float v) {
                                 // Only alpha is replaced; the other channels are read again each
                                 // time, so a colour change made meanwhile survives.
                                 Color c = p->GetColor();
                                 c.a = v;
                                 p->SetColor(c);
                             },
                             alpha, d),
                 &sprite);
}

Tween OrthoSize(Camera& camera, float size, float d) {
    Camera* p = &camera;
    return Start(Make<float>([p] { return p->Size(); }, [p](float v) { p->SetSize(v); }, size, d), &camera);
}

// The new core has a duration of 0, so a step that reaches it while still empty completes and ends
// it, and later additions are refused. It has no target either: Kill on an object does not reach
// it or the tweens nested in it, so stop it through its handle, SetLink or KillAll.
Sequence CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(core);
}

int Kill(const Object& target, bool complete) { return TweenManager::Current().KillTarget(target.Handle().get(), complete); }

// Transform tweens are registered under the game object, so this also kills any other top-level
// tween that has that object as its target.
int Kill(Transform& transform, bool complete) { return Kill(transform.GetGameObject(), complete); }

int KillAll(bool complete) { return TweenManager::Current().KillAll(complete); }

// A sequence counts as one, because its nested children are left out.
int ActiveCount() { return TweenManager::Current().ActiveCount(); }

}  // namespace Tweens
}  // namespace nk
