#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {
namespace {
int64_t ToMicros(float seconds) { return seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0; }

template <typename T>
Tween Start(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, const Object* target,
            std::shared_ptr<ValueTween<T>>* out = nullptr) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, ToMicros(duration));
    if (target) core->target = target->Handle();
    if (out) *out = core;
    TweenManager::Current().Add(core);
    return Tween(core);
}

float ShortestEnd(float start, float end) {
    float diff = std::fmod(end - start, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return start + diff;
}

Tween Rotation(Transform& t, float degrees, float duration, RotateMode mode, bool local) {
    std::shared_ptr<ValueTween<float>> core;
    Transform* tp = &t;
    Tween tween = local ? Start<float>([tp] { return tp->LocalRotation(); }, [tp](float v) { tp->SetLocalRotation(v); },
                                       degrees, duration, &t.GetGameObject(), &core)
                        : Start<float>([tp] { return tp->Rotation(); }, [tp](float v) { tp->SetRotation(v); }, degrees,
                                       duration, &t.GetGameObject(), &core);
    if (mode == RotateMode::Fast) core->SetEndFixer(ShortestEnd);
    return tween;
}
}  // namespace

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return Start<float>(std::move(g), std::move(s), end, d, nullptr);
}
Tween Tweens::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return Start<Vector2>(std::move(g), std::move(s), end, d, nullptr);
}
Tween Tweens::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return Start<Vector3>(std::move(g), std::move(s), end, d, nullptr);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return Start<Color>(std::move(g), std::move(s), end, d, nullptr);
}

Tween Tweens::Move(Transform& t, Vector3 end, float d) {
    Transform* tp = &t;
    return Start<Vector3>([tp] { return tp->Position(); }, [tp](Vector3 v) { tp->SetPosition(v); }, end, d,
                          &t.GetGameObject());
}

Tween Tweens::LocalMove(Transform& t, Vector3 end, float d) {
    Transform* tp = &t;
    return Start<Vector3>([tp] { return tp->LocalPosition(); }, [tp](Vector3 v) { tp->SetLocalPosition(v); }, end, d,
                          &t.GetGameObject());
}

Tween Tweens::LocalMoveY(Transform& t, float y, float d) {
    Transform* tp = &t;
    return Start<float>([tp] { return tp->LocalPosition().y; },
                        [tp](float v) {
                            Vector3 p = tp->LocalPosition();
                            tp->SetLocalPosition({p.x, v, p.z});
                        },
                        y, d, &t.GetGameObject());
}

Tween Tweens::Scale(Transform& t, Vector2 end, float d) {
    Transform* tp = &t;
    return Start<Vector2>([tp] { return tp->LocalScale(); }, [tp](Vector2 v) { tp->SetLocalScale(v); }, end, d,
                          &t.GetGameObject());
}

Tween Tweens::Rotate(Transform& t, float degrees, float d, RotateMode mode) { return Rotation(t, degrees, d, mode, false); }
Tween Tweens::LocalRotate(Transform& t, float degrees, float d, RotateMode mode) {
    return Rotation(t, degrees, d, mode, true);
}

Tween Tweens::Fade(Image& image, float alpha, float d) {
    Image* p = &image;
    return Start<float>([p] { return p->Alpha(); }, [p](float v) { p->SetAlpha(v); }, alpha, d, &image);
}

Tween Tweens::Fade(Text& text, float alpha, float d) {
    Text* p = &text;
    return Start<float>([p] { return p->Alpha(); }, [p](float v) { p->SetAlpha(v); }, alpha, d, &text);
}

Tween Tweens::Fade(CanvasGroup& group, float alpha, float d) {
    CanvasGroup* p = &group;
    std::shared_ptr<ValueTween<float>> core;
    Tween tween = Start<float>([p] { return p->Alpha(); }, [p](float v) { p->SetAlpha(v); }, alpha, d, &group, &core);
    // Fading from the moment it is made: a press in that same frame is refused too.
    Ref<CanvasGroup> ref(group);
    group.BeginFade();
    core->SetLifeHooks(nullptr, [ref] {
        if (auto* g = ref.Get()) g->EndFade();
    });
    return tween;
}

Tween Tweens::Fade(SpriteRenderer& sprite, float alpha, float d) {
    SpriteRenderer* p = &sprite;
    return Start<float>([p] { return p->GetColor().a; },
                        [p](float v) {
                            Color c = p->GetColor();
                            c.a = v;
                            p->SetColor(c);
                        },
                        alpha, d, &sprite);
}

Tween Tweens::FillAmount(Image& image, float amount, float d) {
    Image* p = &image;
    return Start<float>([p] { return p->FillAmount(); }, [p](float v) { p->SetFillAmount(v); }, amount, d, &image);
}

Tween Tweens::OrthoSize(Camera& camera, float size, float d) {
    Camera* p = &camera;
    return Start<float>([p] { return p->Size(); }, [p](float v) { p->SetSize(v); }, size, d, &camera);
}

Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(core);
}

int Tweens::Kill(const Object& target, bool complete) {
    return TweenManager::Current().KillTarget(target.Handle().get(), complete);
}

int Tweens::Kill(Transform& transform, bool complete) { return Kill(transform.GetGameObject(), complete); }

int Tweens::KillAll(bool complete) { return TweenManager::Current().KillAll(complete); }

int Tweens::ActiveCount() { return TweenManager::Current().ActiveCount(); }

}  // namespace nk
