/*
 * Gives a survivalist its looks and sounds: idle and run clips, a rocking skin, footsteps, the
 * face on a bed and the arrow towards one. The three movement followers keep the NavMeshAgent
 * passed to Run and, on every update, compare its squared velocity with a threshold, which spares
 * a square root. They poll nothing until Run gets an agent, and Check returns early once that
 * agent is gone. The arrow turns on every update too, and removes its own object when IsOnBed
 * becomes true.
 */
#include "game/match/SurvivalistCompanions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/world/SkeletonAnimation.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/IStaticDataService.h"
#include "game/data/SurvivalistData.h"
#include "game/frame/TransformExtensions.h"
#include "game/match/Bed.h"
#include "game/match/IGameCoreService.h"
#include "game/match/Survivalist.h"
#include "game/match/WalkWobble.h"

namespace nk {
namespace {

// An arrow over the survivalist's head, turned towards its room's bed.
const TemplateRegistration ArrowTemplate{ArrowSurvivalistRoom::TemplatePath, [](GameObject& root) {
    root.AddComponent<ArrowSurvivalistRoom>();
    // The sprite sits in a child 0.9 above the root. Run turns the root, so the arrow swings round
    // it at that distance instead of spinning in place.
    GameObject& arrow = root.AddChild("Arrow");
    arrow.transform().SetLocalPosition({0, 0.9f, -0.5f});
    arrow.AddComponent<SpriteRenderer>("arrow_room", Vector2{0.5f, 0.5f}).SetSortingOrder(30);
}};

}  // namespace

// ---- AnimationSurvivalist

void AnimationSurvivalist::Run(NavMeshAgent& navMeshAgent) {
    _navMeshAgent = Ref<NavMeshAgent>(navMeshAgent);
    _currentState = StateAnimationCharacter::Idle;
    _subEveryUpdate = Rx::EveryUpdate().Subscribe([this] { Check(); });
}

// Starts the idle loop without any polling, for a display with no agent to follow. The overload
// with an agent plays no clip until the first change of movement.
void AnimationSurvivalist::Run() {
    if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, "idle", true);
}

// A clip is set only when the state flips, because setting it on every update would keep starting
// it over.
void AnimationSurvivalist::Check() {
    if (!_navMeshAgent) return;
    bool moving = _navMeshAgent->Velocity().SqrLength() >= MovingSqrSpeed;
    if (!moving && _currentState == StateAnimationCharacter::Run) {
        if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, "idle", true);
        _currentState = StateAnimationCharacter::Idle;
    } else if (moving && _currentState == StateAnimationCharacter::Idle) {
        if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, "run", true);
        _currentState = StateAnimationCharacter::Run;
    }
}

// ---- TemporaryAnimationSurvivalist

void TemporaryAnimationSurvivalist::Run(NavMeshAgent& navMeshAgent) {
    _navMeshAgent = Ref<NavMeshAgent>(navMeshAgent);
    _subEveryUpdate = Rx::EveryUpdate().Subscribe([this] { Check(); });
}

void TemporaryAnimationSurvivalist::Check() {
    if (!_navMeshAgent || !_parentDisplaySkin) return;
    UpdateWalkWobble(*_navMeshAgent, _parentDisplaySkin->transform(), WalkingSqrSpeed, TiltDegrees,
                     _currentWalkAnimation, _tween);
}

void TemporaryAnimationSurvivalist::OnDestroy() {
    _subEveryUpdate.Dispose();
    // The rocking loops without end, so it has to be stopped here or it would go on driving the
    // skin.
    _tween.Kill();
}

// ---- StepSound

void StepSound::Run(NavMeshAgent& navMeshAgent) {
    _navMeshAgent = Ref<NavMeshAgent>(navMeshAgent);
    _subEveryUpdate = Rx::EveryUpdate().Subscribe([this] { Check(); });
}

void StepSound::Check() {
    if (!_navMeshAgent) return;
    float now = Time::TimeSinceStart();
    // The start value of -1000 lets the first step sound at once. With the default delay, a step
    // at 10.0 s holds back the next until just after 10.6 s, and standing still does not reset
    // that wait.
    if (_navMeshAgent->Velocity().SqrLength() > MovingSqrSpeed && now - _lastTimeSound > _timeDelay) {
        _lastTimeSound = now;
        ++_countPlayed;
        if (_audioSource) _audioSource->Play();
    }
}

// ---- SurvivalistFaceOnBed

void SurvivalistFaceOnBed::Run(SurvivalistType survivalistType, std::shared_ptr<IStaticDataService> staticDataService) {
    _survivalistType = survivalistType;
    _staticDataService = std::move(staticDataService);
    if (!_spriteRenderer) return;
    _spriteRenderer->gameObject().SetActive(true);
    if (_staticDataService && _staticDataService->SurvivalistData())
        _spriteRenderer->SetSprite(_staticDataService->SurvivalistData()->GetDisplayData(survivalistType).ImageOnBed);
}

// ---- ArrowSurvivalistRoom

void ArrowSurvivalistRoom::InjectFrom(Container& container) { Construct(container.Resolve<IGameCoreService>()); }

void ArrowSurvivalistRoom::Construct(std::shared_ptr<IGameCoreService> gameCoreService) {
    _gameCoreService = std::move(gameCoreService);
}

void ArrowSurvivalistRoom::Run(Survivalist& survivalist) {
    _survivalist = Ref<Survivalist>(survivalist);
    Ref<GameObject> self(gameObject());
    // The callback holds a Ref to the object, so it can tell whether the arrow still exists, and
    // the pending check keeps it from being destroyed twice.
    _subIsOnBed = survivalist.IsOnBed.Subscribe([self](const bool& onBed) {
        if (onBed && self && !self->IsDestroyPending()) Destroy(self.Get());
    });
    // Without the service or the bed the arrow does not turn, but the watch on IsOnBed is already
    // set.
    if (!_gameCoreService) return;
    Bed* bed = _gameCoreService->GetBedByNumber(_numberBed);
    if (!bed) return;
    // The bed's position is read once, so the arrow would not follow a bed that moved.
    Vector2 target = bed->transform().Position().XY();
    _subEveryUpdate = Rx::EveryUpdate().Subscribe([this, target] { TransformExtensions::LookAt2D(transform(), target); });
    AddSubscription(std::move(_subIsOnBed));
    AddSubscription(std::move(_subEveryUpdate));
}

}  // namespace nk
