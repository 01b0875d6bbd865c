#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/match/SurvivalistType.h"

namespace nk {

class AudioSource;
class IGameCoreService;
class IStaticDataService;
class NavMeshAgent;
class SkeletonAnimation;
class SpriteRenderer;
class Survivalist;
class Transform;

enum class StateAnimationCharacter { Idle = 0, Run = 1, Attack = 2 };

// Switches a display's skeletal animation between "idle" and "run" as its agent moves.
class AnimationSurvivalist final : public Component {
public:
    static constexpr float MovingSqrSpeed = 1e-10f;

    Ref<SkeletonAnimation> _skeletonAnimation;

    void Run(NavMeshAgent& navMeshAgent);
    void Run();
    StateAnimationCharacter CurrentState() const { return _currentState; }
    void OnDestroy() override { _subEveryUpdate.Dispose(); }

private:
    void Check();

    Ref<NavMeshAgent> _navMeshAgent;
    StateAnimationCharacter _currentState = StateAnimationCharacter::Idle;
    Subscription _subEveryUpdate;
};

// A wobble for displays without skeletal animation: tilts the skin back and forth while walking.
class TemporaryAnimationSurvivalist final : public Component {
public:
    static constexpr float WalkingSqrSpeed = 0.6f;
    static constexpr float TiltDegrees = 15.0f;

    // The object the display sits in; it is the one that tilts.
    Ref<GameObject> _parentDisplaySkin;

    void Run(NavMeshAgent& navMeshAgent);
    bool IsWalking() const { return _currentWalkAnimation; }
    void OnDestroy() override;

private:
    void Check();

    Ref<NavMeshAgent> _navMeshAgent;
    Subscription _subEveryUpdate;
    bool _currentWalkAnimation = false;
    Tween _tween;
};

// The player's footsteps: a step sound while walking, at most one every _timeDelay seconds.
class StepSound final : public Component {
public:
    static constexpr float MovingSqrSpeed = 0.5f;

    Ref<AudioSource> _audioSource;
    float _timeDelay = 0.6f;

    void Run(NavMeshAgent& navMeshAgent);
    int CountPlayed() const { return _countPlayed; }
    void OnDestroy() override { _subEveryUpdate.Dispose(); }

private:
    void Check();

    Ref<NavMeshAgent> _navMeshAgent;
    float _lastTimeSound = -1000.0f;
    Subscription _subEveryUpdate;
    int _countPlayed = 0;
};

// The sleeper's face on a bed's display.
class SurvivalistFaceOnBed final : public Component {
public:
    Ref<SpriteRenderer> _spriteRenderer;

    void Run(SurvivalistType survivalistType, std::shared_ptr<IStaticDataService> staticDataService);
    SurvivalistType GetSurvivalistType() const { return _survivalistType; }

private:
    std::shared_ptr<IStaticDataService> _staticDataService;
    SurvivalistType _survivalistType = SurvivalistType::None;
};

// The first night's arrow over the player's survivalist, pointing at its room's bed until it lies down.
class ArrowSurvivalistRoom final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ArrowSurvivalistRoom";

    int _numberBed = 4;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService);
    void Run(Survivalist& survivalist);

private:
    std::shared_ptr<IGameCoreService> _gameCoreService;
    Ref<Survivalist> _survivalist;
    Subscription _subIsOnBed;
    Subscription _subEveryUpdate;
};

}  // namespace nk
