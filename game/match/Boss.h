#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/TimerQueue.h"
#include "engine/rx/Observable.h"
#include "game/data/BossData.h"
#include "game/match/BoosterValuesBoss.h"
#include "game/match/TypeBoss.h"
#include "game/match/TypeCharacterByAgent.h"

namespace nk {

class AnimationBoss;
class AudioSource;
class Bed;
class BossSkillBoosterBase;
class BuildingBase;
class Collider2D;
class DisplayExpBoss;
class DisplayHp;
class Door;
class IBoostersService;
class IGameCoreService;
class IInputService;
class IPreGameCoreService;
class IStateBoss;
class IStaticDataService;
class IUIFactoryService;
class NavMeshAgent;
class Room;
class SpriteRenderer;
class StepSound;
class Survivalist;
class TemporaryAnimationBoss;

// A monster of the night, computer-driven (an agent) or steered by the player on the boss side:
// health with a floor and lives (reincarnation at the spawn point), levels from kicks, the damage
// it deals with a critical roll, timed effects (fire, stun, trap, slowing, skill silence) and a
// small state machine (game/match/bossai) that hunts walkers, kicks doors, wrecks beds and
// retreats to heal.
//
//   Boss (tagged "Boss": Boss, CircleCollider2D body, NavMeshAgent, SpriteRenderer, AudioSources)
//     TriggerBuilding   CircleCollider2D: the reach in which buildings are hit
//     DisplayHp, DisplayExp, Fire, Trap, Stun (markers), KilledSound, <type>Display (animation)
class Boss final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/Boss/Boss";
    static constexpr const char* TagBoss = "Boss";
    // Share of the maximum below which a boss retreats to heal, and above which it comes back.
    static constexpr float HP_PART_TO_REGENERATION = 0.2f;
    static constexpr float HP_PART_TO_RETURN = 0.8f;
    static constexpr float StartSpeed = 3;
    static constexpr int CountReincarnationsMine = 3;
    // The body's contact circle and the reach of its building trigger (world units).
    static constexpr float BodyRadius = 0.4f;
    static constexpr float ReachRadius = 0.6f;
    // From this level on the level display counts towards a fixed far goal.
    static constexpr int LevelOpenEnded = 20;
    static constexpr int ExpOpenEndedGoal = 100000;

    Boss();
    ~Boss() override;

    // Set in the template.
    Ref<Collider2D> TriggerBuilding;
    Ref<Collider2D> _bodyCollider;
    Ref<SpriteRenderer> _spriteRendererBoss;
    Ref<StepSound> _stepSound;
    Ref<NavMeshAgent> _navMeshAgent;
    Ref<DisplayHp> _displayHp;
    Ref<DisplayExpBoss> _displayExp;
    Ref<GameObject> _displayFire;
    Ref<GameObject> _displayTrap;
    Ref<GameObject> _displayStun;
    Ref<AudioSource> _kickSound;
    Ref<AudioSource> _killedSound;
    Ref<TemporaryAnimationBoss> _temporaryAnimationBoss;

    ReactiveProperty<int> CurrentHp{0};
    int MaxHp = 0;
    // True while the body touches a room's inside (TriggerIntoRoom).
    ReactiveProperty<bool> IntoRoom{false};
    ReactiveProperty<bool> Killed{false};
    Ref<Door> CurrentTargetDoor;
    nk::BoosterValuesBoss BoosterValuesBoss;

