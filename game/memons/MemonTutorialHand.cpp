/*
 * Runs the pointing hand of the merge tutorial: a coroutine started by Run puts it on the first
 * card, slides it to the second and repeats until either card is gone.
 */
#include "game/memons/MemonTutorialHand.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace nk {

const TemplateRegistration MemonTutorialHand::_template{
    TemplatePath, [](GameObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({120, 120});
        root.AddComponent<Image>(Sprite).SetRaycastTarget(false);
        root.AddComponent<MemonTutorialHand>();
    }};

void MemonTutorialHand::Run(RectTransform& memon1, RectTransform& memon2) {
    _memon1 = memon1;
    _memon2 = memon2;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition({0, 0});
    // The lambda takes this as a parameter because a coroutine copies its parameters into its
    // frame, while captures would die with the temporary lambda.
    StartCoroutine([](MemonTutorialHand* self) -> Routine {
        co_await WaitForSeconds(0.1);
        for (;;) {
            RectTransform* from = self->_memon1.Get();
            RectTransform* to = self->_memon2.Get();
            if (!from || !to) co_return;
            self->transform().SetPosition(from->transform().Position());
            Tweens::Move(self->transform(), to->transform().Position(), 1.0f);
            // Slightly longer than the 1.0 second move, so the slide ends before the next round
            // puts the hand back.
            co_await WaitForSeconds(1.05);
        }
    }(this));
}

void MemonTutorialHand::OnDestroy() {
    Destroyed.Raise();
}

}  // namespace nk
