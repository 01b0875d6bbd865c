/*
 * Shows a boss's experience as a bar with two numbers, and moves its picture as it walks and hits.
 * DisplayExpBoss only draws what UpdateValue hands it. The two animation components follow one
 * pattern: Run(agent, boss) keeps the references and subscribes to the frame update and to the
 * boss's InvokeDamage, after which Check reads the agent's velocity or passes the agent on each
 * frame. Until that Run is called they do nothing, and OnDestroy has to drop both subscriptions
 * because their callbacks hold a bare this.
 */
#include "game/match/BossDisplay.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/world/SkeletonAnimation.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "game/match/Boss.h"
#include "game/match/WalkWobble.h"

namespace nk {

// ---- DisplayExpBoss

DisplayExpBoss& DisplayExpBoss::Create(Transform& parent, Vector3 localPosition) {
    GameObject& root = parent.GetGameObject().AddChild("DisplayExp");
    root.transform().SetLocalPosition(localPosition);
    GameObject& bar = root.AddChild("Bar");
    // The flattening scale sits on Bar alone. Level and Progress hang on the root beside it, so
    // their text is not squashed to 0.08 of its height.
    bar.transform().SetLocalScale(Vector2{1.0f, 0.08f});
    auto& back = bar.AddChild("Back").AddComponent<SpriteRenderer>("exp_bar_back", Vector2{1, 1},
                                                                   Color::Rgb(30, 24, 28, 200));
    back.SetSortingOrder(40);
    back.SetPlaceholder(false);
    GameObject& fill = bar.AddChild("Fill");
    fill.transform().SetLocalPosition({0, 0, -0.01f});
    auto& fillSprite = fill.AddComponent<SpriteRenderer>("exp_bar_fill", Vector2{1, 1}, Color::Rgb(120, 170, 255));
    fillSprite.SetSortingOrder(41);
    fillSprite.SetPlaceholder(false);
    GameObject& level = root.AddChild("Level");
    level.transform().SetLocalPosition({-0.75f, 0, -0.02f});
    auto& levelText = level.AddComponent<WorldText>("1lvl.", 0.22f, Color::Rgb(255, 240, 200));
    levelText.SetSortingOrder(42);
    GameObject& progress = root.AddChild("Progress");
    progress.transform().SetLocalPosition({0.72f, 0, -0.02f});
    auto& progressText = progress.AddComponent<WorldText>("0", 0.2f, Color::Rgb(200, 220, 255));
    progressText.SetSortingOrder(42);
    // The component gets its references only after it has been added, so an Awake that runs at
    // once finds no _fill to resize. The Fill(1, 0) below empties the bar once _fill is set.
    auto& display = root.AddComponent<DisplayExpBoss>();
    display._fill = Ref<GameObject>(fill);
    display._textNumberLevel = Ref<WorldText>(levelText);
    display._textProgressLevel = Ref<WorldText>(progressText);
    display.Fill(1, 0);
    return display;
}

void DisplayExpBoss::Awake() {
    Fill(1, 0);
}

// The experience values are running totals, so the level's starting total is subtracted from both.
// With 150 experience, a level that starts at 100 and a next one at 300, the text reads "50" and
// the bar shows 50 / 200 = 0.25. If both thresholds are equal the maximum is 0 and the bar stays
// empty.
void DisplayExpBoss::UpdateValue(int currentLevel, int currentExp, int expForCurrentLevel, int expForNextLevel) {
    if (_textNumberLevel) _textNumberLevel->SetText(std::to_string(currentLevel) + "lvl.");
    if (_textProgressLevel) _textProgressLevel->SetText(std::to_string(currentExp - expForCurrentLevel));
    Fill(expForNextLevel - expForCurrentLevel, currentExp - expForCurrentLevel);
}

void DisplayExpBoss::Fill(int maxProgressLevel, int currentProgressLevel) {
    float x = maxProgressLevel > 0 ? static_cast<float>(currentProgressLevel) / static_cast<float>(maxProgressLevel)
                                   : 0.0f;
    x = std::clamp(x, 0.0f, 1.0f);
    // Stored before the check for a fill object, so FillPart() gives the right share even when
    // there is nothing to draw.
    _fillPart = x;
    GameObject* fill = _fill.Get();
    if (!fill) return;
    Vector3 position = fill->transform().LocalPosition();
    // Scaling works about the centre, so the fill is also shifted to keep its left edge at -0.5.
    // For x = 0.25 the centre goes to -0.375 and the width is 0.25, which covers -0.5 to -0.25.
    position.x = x * 0.5f - 0.5f;
    fill->transform().SetLocalPosition(position);
    Vector2 scale = fill->transform().LocalScale();
    scale.x = x;
    fill->transform().SetLocalScale(scale);
}

// ---- AnimationBoss

void AnimationBoss::Run(NavMeshAgent& navMeshAgent, Boss& boss) {
    _navMeshAgent = Ref<NavMeshAgent>(navMeshAgent);
    _boss = Ref<Boss>(boss);
    _currentState = StateAnimationCharacter::Idle;
    if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, "idle", true);
    _subInvokeDamage = boss.InvokeDamage.Subscribe([this](BuildingBase&) {
        // A hit takes over track 0 at once, whatever was playing. The Attack state set next is
        // what makes Check leave the track alone until the animation completes.
        if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, "attack", false);
        _currentState = StateAnimationCharacter::Attack;
    });
    _subEveryUpdate = Rx::EveryUpdate().Subscribe([this] { Check(); });
}