    // The final death (raised once).
    Event<> Death;
    // A life was used: the boss is back at its spawn point.
    Event<> Reincarnation;
    // Before each hit on a building, then after it with the rolled damage.
    Event<BuildingBase&> InvokeDamage;
    Event<int> DamageBuildingCount;
    // The new level number (1 at the start).
    Event<int> UpLevel;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService,
                   std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService, std::shared_ptr<IInputService> inputService,
                   std::shared_ptr<IBoostersService> boostersService,
                   std::shared_ptr<IPreGameCoreService> preGameCoreService);

    // Computer-driven: hunts from the next frame on.
    void RunAgent(TypeBoss typeBoss);
    // The player's: steered by the joystick from the next frame on.
    void RunMine(TypeBoss typeBoss);

    // ---- Health, lives, damage, levels ----
    // Damage from turrets, the door's reflection and the dark mirror; true when the hit took a
    // life. A hit that removes nothing takes none, and a dead boss takes nothing. by (a literal)
    // and byRoom name the source for the night record: "turret" of room 3, "door" of room 5.
    bool TakeDamageIsPostKilled(float countDamage, const char* by = "hit", int byRoom = -1);
    // What last took health from the boss (its killer once dead): "none" before any hit.
    const char* LastHurtBy() const { return _lastHurtBy; }
    int LastHurtByRoom() const { return _lastHurtByRoom; }
    // Heal (or hurt) in points, capped at BoosterValuesBoss.GetMaxHp(MaxHp); never takes a life.
    void IncrementHp(int hp);
    // Heal (or hurt, when negative) by a part of the capped maximum; never takes a life.
    void IncrementHpPart(float part);
    // CurrentHp / MaxHp x 100; 0 with no maximum.
    float GetHpInPercent() const;
    // One hit's damage roll (buildings and doors call it when hit).
    int GetCountDamage() const;
    // One hit on the building (nothing while stunned).
    void DealingDamage(BuildingBase& building);
    // An agent's kick on CurrentTargetDoor, with a kick of experience (nothing while stunned).
    void DamageTargetDoor();
    // Counts a kick; may raise the level.
    void IncrementExp();
    // Uses a life: back to the spawn point with full health.
    void StartReincarnation();
    // The final death: Killed, Death, and the object goes.
    void KillBoss();
    TypeBoss GetTypeBoss() const { return _typeBoss; }
    void Set10Hp();
    void Debug() {}

    // ---- Effects ----
    void Fire();
    void StunWithDisplay(float seconds);
    void StunWithoutDisplay(float seconds);
    // Arms the trap (the latest call wins); it is rolled when the boss leaves a door to heal.
    void TakeTrap(float chanceTrap, float durationTrap);
    void TrySelfTrap();
    void ActivateTrap();
    // Slower attacks (attack-rate factor partSpeed) until 2 s after the last call.
    void SetSpeedDelayAttack(float partSpeed);
    void SetVelocityZeroAwhile(float duration);
    // A lasting speed factor (multiplies the earlier ones).
    void SetMultiplyVelocity(float multiplySpeed);
    // The player's boss: its type's skill booster becomes active (only while it is not).
    void ActivateSkill();
    // Silences the skill for timeDeactivate seconds; a newer silence restarts the wait.
    void DeactivateSkillDelay(int timeDeactivate);
    void SetNormalSpeed();
    void SetNullSpeed();
    // Seconds between two hits: 1 / (attack-rate factor x SpeedDamageMultiply).
    float CooldownDamage() const;

    // ---- State machine and movement (the states call these) ----
    template <typename T>
    void EnterState() {
        EnterStateByKey(typeid(T), nullptr);
    }
    // The state must take a bed as payload (GoToBedState).
    template <typename T>
    void EnterState(Bed& payload) {
        EnterStateByKey(typeid(T), &payload);
    }
    IStateBoss* CurrentState() const { return _currentState; }
    template <typename T>
    bool IsInState() const {
        return IsCurrentStateType(typeid(T));
    }
    template <typename T>
    T* GetState() const {
        return static_cast<T*>(FindState(typeid(T)));
    }
    // Counts every state entry: a state that was left (or entered again) during its own entry
    // sees a newer number and stops there.
    uint64_t StateEntrySerial() const { return _stateEntrySerial; }

    void SetDestination(Vector3 pos);
    void OnUpdateMesh();
    // CurrentTargetDoor = a random closed door (none: null); walks to it.
    Door* GoToRandomDoor();
    // Walks to the bed of the room numbered like the last chosen door; null when it is gone.
    Bed* GoToCurrentBed();
    void GoToConcreteBed(Bed& bed);
    void GoToClosestRegeneration();
    Survivalist* TryFindWanderingSurvivalist() const;
    void FollowTargetWandering(Survivalist& survivalist);
    void StopFollowTargetWandering();
    // Navigation speed 0.
    void Stop();
    void SetDirection(Vector3 direction);
    void StartAutomaticDealingDamage(BuildingBase& building);
    void StopAutomaticDealingDamage();
    void StopAutomaticDealingDamage(BuildingBase& building);
    bool IsAutomaticallyAttacking(const BuildingBase& building) const;

    // Where the way to a target room is shut: the closed door of the room the boss is inside
    // (when that is not the target), else the target room's closed door; null when open.
    Door* DoorBlockingWayTo(Room* targetRoom) const;
    // The room whose inside the body touches, or null.
    Room* RoomInside() const;
    // Aims at that door: CurrentTargetDoor, the remembered room number, and the walk.
    void TargetDoor(Door& door);
    // The colliders the building trigger (the body) touches now.
    std::vector<Collider2D*> TouchingBuildingTrigger() const;
    std::vector<Collider2D*> TouchingBody() const;
    // Every fixed step while the subscription lives (after the step's moves and contacts).
    Subscription EveryStep(std::function<void()> action);
    // Every fixed step before the agents move (steering set here counts for that step).
    Subscription EveryStepBeforeMove(std::function<void()> action);
    // Game time in seconds.
    float Now() const;

    // ---- Read-outs ----
    TypeCharacterByAgent GetTypeCharacter() const { return _typeCharacter; }
    bool IsMine() const { return _typeCharacter == TypeCharacterByAgent::Mine; }
    bool IsRunning() const { return _isRunning; }
    // The final death has begun: nothing more happens to this boss.
    bool IsDead() const { return _isDead; }
    bool IsStunned() const { return _isStunned; }
    float GetSpeed() const { return _speed; }
    float GetMultiplySpeed() const { return _multiplySpeed; }
    float GetSpeedAttack() const { return _speedAttack; }
    float GetChanceTrap() const { return _chanceTrap; }
    float GetDurationTrap() const { return _durationTrap; }
    int GetDPS() const { return _DPS; }
    int GetCurrentNumberLevel() const { return _currentNumberLevel; }
    int GetCountKicks() const { return _currentCountKickNextLevel; }
    int GetTargetCountKickNextLevel() const { return _targetCountKickNextLevel; }
    int GetCountReincarnations() const { return _countReincarnations; }
    int GetCurrentNumberDoor() const { return _currentNumberDoor; }
    Vector3 GetStartPos() const { return _startPos; }
    Vector3 GetTargetPos() const { return _targetPos; }
    Survivalist* GetTargetWanderingSurvivalist() const;
    const std::shared_ptr<BossSkillBoosterBase>& GetCurrentSkillBooster() const { return _currentSkillBooster; }
    bool IsSkillActive() const { return _isSkillActive; }
    bool IsBurning() const { return _fireTicksLeft > 0; }
    NavMeshAgent* GetNavMeshAgent() const;
    AnimationBoss* GetAnimationBoss() const;
    IGameCoreService* GetGameCoreService() const { return _gameCoreService.get(); }
    IInputService* GetInputService() const { return _inputService.get(); }

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void RunCommon(TypeBoss typeBoss);
    void UpdateByLevel();
    void Upgrade();
    void InitStates();
    void EnterStateByKey(std::type_index type, Bed* payload);
    IStateBoss* FindState(std::type_index type) const;
    bool IsCurrentStateType(const std::type_info& type) const;
    void EnterFirstState();
    void SetNavSpeed(float speed);
    void RestoreNavSpeed();
    void OnBodyEnter(Collider2D& other);
    void OnBodyExit(Collider2D& other);
    void FollowStep();
    void AutoHit(const Ref<BuildingBase>& building, uint64_t ticket);
    void ShowAwhile(const Ref<GameObject>& marker, float seconds);
    void ApplyHp(int value);
    BossLevelData LevelData(int level) const;
    static void Cancel(std::shared_ptr<TimerQueue::Entry>& entry);
    std::shared_ptr<TimerQueue::Entry> After(float seconds, std::function<void()> action);

    TypeBoss _typeBoss = TypeBoss::None;
    TypeCharacterByAgent _typeCharacter = TypeCharacterByAgent::Agent;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IInputService> _inputService;
    std::shared_ptr<IBoostersService> _boostersService;
    std::shared_ptr<IPreGameCoreService> _preGameCoreService;
    std::shared_ptr<nk::BossData> _bossData;
    bool _isRunning = false;
    bool _isDead = false;
    const char* _lastHurtBy = "none";
    int _lastHurtByRoom = -1;

    float _speed = StartSpeed;
    float _multiplySpeed = 1;
    int _DPS = 0;
    int _currentNumberLevel = 1;
    int _currentCountKickNextLevel = 0;
    int _targetCountKickNextLevel = -1;
    int _countReincarnations = 0;
    Vector3 _startPos;
    Ref<AnimationBoss> _animationBoss;

    struct StateSlot {
        std::type_index type;
        std::unique_ptr<IStateBoss> state;
    };
    std::vector<StateSlot> _states;
    IStateBoss* _currentState = nullptr;
    uint64_t _stateEntrySerial = 0;

    int _currentNumberDoor = 0;
    Vector3 _targetPos;
    Ref<Survivalist> _targetWanderingSurvivalist;
    Subscription _subFollowTargetEveryUpdate;
    struct AutoDamage {
        Ref<BuildingBase> building;
        uint64_t ticket = 0;
        std::shared_ptr<TimerQueue::Entry> next;
        Subscription wrecked;
    };
    std::vector<AutoDamage> _corAutoDamage;
    uint64_t _autoTicket = 0;

    // Effects.
    bool _isStunned = false;
    std::shared_ptr<TimerQueue::Entry> _subStun;
    float _durationFire = 5;
    float _percentHpFire = 2;
    std::shared_ptr<TimerQueue::Entry> _subFire;
    std::shared_ptr<TimerQueue::Entry> _subFireMarker;
    int _fireTicksLeft = 0;
    float _speedAttack = 1;
    std::shared_ptr<TimerQueue::Entry> _subSetDelaySpeed;
    float _chanceTrap = 0;
    float _durationTrap = 0;
    std::shared_ptr<TimerQueue::Entry> _subSetSpeedZero;
    std::vector<std::pair<Ref<GameObject>, std::shared_ptr<TimerQueue::Entry>>> _markerTimers;
    std::shared_ptr<BossSkillBoosterBase> _currentSkillBooster;
    bool _isSkillActive = false;
    std::shared_ptr<TimerQueue::Entry> _subSkillSilence;

    // The body's contacts with rooms' insides, newest last.
    std::vector<Ref<Collider2D>> _intoRoomColliders;
    Subscription _subHpDisplay;
    Subscription _subBodyEnter, _subBodyExit;
    Subscription _subUpdatedMesh;
    Event<> _beforeMove;
};

}  // namespace nk
