#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"

namespace nk {

class Boss;
class Camera;
class GameCoreCamera;
class Survivalist;

// Pans the match camera by dragging over the screen, once a camera is registered: the world point
// first touched stays under the finger. It catches no taps: it follows the pointer of every press
// that does not begin over the UI, so taps still reach tiles and buildings.
class DragControlCamera final : public Component, public IBeginDragHandler, public IDragHandler {
public:
    void Update() override;

    void RegisterCamera(GameCoreCamera& gameCoreCamera);
    void Unregister();
    bool IsRegistered() const { return static_cast<bool>(_gameCoreCamera); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    Ref<GameCoreCamera> _gameCoreCamera;
    Ref<Camera> _camera;
    float _posZ = 0;
    Vector3 _startPosPointer;
    bool _pressed = false;
    bool _dragging = false;
    Vector2 _pressPosition;
};

// The level scene's camera: zooms in at the start and follows the player's character; on the
// survivalist side it hands over to drag panning once the survivalist lies in a bed.
class GameCoreCamera final : public Component {
public:
    static constexpr float TargetOrthoSize = 7;
    static constexpr float ZoomSeconds = 3;

    // The drag panel of the UI (set by the scene).
    Ref<nk::DragControlCamera> DragControlCamera;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RunFollowSurvivalist(Survivalist& mineSurvivalist);
    void RunFollowBoss(Boss& boss);
    // Moves to the point's x and y, keeping the camera's depth.
    void SetPosition(Vector3 pos);
    // Stops the follow, resumes it after 1 s and stops it again after 3 s.
    void DelayFollow();

    // One follow step towards target over dtSeconds (clamped to 0..1): x and y close that part of
    // the way, z closes it towards posZ.
    static Vector3 FollowStep(Vector3 position, Vector3 target, float posZ, float dtSeconds);

    nk::Camera* GetCamera() const { return _camera.Get(); }
    bool IsFollowing() const { return _subFollowCharacter.Active(); }
    float PosZ() const { return _posZ; }

private:
    void StartFollow();
    void StopFollow();
    void FollowOnce();

    Ref<nk::Camera> _camera;
    Ref<Survivalist> _mineSurvivalist;
    Ref<Boss> _boss;
    float _posZ = 0;
    Subscription _subFollowCharacter;
    Subscription _subMineOnBed;
    Subscription _subBossKilled;
    Sequence _seqSizeCamera;
};

}  // namespace nk
