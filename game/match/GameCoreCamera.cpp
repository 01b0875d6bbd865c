/*
 * Two ways of moving the match camera, used one after the other. GameCoreCamera runs its zoom from
 * Start and, once a RunFollow method names a survivalist or a boss, takes one step towards it on
 * each engine update. When the survivalist lies down, the follow ends and the camera registers
 * itself with DragControlCamera, whose Update turns presses into drags and shifts the camera
 * directly. Both keep a depth of their own, read from the camera's position when the follow or the
 * registration began.
 */
#include "game/match/GameCoreCamera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/world/Camera.h"
#include "game/match/Boss.h"
#include "game/match/Survivalist.h"

namespace nk {

// ---- drag panning

void DragControlCamera::RegisterCamera(GameCoreCamera& gameCoreCamera) {
    _gameCoreCamera = &gameCoreCamera;
    _camera = gameCoreCamera.GetCamera();
    _posZ = gameCoreCamera.transform().Position().z;
}

void DragControlCamera::Unregister() {
    _gameCoreCamera.Reset();
    _camera.Reset();
}

// A press goes through two states: _pressed from a pointer-down off the UI, then _dragging once
// the pointer has moved at least DragThreshold. Losing the event system or the camera clears both,
// so a half-finished drag cannot resume later.
void DragControlCamera::Update() {
    EventSystem* events = EventSystem::CurrentOrNull();
    if (!events || !_gameCoreCamera) {
        _pressed = _dragging = false;
        return;
    }
    PointerEventData data;
    data.position = events->PointerPosition();
    if (events->PointerDownThisFrame()) {
        // a press on a button or a window is theirs, not a pan
        _pressed = !events->IsPointOverUI(data.position);
        _dragging = false;
        _pressPosition = data.position;
    }
    if (!_pressed) return;
    // Neither held nor released in this frame means the release went by unseen, so the press is
    // dropped.
    if (!events->PointerHeld() && !events->PointerUpThisFrame()) {
        _pressed = _dragging = false;
        return;
    }
    if (!_dragging && (data.position - _pressPosition).Length() >= events->DragThreshold()) {
        _dragging = true;
        // The drag is anchored where the press began, not where the threshold was crossed, so the
        // distance covered up to the threshold is panned as well.
        PointerEventData start = data;
        start.position = _pressPosition;
        OnBeginDrag(start);
    }
    if (_dragging) OnDrag(data);
    if (events->PointerUpThisFrame()) _pressed = _dragging = false;
}

void DragControlCamera::OnBeginDrag(PointerEventData& eventData) {
    Camera* camera = _camera.Get();
    if (!_gameCoreCamera || !camera) return;
    _startPosPointer = Vector3{camera->ScreenToWorld(eventData.position), 0};
}

void DragControlCamera::OnDrag(PointerEventData& eventData) {
    Camera* camera = _camera.Get();
    if (!_gameCoreCamera || !camera) return;
    // The pointer is converted with the camera where it stands now, so the error start - w is
    // added to the camera's position. Touched at world x 5 with the camera at 2, a pointer now
    // over 6 moves the camera to 5 + 2 - 6 = 1, which brings 5 back under the finger.
    const Vector2 w = camera->ScreenToWorld(eventData.position);
    const Vector3 c = camera->transform().Position();
    camera->transform().SetPosition(
        Vector3{_startPosPointer.x + c.x - w.x, _startPosPointer.y + c.y - w.y, _posZ});
}

// ---- the camera

void GameCoreCamera::Awake() {
    _camera = gameObject().GetComponent<Camera>();
}

void GameCoreCamera::Start() {
    if (_seqSizeCamera) _seqSizeCamera.Kill();
    Camera* camera = _camera.Get();
    if (!camera) return;
    _seqSizeCamera = Tweens::CreateSequence();
    _seqSizeCamera.Append(Tweens::OrthoSize(*camera, TargetOrthoSize, ZoomSeconds));
}

void GameCoreCamera::OnDestroy() {
    _subFollowCharacter.Dispose();
    _subMineOnBed.Dispose();
    _subBossKilled.Dispose();
}

Vector3 GameCoreCamera::FollowStep(Vector3 p, Vector3 q, float posZ, float dtSeconds) {
    // The clamp keeps a long frame from overshooting: from x 0 towards 10, a step of 0.02 s gives
    // 0.2, and 3 s counts as 1 and lands on 10.
    const float t = std::clamp(dtSeconds, 0.0f, 1.0f);
    return Vector3{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (posZ - p.z) * t};
}

void GameCoreCamera::RunFollowSurvivalist(Survivalist& mineSurvivalist) {
    _mineSurvivalist = &mineSurvivalist;
    _posZ = transform().Position().z;
    StartFollow();
    Ref<GameCoreCamera> self(this);
    _subMineOnBed = mineSurvivalist.IsOnBed.Subscribe([self](const bool& onBed) {
        if (!onBed || !self) return;
        self->StopFollow();
        if (nk::DragControlCamera* drag = self->DragControlCamera.Get()) drag->RegisterCamera(*self);
    });
}

void GameCoreCamera::RunFollowBoss(Boss& boss) {
    _posZ = transform().Position().z;
    _boss = &boss;
    StartFollow();
    // as long as the boss lives
    Ref<GameCoreCamera> self(this);
    _subBossKilled = boss.Killed.Subscribe([self](const bool& killed) {
        if (killed && self) self->StopFollow();
    });
}

void GameCoreCamera::SetPosition(Vector3 pos) {
    transform().SetPosition(Vector3{pos.x, pos.y, _posZ});
}

// The follow therefore runs for the 2 s between the two timers. It picks up the character still
// held from the last RunFollow call, because StopFollow drops just the update subscription.
void GameCoreCamera::DelayFollow() {
    StopFollow();
    Engine& engine = Engine::Current();
    Ref<GameCoreCamera> self(this);
    engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(1), [self] {
        if (self) self->StartFollow();
    });
    engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(3), [self] {
        if (self) self->StopFollow();
    });
}

void GameCoreCamera::StartFollow() {
    Ref<GameCoreCamera> self(this);
    _subFollowCharacter = Rx::EveryUpdate().Subscribe([self](const int64_t&) {
        if (self) self->FollowOnce();
    });
}

void GameCoreCamera::StopFollow() {
    _subFollowCharacter.Dispose();
}

void GameCoreCamera::FollowOnce() {
    Component* target = nullptr;
    // A living survivalist takes precedence over a boss.
    if (Survivalist* survivalist = _mineSurvivalist.Get())
        target = survivalist;
    else if (Boss* boss = _boss.Get())
        target = boss;
    if (!target) {
        // the followed character is gone: nothing more to follow
        StopFollow();
        return;
    }
    const float dt = static_cast<float>(static_cast<double>(Engine::Current().DeltaMicros()) / 1e6);
    transform().SetPosition(FollowStep(transform().Position(), target->transform().Position(), _posZ, dt));
}

}  // namespace nk
