/*
 * Builds each tween from a getter, a setter and an end value, then hands it to Start along with
 * the element it animates. The lambdas hold plain pointers, so a tween must not outlive its
 * element. The canvas group version also brackets its run with BeginFade and EndFade.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Time.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace nk {
namespace {
std::shared_ptr<ValueTween<float>> MakeFloat(std::function<float()> getter, std::function<void(float)> setter,
                                             float end, float duration) {
    // A zero or negative duration becomes 0 microseconds, so no negative length reaches the tween.
    return std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end,
                                               duration > 0 ? SecondsToMicros(duration) : 0);
}
}  // namespace

namespace Tweens {

Tween Fade(Image& image, float alpha, float d) {
    Image* p = &image;
    return Start(MakeFloat([p] { return p->Alpha(); }, [p](float v) { p->SetAlpha(v); }, alpha, d), &image);
}

Tween Fade(Text& text, float alpha, float d) {
    Text* p = &text;
    return Start(MakeFloat([p] { return p->Alpha(); }, [p](float v) { p->SetAlpha(v); }, alpha, d), &text);
}

Tween Fade(CanvasGroup& group, float alpha, float d) {
    CanvasGroup* p = &group;
    auto core = MakeFloat([p] { return p->Alpha(); }, [p](float v) { p->SetAlpha(v); }, alpha, d);
    // Fading from the moment it is made: a press in that same frame is refused too.
    Ref<CanvasGroup> ref(group);
    group.BeginFade();
    // The hook holds a Ref instead of the plain pointer and checks it, so EndFade is skipped when
    // the group can no longer be reached.
    core->SetLifeHooks(nullptr, [ref] {
        if (auto* g = ref.Get()) g->EndFade();
    });
    return Start(core, &group);
}

Tween FillAmount(Image& image, float amount, float d) {
    Image* p = &image;
    return Start(MakeFloat([p] { return p->FillAmount(); }, [p](float v) { p->SetFillAmount(v); }, amount, d), &image);
}

}  // namespace Tweens
}  // namespace nk
