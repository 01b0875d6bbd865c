#include "game/ui/WindowBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/CanvasGroup.h"

namespace nk {

void WindowBase::Awake() {
    if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<CanvasGroup>();
}

void WindowBase::OnEnable() {
    if (!_canvasGroup || _closing) return;
    _hiding = false;
    _fade.Kill();
    _canvasGroup->SetAlpha(0);
    _fade = Tweens::Fade(*_canvasGroup, 1, _durationEmerging).SetUnscaledTime();
}

void WindowBase::SetCanvasGroup(CanvasGroup* canvasGroup) {
    _canvasGroup = canvasGroup;
}

void WindowBase::Show() {
    // still active while a hide fades out: activating changes nothing, so fade in again here
    if (_hiding && gameObject().ActiveSelf()) {
        OnEnable();
        return;
    }
    gameObject().SetActive(true);
}

void WindowBase::Close() {
    if (_closing) return;
    _closing = true;
    // a tap that lands while the window fades out must not reach its buttons
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Closed.Raise();
    FadeOut(true);
}

void WindowBase::Hide() {
    if (_closing) return;  // hiding would cancel the destroy and leave the window for good
    _hiding = true;
    FadeOut(false);
}

void WindowBase::FadeOut(bool destroy) {
    _fade.Kill();
    if (!_canvasGroup) {
        if (destroy)
            Destroy(&gameObject());
        else
            gameObject().SetActive(false);
        return;
    }
    Ref<GameObject> window(gameObject());
    _fade = Tweens::Fade(*_canvasGroup, 0, _durationEmerging).SetUnscaledTime().OnComplete(*this, [window, destroy] {
        if (!window) return;
        if (destroy)
            Destroy(window.Get());
        else
            window->SetActive(false);
    });
}

}  // namespace nk
