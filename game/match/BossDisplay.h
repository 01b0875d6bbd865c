#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/match/SurvivalistCompanions.h"

namespace nk {

class Boss;
class NavMeshAgent;
class SkeletonAnimation;
class Transform;
class WorldText;

// The boss's level and its progress to the next one, above the boss.
//
//   DisplayExp
//     Back (SpriteRenderer), Fill (SpriteRenderer; _fill), Level (WorldText), Progress (WorldText)
class DisplayExpBoss final : public Component {
public:
    Ref<GameObject> _fill;  // scaled along x as the bar
    Ref<WorldText> _textNumberLevel;
    Ref<WorldText> _textProgressLevel;

    // Builds the display under parent at the local position.
    static DisplayExpBoss& Create(Transform& parent, Vector3 localPosition);

    void UpdateValue(int currentLevel, int currentExp, int expForCurrentLevel, int expForNextLevel);
    // The bar shows current / max, clamped to 0..1 (empty with no maximum).
    void Fill(int maxProgressLevel, int currentProgressLevel);
    float FillPart() const { return _fillPart; }

    void Awake() override;

private:
    float _fillPart = 0;
};

// Plays the boss display's skeletal animations: "attack" once at each hit, else "idle" or "run"
// as its agent stands or walks.
class AnimationBoss final : public Component {
public:
    static constexpr float MovingSqrSpeed = 1e-10f;

    Ref<SkeletonAnimation> _skeletonAnimation;

    void Run(NavMeshAgent& navMeshAgent, Boss& boss);
    void Run();
    StateAnimationCharacter CurrentState() const { return _currentState; }
    void OnDestroy() override;

private:
    void Check();

    Ref<NavMeshAgent> _navMeshAgent;
    Ref<Boss> _boss;
    StateAnimationCharacter _currentState = StateAnimationCharacter::Idle;
    Subscription _subEveryUpdate;
    Subscription _subInvokeDamage;
};

// A wobble for displays without skeletal animation, with a scar shown for 0.3 s at each hit.
class TemporaryAnimationBoss final : public Component {
public:
    static constexpr float WalkingSqrSpeed = 0.6f;
    static constexpr float TiltDegrees = 12.0f;
    static constexpr float ScarSeconds = 0.3f;

    Ref<GameObject> _parentDisplaySkin;
    Ref<GameObject> _scar;

    void Run(NavMeshAgent& navMeshAgent, Boss& boss);
    bool IsWalking() const { return _currentWalkAnimation; }
    void OnDestroy() override;

private:
    void Check();

    Ref<NavMeshAgent> _navMeshAgent;
    Ref<Boss> _boss;
    Subscription _subEveryUpdate;
    Subscription _subInvokeDamage;
    bool _currentWalkAnimation = false;
    Tween _tween;
};

}  // namespace nk
