#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace nk {

class GameObject;
class Image;
class RectTransform;
class Transform;

// The ring that pulses out from the hand's fingertip: it grows to 1.5 times its size and fades,
// on real time, so it goes on while the night is paused.
class OutlineTouch final : public Component {
public:
    static constexpr float EndScale = 1.5f;

    float _duration = 0.3f;

    void Awake() override;
    void Init();
    void StartLoopAnim(float period);
    void StopLoopAnim();
    void ShowAnim();
    void SetImageAlpha1();
    bool IsLooping() const { return _cor.Valid() && !_cor.IsDone(); }

private:
    Routine Loop(float period);

    Ref<Image> _image;
    float _startScale = 1;
    Sequence _sequence;
    RoutineHandle _cor;
};

// The pointing hand: it pulses (or, for the joystick, slides up and down) on real time.
class HandAnimation final : public Component {
public:
    static constexpr float PulseScale = 0.48f;
    static constexpr float PulseSeconds = 0.3f;
    static constexpr float JoystickTravel = 100.0f;

    Ref<nk::OutlineTouch> OutlineTouch;
    // The object whose transform pulses (the hand picture).
    Ref<GameObject> handTransform;

    void Start() override;
    void AnimateHand();
    void SetTargetObject(GameObject& target, RectTransform& parent);
    void ShowAnimationJoystick();
    bool IsJoystick() const { return _isJoystick; }

private:
    Ref<RectTransform> rectTransform;
    Tween _currentTween;
    bool _isJoystick = false;
};

}  // namespace nk
