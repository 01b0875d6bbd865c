/*
 * Animates the tutorial's pointing hand and the ring around its fingertip on unscaled time. The
 * hand either pulses, with the ring looping in step, or slides up and down for the joystick with
 * the ring switched off. SetTargetObject places the hand over a UI or world object and then
 * restarts the pulse. Each new animation kills the one before it, so two tweens never drive the
 * hand together.
 */
#include "game/match/tutorial/HandAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/world/Camera.h"

namespace nk {

// ---- the ring

void OutlineTouch::Awake() {
    Init();
}

void OutlineTouch::Init() {
    _image = gameObject().GetComponent<Image>();
    // Kept so that each pulse begins at this size and not where the last one ended.
    _startScale = transform().LocalScale().x;
}

void OutlineTouch::StartLoopAnim(float period) {
    // A ring that StopLoopAnim has deactivated stays off until its object is activated again.
    if (!gameObject().ActiveInHierarchy()) return;
    if (_cor.Valid()) StopCoroutine(_cor);
    _cor = StartCoroutine(Loop(period));
}

Routine OutlineTouch::Loop(float period) {
    co_await WaitForSecondsRealtime(period);
    while (true) {
        ShowAnim();
        co_await WaitForSecondsRealtime(2.0 * period);
    }
}

void OutlineTouch::ShowAnim() {
    if (_sequence) _sequence.Kill();
    transform().SetLocalScale(_startScale);
    SetImageAlpha1();
    _sequence = Tweens::CreateSequence();
    _sequence.Append(Tweens::Scale(transform(), EndScale, _duration));
    if (Image* image = _image.Get()) _sequence.Join(Tweens::Fade(*image, 0, _duration));
    _sequence.SetUnscaledTime();
}

void OutlineTouch::SetImageAlpha1() {
    if (Image* image = _image.Get()) image->SetAlpha(1);
}

void OutlineTouch::StopLoopAnim() {
    if (_cor.Valid()) StopCoroutine(_cor);
    _cor = RoutineHandle();
    if (_sequence) _sequence.Kill();
    gameObject().SetActive(false);
}

// ---- the hand

void HandAnimation::Start() {
    rectTransform = gameObject().GetComponent<RectTransform>();
    if (!_isJoystick) AnimateHand();
}

void HandAnimation::AnimateHand() {
    if (_currentTween) _currentTween.Kill();
    Transform& hand = handTransform ? handTransform->transform() : transform();
    _currentTween = Tweens::Scale(hand, PulseScale, PulseSeconds);
    _currentTween.SetEase(Ease::InExpo).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    if (nk::OutlineTouch* ring = OutlineTouch.Get()) ring->StartLoopAnim(PulseSeconds);
}

void HandAnimation::ShowAnimationJoystick() {
    // Set first, so that a Start running after this call does not replace the slide with the
    // pulse.
    _isJoystick = true;
    if (_currentTween) _currentTween.Kill();
    if (nk::OutlineTouch* ring = OutlineTouch.Get()) ring->StopLoopAnim();
    Vector3 local = transform().LocalPosition();
    // The hand drops by the travel and slides back up to where it was: from y = 40 it starts at
    // -60 and moves between -60 and 40.
    const float y = local.y - JoystickTravel;
    local.y = y;
    transform().SetLocalPosition(local);
    _currentTween = Tweens::LocalMoveY(transform(), y + JoystickTravel, 1.0f);
    _currentTween.SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
}

void HandAnimation::SetTargetObject(GameObject& target, RectTransform&) {
    // The cached rect is filled in Start, so a call made before that looks it up directly.
    RectTransform* own = rectTransform ? rectTransform.Get() : gameObject().GetComponent<RectTransform>();
    if (!own) return;
    if (auto* targetRect = target.GetComponent<RectTransform>()) {
        Transform* parent = own->transform().Parent();
        auto* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
        Vector2 local;
        // Anchored positions are relative to the parent, so the target's centre is converted to
        // the parent's space. If that fails the hand keeps its place but still animates.
        if (parentRect && parentRect->ScreenPointToLocal(targetRect->WorldCenter(), local))
            own->SetAnchoredPosition(local);
    } else if (const Camera* camera = Camera::Main()) {
        const Vector2 screen = camera->WorldToScreen(target.transform().Position());
        const Vector2 size = Screen::Size();
        if (size.x > 0 && size.y > 0) {
            // Both anchors go to the target's fraction of the screen: x = 480 on a 1920 wide
            // screen gives 0.25. The size test above prevents a division by zero.
            const Vector2 viewport{screen.x / size.x, screen.y / size.y};
            own->SetAnchors(viewport, viewport);
        }
    }
    AnimateHand();
}

}  // namespace nk