// Puts the display back to idle without touching the subscriptions. As the state is no longer
// Attack, the next Check may switch to "run" straight away, even if a hit was being shown.
void AnimationBoss::Run() {
    if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, "idle", true);
    _currentState = StateAnimationCharacter::Idle;
}

void AnimationBoss::Check() {
    if (!_navMeshAgent) return;
    // An attack plays to its end before walking or standing shows again.
    if (_currentState == StateAnimationCharacter::Attack && _skeletonAnimation &&
        !_skeletonAnimation->IsComplete(0))
        return;
    // Compares squared lengths to save a square root; 1e-10 stands for a speed of 0.00001, so
    // practically any movement counts as running.
    const bool moving = _navMeshAgent->Velocity().SqrLength() >= MovingSqrSpeed;
    const StateAnimationCharacter wanted = moving ? StateAnimationCharacter::Run : StateAnimationCharacter::Idle;
    // The looped animation is set only on a change, not anew each frame. After an attack the state
    // is still Attack, which differs from both wanted values, so this test lets the next animation
    // through.
    if (wanted == _currentState) return;
    _currentState = wanted;
    if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, moving ? "run" : "idle", true);
}

void AnimationBoss::OnDestroy() {
    _subEveryUpdate.Dispose();
    _subInvokeDamage.Dispose();
}

// ---- TemporaryAnimationBoss

void TemporaryAnimationBoss::Run(NavMeshAgent& navMeshAgent, Boss& boss) {
    _navMeshAgent = Ref<NavMeshAgent>(navMeshAgent);
    _boss = Ref<Boss>(boss);
    _subEveryUpdate = Rx::EveryUpdate().Subscribe([this] { Check(); });
    _subInvokeDamage = boss.InvokeDamage.Subscribe([this](BuildingBase&) {
        if (_scar) _scar->SetActive(true);
        // The timer callback takes its own Ref to the scar and tests it when it fires, so a scar
        // destroyed within the delay is simply skipped.
        Ref<GameObject> scar = _scar;
        Engine& engine = Engine::Current();
        engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(ScarSeconds), [scar] {
            if (scar) scar->SetActive(false);
        });
    });
}

void TemporaryAnimationBoss::Check() {
    if (!_navMeshAgent || !_parentDisplaySkin) return;
    // The walking flag and the tween are members so that they carry over from one frame's call to
    // the next. IsWalking() reports that same flag.
    UpdateWalkWobble(*_navMeshAgent, _parentDisplaySkin->transform(), WalkingSqrSpeed, TiltDegrees,
                     _currentWalkAnimation, _tween);
}

void TemporaryAnimationBoss::OnDestroy() {
    _subEveryUpdate.Dispose();
    _subInvokeDamage.Dispose();
    // The tween belongs to the skin's wobble and must not go on running once this component is
    // gone.
    _tween.Kill();
}

}  // namespace nk
