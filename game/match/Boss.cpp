/*
 * Carries one boss through its life: start, states, movement, attacks, levels, effects, lost lives
 * and death. Construct supplies the services and builds the states, RunAgent or RunMine starts the
 * boss once, and the first state is entered a frame later. Its hits on buildings earn experience
 * and so levels; hits it takes come in through TakeDamageIsPostKilled and end in a reincarnation
 * or the killed state. Many methods test _isDead first, because timers and events can still arrive
 * late, and OnDestroy ends whatever is still running.
 */
#include "game/match/Boss.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/EnumNames.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/frame/IInputService.h"
#include "game/frame/NavMeshExtensions.h"
#include "game/frame/RandomExtensions.h"
#include "game/match/Bed.h"
#include "game/match/BossDisplay.h"
#include "game/match/DisplayHp.h"
#include "game/match/Door.h"
#include "game/match/IGameCoreService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/Survivalist.h"
#include "game/match/SurvivalistCompanions.h"
#include "game/match/TriggerIntoRoom.h"
#include "game/match/TypeCharacter.h"
#include "game/match/boosters/BossSkillBoosterBase.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/match/bossai/BossStates.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

namespace {

// Names the state for the night record only. A class without a line here reads "Unknown", so a new
// state needs one here as well as in InitStates.
const char* StateName(const IStateBoss* state) {
    if (!state) return "None";
    if (dynamic_cast<const GoToWanderingSurvivalistState*>(state)) return "GoToWanderingSurvivalist";
    if (dynamic_cast<const GoToRandomDoorState*>(state)) return "GoToRandomDoor";
    if (dynamic_cast<const KickDoorState*>(state)) return "KickDoor";
    if (dynamic_cast<const GoToSpawnState*>(state)) return "GoToSpawn";
    if (dynamic_cast<const GoToBedState*>(state)) return "GoToBed";
    if (dynamic_cast<const KilledState*>(state)) return "Killed";
    if (dynamic_cast<const ControlledBossState*>(state)) return "Controlled";
    if (dynamic_cast<const WinnerBossState*>(state)) return "Winner";
    return "Unknown";
}

// Callers add or subtract in 64 bits and clamp here, so the int sum cannot wrap round on the way.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Boss::Boss() = default;

Boss::~Boss() = default;

void Boss::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>(), container.Resolve<IGameCoreService>(),
              container.Resolve<IUIFactoryService>(), container.Resolve<IInputService>(),
              container.Resolve<IBoostersService>(), container.Resolve<IPreGameCoreService>());
}

void Boss::Construct(std::shared_ptr<IStaticDataService> staticDataService,
                     std::shared_ptr<IGameCoreService> gameCoreService,
                     std::shared_ptr<IUIFactoryService> uiFactoryService, std::shared_ptr<IInputService> inputService,
                     std::shared_ptr<IBoostersService> boostersService,
                     std::shared_ptr<IPreGameCoreService> preGameCoreService) {
    _staticDataService = std::move(staticDataService);
    _gameCoreService = std::move(gameCoreService);
    _uiFactoryService = std::move(uiFactoryService);
    _inputService = std::move(inputService);
    _boostersService = std::move(boostersService);
    _preGameCoreService = std::move(preGameCoreService);
    // Comes last because ControlledBossState is handed _inputService, which must be set by then.
    InitStates();
}

void Boss::InitStates() {
    _states.clear();
    // The pointer refers to an object owned by _states, so it must not outlive the cleared list.
    _currentState = nullptr;
    auto add = [this](std::type_index type, std::unique_ptr<IStateBoss> state) {
        _states.push_back(StateSlot{type, std::move(state)});
    };
    add(typeid(GoToWanderingSurvivalistState), std::make_unique<GoToWanderingSurvivalistState>(*this));
    add(typeid(GoToRandomDoorState), std::make_unique<GoToRandomDoorState>(*this));
    add(typeid(KickDoorState), std::make_unique<KickDoorState>(*this));
    add(typeid(GoToSpawnState), std::make_unique<GoToSpawnState>(*this));
    add(typeid(GoToBedState), std::make_unique<GoToBedState>(*this));
    add(typeid(KilledState), std::make_unique<KilledState>(*this));
    add(typeid(ControlledBossState), std::make_unique<ControlledBossState>(*this, _inputService));
    add(typeid(WinnerBossState), std::make_unique<WinnerBossState>(*this));
}

// ---- start

void Boss::RunAgent(TypeBoss typeBoss) {
    if (_isRunning) return;
    _typeCharacter = TypeCharacterByAgent::Agent;
    RunCommon(typeBoss);
}

void Boss::RunMine(TypeBoss typeBoss) {
    if (_isRunning) return;
    _typeCharacter = TypeCharacterByAgent::Mine;
    RunCommon(typeBoss);
}

void Boss::RunCommon(TypeBoss typeBoss) {
    // Thrown before _isRunning is set, so a failed start does not block a later one.
    if (!_staticDataService) throw std::logic_error("Boss needs its services (create it through the game factory)");
    if (_states.empty()) InitStates();
    _isRunning = true;
    // 1. Destinations are set again after each rebuild of the navigation surface.
    _subUpdatedMesh = NavMeshExtensions::UpdatedMesh.Subscribe([this] { OnUpdateMesh(); });
    // 2.
    if (IsMine() && _stepSound && _navMeshAgent) _stepSound->Run(*_navMeshAgent);
    // 3.
    const DisplayBossData& display = _staticDataService->BossData()->GetDisplayData(typeBoss);
    if (_spriteRendererBoss) _spriteRendererBoss->SetSprite(display.IconAll);
    // 4.
    if (IsMine()) {
        _countReincarnations = CountReincarnationsMine;
    } else {
        // The night decides how many extra lives a computer-driven boss has; without pre-game data
        // it is taken as night 1. The count leaves out the life it starts with, so 2 means three
        // lives in all.
        const int night = _preGameCoreService && _preGameCoreService->LevelGameUserData()
                              ? _preGameCoreService->LevelGameUserData()->GetNumberLevel()
                              : 1;
        _countReincarnations = _staticDataService->GameLevelsData()->GetLevelData(night).CountReincarnations;
    }
    // 5.
    _typeBoss = typeBoss;
    // StartReincarnation brings the boss back to this place.
    _startPos = transform().Position();
    // 6.
    if (IsMine()) ActivateSkill();
    // 7.
    _currentNumberLevel = 1;
    _speed = StartSpeed;
    SetNavSpeed(_multiplySpeed * StartSpeed);
    // 8.
    _bossData = _staticDataService->BossData();
    // The player's skill is already active here, so a health factor it has set counts in the first
    // maximum.
    UpdateByLevel();
    // UpdateByLevel keeps the share of health the template came with; this line makes the boss
    // start full whatever that was.
    CurrentHp = MaxHp;
    // 9.
    _subHpDisplay = CurrentHp.Subscribe([this](const int& value) {
        if (_displayHp) _displayHp->UpdateValue(MaxHp, value);
    });
    // 10.
    if (_bodyCollider) {
        _subBodyEnter = _bodyCollider->TriggerEnter.Subscribe([this](Collider2D& other) { OnBodyEnter(other); });
        _subBodyExit = _bodyCollider->TriggerExit.Subscribe([this](Collider2D& other) { OnBodyExit(other); });
    }
    NightRecord::Event("boss_started", {{"type", EnumNames::Name(typeBoss)},
                                        {"mine", IsMine()},
                                        {"lives", _countReincarnations + 1},
                                        {"hp", MaxHp},
                                        {"x", _startPos.x},
                                        {"y", _startPos.y}});
    // 11.
    UpLevel.Raise(1);
    // 12.
    if (!display.AnimationDisplay.empty() && Resources::HasTemplate(display.AnimationDisplay)) {
        GameObject* shown = Resources::Instantiate(display.AnimationDisplay, &transform(), std::nullopt, false);
        shown->transform().SetLocalPosition({0, 0.07f, -0.3f});
        // The moving display draws the boss; the still picture stays for a template without one.
        if (_spriteRendererBoss) _spriteRendererBoss->gameObject().SetActive(false);
        _animationBoss = Ref<AnimationBoss>(shown->GetComponentInChildren<AnimationBoss>(true));
        if (_animationBoss && _navMeshAgent) _animationBoss->Run(*_navMeshAgent, *this);
    }
    // The wait lets the caller finish first: AgentBossesFactory subscribes to the boss's events
    // only after RunAgent has returned.
    Engine::Current().NextFrame(*this, [this] { EnterFirstState(); });
}

// Also the way back into action after a lost life. The dead check covers a boss killed in the
// frame between its start and this call.
void Boss::EnterFirstState() {
    if (_isDead) return;
    if (IsMine())
        EnterState<ControlledBossState>();
    else
        EnterState<GoToWanderingSurvivalistState>();
}

// ---- health

BossLevelData Boss::LevelData(int level) const {
    // Before the start _bossData is still empty, so the service is asked directly; with neither
    // there is nothing to read and it throws.
    auto data = _bossData ? _bossData : (_staticDataService ? _staticDataService->BossData() : nullptr);
    if (!data) throw std::logic_error("Boss has no boss data");
    return data->GetBossLevelData(_typeBoss, level);
}

// Takes the new level's values and keeps the share of health, not the number: 50 of 100 becomes 75
// when the maximum rises to 150.
void Boss::UpdateByLevel() {
    const BossLevelData data = LevelData(_currentNumberLevel);
    const int newMax = BoosterValuesBoss.GetMaxHp(static_cast<float>(data.Hp));
    // A template with no maximum keeps no ratio: the boss starts full.
    const int hp = MaxHp > 0 ? SaturatingToInt(static_cast<float>(CurrentHp.Value()) / static_cast<float>(MaxHp) *
                                               static_cast<float>(newMax))
                             : newMax;
    // Set before the health, because the display's handler reads MaxHp when CurrentHp changes.
    MaxHp = newMax;
    _DPS = data.DPS;
    _targetCountKickNextLevel = data.CountKicksNextLevel;
    // An unchanged number can still stand against a new maximum, so the bar is then refreshed by
    // hand. During the start its subscription does not exist yet and nothing is drawn.
    if (hp != CurrentHp.Value())
        CurrentHp = hp;
    else if (_displayHp && _subHpDisplay.Active())
        _displayHp->UpdateValue(MaxHp, hp);
}

void Boss::ApplyHp(int value) {
    CurrentHp = value;
}

// Takes negative amounts too, down to 0. It never takes a life itself: a boss brought to 0 this
// way stays alive until the next hit that counts.
void Boss::IncrementHp(int hp) {
    if (_isDead) return;
    const int64_t cap = BoosterValuesBoss.GetMaxHp(static_cast<float>(MaxHp));
    const int64_t v = static_cast<int64_t>(CurrentHp.Value()) + hp;
    ApplyHp(v < 0 ? 0 : ClampToInt(std::min(v, cap)));
}

// The part is a share of the maximum, not of the current health. With a maximum of 200 and a
// MaxHpMultiply of 1, a part of -0.05 removes 10 and a part of 1 fills the boss up.
void Boss::IncrementHpPart(float part) {
    if (_isDead || std::isnan(part)) return;
    const float cap = static_cast<float>(BoosterValuesBoss.GetMaxHp(static_cast<float>(MaxHp)));
    float v = cap * part + static_cast<float>(CurrentHp.Value());
    // std::clamp needs its upper bound at or above its lower one, hence the max with 0.
    v = std::clamp(v, 0.0f, std::max(cap, 0.0f));
    ApplyHp(SaturatingToInt(v));
}

float Boss::GetHpInPercent() const {
    if (MaxHp <= 0) return 0;
    return static_cast<float>(CurrentHp.Value()) / static_cast<float>(MaxHp) * 100.0f;
}

void Boss::Set10Hp() {
    ApplyHp(10);
}

// Returns true when the hit took a life, even if others remain. With a floor of 1, 30 health and a
// factor of 0.5, a hit of 40 leaves 10 and returns false; the same hit again would give -10, is
// held at 1 and takes the life.
bool Boss::TakeDamageIsPostKilled(float countDamage, const char* by, int byRoom) {
    if (_isDead || !_isRunning) return false;
    // Only a hit that removes health can take a life (a reflection of 0 is no hit).
    const int removed = SaturatingToInt(BoosterValuesBoss.TakenDamageMultiply * countDamage);
    if (removed <= 0) return false;
    // Remembered for the night record, since the life or death is logged later and elsewhere.
    _lastHurtBy = by ? by : "hit";
    _lastHurtByRoom = byRoom;
    const int floor = BoosterValuesBoss.LowerThresholdHp;
    const int64_t a = static_cast<int64_t>(CurrentHp.Value()) - removed;
    ApplyHp(ClampToInt(std::max<int64_t>(a, floor)));
    // The line above never leaves health under the floor, so equality is enough to tell that it
    // was reached.
    if (CurrentHp.Value() != floor) return false;
    if (_killedSound) _killedSound->Play();
    if (_countReincarnations > 0)
        StartReincarnation();
    else
        EnterState<KilledState>();
    return true;
}

// Uses up one life and puts the boss back at its start with full health, in its first state. The
// object stays the same, so its level, its experience and its listeners carry over.
void Boss::StartReincarnation() {
    if (_isDead) return;
    --_countReincarnations;
    NightRecord::Event("boss_life_lost", {{"type", EnumNames::Name(_typeBoss)},
                                          {"lives_left", _countReincarnations + 1},
                                          {"by", _lastHurtBy},
                                          {"room", _lastHurtByRoom}});
    Reincarnation.Raise();
    // A listener may have killed the boss during the event, and a dead one must not be revived.
    if (_isDead) return;
    StopFollowTargetWandering();
    // The agent is off while the transform jumps, so the boss is not moved under a running agent.
    if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
    transform().SetPosition(_startPos);
    if (_navMeshAgent) _navMeshAgent->SetEnabled(true);
    // Zero means no destination, so a rebuilt surface does not send the boss after its old target.
    _targetPos = Vector3{};
    IncrementHpPart(1);
    EnterFirstState();
}

void Boss::KillBoss() {
    if (_isDead) return;
    // Set first, so a second call returns at once and no new state, hit or timer effect starts
    // from here on.
    _isDead = true;
    NightRecord::Event("boss_death", {{"type", EnumNames::Name(_typeBoss)},
                                      {"level", _currentNumberLevel},
                                      {"by", _lastHurtBy},
                                      {"room", _lastHurtByRoom}});
    if (_killedSound) {
        // The cry outlives the boss.
        GameObject& sound = _killedSound->gameObject();
        sound.transform().SetParent(nullptr, true);
        Engine::Current().Destroy(&sound, 2.0);
        _killedSound.Reset();
    }
    StopFollowTargetWandering();
    StopAutomaticDealingDamage();
    Killed = true;
    // Listeners are told before the object goes, so they can still read the boss, as
    // AgentBossesFactory does for its type.
    Death.Raise();
    Destroy(&gameObject());
}

// ---- damage and levels

int Boss::GetCountDamage() const {
    // One roll chooses between the two factors; they are not multiplied together. A _DPS of 40
    // with a critical factor of 2.5 gives 100.
    const bool critical = RandomExtensions::ChanceBool(BoosterValuesBoss.ChanceCriticalDamage);
    const float factor = critical ? BoosterValuesBoss.MultiplyCriticalDamage : BoosterValuesBoss.MultiplyDamage;
    return SaturatingToInt(static_cast<float>(_DPS) * factor);
}

void Boss::DealingDamage(BuildingBase& building) {
    if (_isStunned || _isDead) return;
    InvokeDamage.Raise(building);
    const int n = GetCountDamage();
    // Owner, kind and health are read before the hit, which may wreck the building.
    const bool mineBuilding = building.IsMine();
    const TypeBuilding type = building.GetDataBuilding() ? building.GetTypeBuilding() : TypeBuilding::None;
    const int hpBefore = building.CurrentHp.Value();
    building.TakeDamage(*this);
    if ((mineBuilding || IsMine()) && _kickSound) _kickSound->Play();
    // damage: this hit's own roll (the event's); taken: what the building lost by its own roll.
    NightRecord::Event("boss_hit", {{"type", EnumNames::Name(_typeBoss)},
                                    {"building", EnumNames::Name(type)},
                                    {"damage", n},
                                    {"taken", hpBefore - building.CurrentHp.Value()},
                                    {"hp_left", building.CurrentHp.Value()}});
    DamageBuildingCount.Raise(n);
}

// One single hit on the chosen door with its experience. A stunned boss gets neither, and a door
// that is gone is skipped.
void Boss::DamageTargetDoor() {
    if (_isStunned || _isDead) return;
    Door* door = CurrentTargetDoor.Get();
    if (!door) return;
    DealingDamage(*door);
    IncrementExp();
}

// Counts one kick and shows it between the previous level's goal and this one's. The goals are
// totals since the start and the counter is never set back: with goals of 10 and 25, level 2 runs
// from 10 to 25, and the 25th kick brings level 3.
void Boss::IncrementExp() {
    if (_isDead) return;
    ++_currentCountKickNextLevel;
    const int n = _currentNumberLevel;
    int current = 0;
    // From LevelOpenEnded on, the bar runs to this fixed goal instead of one from the data.
    int next = ExpOpenEndedGoal;
    if (n < LevelOpenEnded) {
        next = LevelData(n).CountKicksNextLevel;
        current = n > 1 ? LevelData(n - 1).CountKicksNextLevel : 0;
    } else {
        current = LevelData(n - 1).CountKicksNextLevel;
    }
    if (_displayExp) _displayExp->UpdateValue(n, _currentCountKickNextLevel, current, next);
    // A goal of -1 means there is no further level.
    if (_targetCountKickNextLevel != -1 && _currentCountKickNextLevel >= _targetCountKickNextLevel) Upgrade();
}

void Boss::Upgrade() {
    ++_currentNumberLevel;
    NightRecord::Event("boss_level", {{"type", EnumNames::Name(_typeBoss)}, {"level", _currentNumberLevel}});
    // Raised before UpdateByLevel: listeners get the new number while MaxHp and _DPS still hold
    // the old level's values, and booster values they change count in the new maximum.
    UpLevel.Raise(_currentNumberLevel);
    UpdateByLevel();
    if (_gameCoreService && _uiFactoryService &&
        _gameCoreService->CurrentTypeGameCore() == TypeCharacter::Survivalist)
        _uiFactoryService->ShowSimpleMessage(std::string(EnumNames::Name(_typeBoss)) + " get level " +
                                             std::to_string(_currentNumberLevel));
}

// ---- effects

std::shared_ptr<TimerQueue::Entry> Boss::After(float seconds, std::function<void()> action) {
    // Runs the action once on the game's clock, with this boss as the timer's owner. The returned
    // entry is what Cancel needs to call it off.
    Engine& engine = Engine::Current();
    return engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(seconds), std::move(action));
}

void Boss::Cancel(std::shared_ptr<TimerQueue::Entry>& entry) {
    // The entry is only marked, not taken out of the queue. An empty pointer is fine, so callers
    // cancel without asking whether a timer runs.
    if (entry) entry->cancelled = true;
    entry.reset();
}

// Each marker has one timer, and a new call replaces it even if that shortens the time: shown for
// 5 seconds, then again 2 seconds later for 1, it hides at second 3.
void Boss::ShowAwhile(const Ref<GameObject>& marker, float seconds) {
    GameObject* object = marker.Get();
    if (!object) return;
    object->SetActive(true);
    auto it = std::find_if(_markerTimers.begin(), _markerTimers.end(),
                           [object](const auto& entry) { return entry.first.Get() == object; });
    if (it == _markerTimers.end()) {
        _markerTimers.emplace_back(marker, nullptr);
        it = std::prev(_markerTimers.end());
    }
    Cancel(it->second);
    // The timer keeps its own Ref, as the list can grow and move its entries before the time is
    // up.
    Ref<GameObject> ref = marker;
    it->second = After(seconds, [ref] {
        if (ref) ref->SetActive(false);
    });
}

// Starts the burn afresh, dropping what was left of an earlier one. Damage comes once a second,
// first after one second: a _durationFire of 5 with a _percentHpFire of 2 takes 2 percent five
// times, and 2.9 seconds give only two ticks.
void Boss::Fire() {
    if (_isDead) return;
    Cancel(_subFire);
    Cancel(_subFireMarker);
    if (_displayFire) _displayFire->SetActive(true);
    _fireTicksLeft = std::max(0, SaturatingToInt(_durationFire));
    if (_fireTicksLeft > 0) {
        Engine& engine = Engine::Current();
        const int64_t period = SecondsToMicros(1.0);
        _subFire = engine.GameTimers().Schedule(
            *this, engine.TimeMicros() + period,
            [this] {
                if (_fireTicksLeft <= 0) return;
                // The repeating timer has no end of its own, so the last tick cancels it and then
                // still does its damage.
                if (--_fireTicksLeft == 0) Cancel(_subFire);
                if (_percentHpFire > 0) {
                    _lastHurtBy = "fire";
                    _lastHurtByRoom = -1;
                }
                IncrementHpPart(-_percentHpFire / 100.0f);
            },
            period);
    }
    // The flames show for four seconds whatever the length of the burn.
    _subFireMarker = After(4.0f, [this] {
        if (_displayFire) _displayFire->SetActive(false);
    });
}

void Boss::StunWithDisplay(float seconds) {
    StunWithoutDisplay(seconds);
    ShowAwhile(_displayStun, seconds);
}

// Stops hits, not movement. A newer stun replaces the running one, so a short one can end a long
// one early.
void Boss::StunWithoutDisplay(float seconds) {
    _isStunned = true;
    Cancel(_subStun);
    _subStun = After(seconds, [this] { _isStunned = false; });
}

// Only arms the trap; nothing happens until TrySelfTrap rolls for it.
void Boss::TakeTrap(float chanceTrap, float durationTrap) {
    _chanceTrap = chanceTrap;
    _durationTrap = durationTrap;
}

void Boss::TrySelfTrap() {
    if (_isDead || _chanceTrap == 0) return;
    const bool sprung = RandomExtensions::ChanceBool(_chanceTrap);
    // Cleared whatever the roll gave, so each armed trap gets one try.
    _chanceTrap = 0;
    if (sprung) ActivateTrap();
}

// Three effects of equal length: no hits, no movement and the marker.
void Boss::ActivateTrap() {
    StunWithoutDisplay(_durationTrap);
    SetVelocityZeroAwhile(_durationTrap);
    ShowAwhile(_displayTrap, _durationTrap);
}

// Scales the attack rate for two seconds; 0.5 doubles the wait between hits. A hit already
// scheduled keeps its time, because the wait is worked out when the hit before it lands.
void Boss::SetSpeedDelayAttack(float partSpeed) {
    _speedAttack = partSpeed;
    Cancel(_subSetDelaySpeed);
    _subSetDelaySpeed = After(2.0f, [this] { _speedAttack = 1; });
}

void Boss::SetVelocityZeroAwhile(float duration) {
    SetNavSpeed(0);
    Cancel(_subSetSpeedZero);
    _subSetSpeedZero = After(duration, [this] {
        // A set entry is how SetMultiplyVelocity knows that a stop is running, so it must be
        // emptied when the stop ends.
        _subSetSpeedZero.reset();
        RestoreNavSpeed();
    });
}

void Boss::SetMultiplyVelocity(float multiplySpeed) {
    // Factors pile up, and one is undone by its inverse: 0.5 and later 2 bring it back to 1.
    _multiplySpeed *= multiplySpeed;
    // A running stop keeps the boss still; its end takes the new factor.
    if (!_subSetSpeedZero) RestoreNavSpeed();
}

void Boss::SetNormalSpeed() {
    SetNavSpeed(StartSpeed);
}

void Boss::SetNullSpeed() {
    SetNavSpeed(0);
}

void Boss::SetNavSpeed(float speed) {
    if (_navMeshAgent) _navMeshAgent->SetSpeed(speed);
}

void Boss::RestoreNavSpeed() {
    SetNavSpeed(_speed * _multiplySpeed);
}

// Seconds between two automatic hits. An attack speed of 0.5 and a booster factor of 4 make a rate
// of 2, so 0.5 seconds. The negated test also catches NaN.
float Boss::CooldownDamage() const {
    const float rate = _speedAttack * BoosterValuesBoss.SpeedDamageMultiply;
    // A rate of 0 (or less) means no more hits.
    if (!(rate > 0)) return std::numeric_limits<float>::infinity();
    return 1.0f / rate;
}

void Boss::ActivateSkill() {
    if (_isDead || _isSkillActive || !_boostersService) return;
    auto booster = _boostersService->GetBossBooster(_typeBoss);
    if (!booster) return;
    _currentSkillBooster = booster;
    // Set before the booster runs, so a call back into this method returns at once.
    _isSkillActive = true;
    booster->Activate(*this);
}

// Silences the skill and brings it back after the given seconds. Silenced for 5 seconds and again
// 3 seconds later for 5, it returns at second 8; the second call finds it off already and only
// moves the time.
void Boss::DeactivateSkillDelay(int timeDeactivate) {
    if (!_currentSkillBooster || _isDead) return;
    if (_isSkillActive) {
        _isSkillActive = false;
        _currentSkillBooster->Deactivate();
    }
    // One pending re-activation: a newer silence restarts the wait.
    Cancel(_subSkillSilence);
    _subSkillSilence = After(static_cast<float>(timeDeactivate), [this] {
        _subSkillSilence.reset();
        ActivateSkill();
    });
}

// ---- states

bool Boss::IsCurrentStateType(const std::type_info& type) const {
    // Compares the exact class, so a state derived from the asked type does not match.
    return _currentState && typeid(*_currentState) == type;
}

IStateBoss* Boss::FindState(std::type_index type) const {
    for (const auto& slot : _states)
        if (slot.type == type) return slot.state.get();
    return nullptr;
}

// Leaves the current state and enters the one asked for; asking for the current one leaves and
// enters it again. Both errors are thrown before anything changes, so the old state goes on
// running. A state that can take a bed may also be entered without one.
void Boss::EnterStateByKey(std::type_index type, Bed* payload) {
    if (_isDead) return;
    IStateBoss* state = FindState(type);
    if (!state) throw std::logic_error("Boss has no state " + DemangledTypeName(type));
    auto* payloadState = dynamic_cast<IPayloadStateBoss*>(state);
    if (payload && !payloadState) throw std::logic_error("the boss state takes no payload");
    // Goes up with every entry, and once more in OnDestroy, so a changed number shows that the
    // entry it was read in is over.
    ++_stateEntrySerial;
    if (_currentState) _currentState->Exit();
    // Set before Enter, so a state that moves straight on to another leaves the right one.
    _currentState = state;
    NightRecord::Event("boss_state", {{"type", EnumNames::Name(_typeBoss)}, {"state", StateName(state)}});
    if (payload)
        payloadState->Enter(*payload);
    else
        state->Enter();
}

// ---- movement

float Boss::Now() const {
    return static_cast<float>(static_cast<double>(Engine::Current().TimeMicros()) / 1e6);
}

Subscription Boss::EveryStep(std::function<void()> action) {
    return Engine::Current().EveryFixedUpdate.Subscribe([action = std::move(action)](int64_t) { action(); });
}

// Runs from the boss's own FixedUpdate, while EveryStep listens to the engine's event; the two
// need not come at the same point of a step.
Subscription Boss::EveryStepBeforeMove(std::function<void()> action) {
    return _beforeMove.Subscribe(std::move(action));
}

void Boss::FixedUpdate() {
    _beforeMove.Raise();
}

NavMeshAgent* Boss::GetNavMeshAgent() const {
    return _navMeshAgent.Get();
}

AnimationBoss* Boss::GetAnimationBoss() const {
    return _animationBoss.Get();
}

void Boss::SetDestination(Vector3 pos) {
    // Kept so that OnUpdateMesh can set the same destination again after a rebuild.
    _targetPos = pos;
    if (_navMeshAgent) _navMeshAgent->SetDestination(pos);
}

void Boss::OnUpdateMesh() {
    if (_isDead) return;
    if (!(_targetPos == Vector3{}) && _navMeshAgent) _navMeshAgent->SetDestination(_targetPos);
}

// Picks a closed door and heads for it. With none, the target is cleared but the old door number
// stays.
Door* Boss::GoToRandomDoor() {
    Door* door = _gameCoreService ? _gameCoreService->GetRandomClosedDoor() : nullptr;
    CurrentTargetDoor = Ref<Door>(door);
    if (!door) return nullptr;
    // GoToCurrentBed looks up the bed by this number, so door 3 leads to bed 3.
    _currentNumberDoor = door->GetNumberDoor();
    SetDestination(door->transform().Position());
    return door;
}

void Boss::TargetDoor(Door& door) {
    CurrentTargetDoor = Ref<Door>(door);
    _currentNumberDoor = door.GetNumberDoor();
    SetDestination(door.transform().Position());
}

Bed* Boss::GoToCurrentBed() {
    Bed* bed = _gameCoreService ? _gameCoreService->GetBedByNumber(_currentNumberDoor) : nullptr;
    if (bed) SetDestination(bed->transform().Position());
    return bed;
}

// Leaves the door number alone, so a later GoToCurrentBed still goes by the last door.
void Boss::GoToConcreteBed(Bed& bed) {
    SetDestination(bed.transform().Position());
}

void Boss::GoToClosestRegeneration() {
    if (!_gameCoreService) return;
    SpawnerBoss* spawner = _gameCoreService->GetClosestSpawner(transform().Position().XY());
    if (spawner) SetDestination(spawner->transform().Position());
}

Survivalist* Boss::TryFindWanderingSurvivalist() const {
    Survivalist* survivalist = _gameCoreService ? _gameCoreService->GetWanderingSurvivalist() : nullptr;
    // A dead one would be chased again at once, for ever.
    if (survivalist && survivalist->IsKilled.Value()) return nullptr;
    return survivalist;
}

Survivalist* Boss::GetTargetWanderingSurvivalist() const {
    return _targetWanderingSurvivalist.Get();
}

// The first step is made at once; later ones follow before each move. A new target replaces the
// old one and its subscription.
void Boss::FollowTargetWandering(Survivalist& survivalist) {
    _targetWanderingSurvivalist = Ref<Survivalist>(survivalist);
    FollowStep();
    _subFollowTargetEveryUpdate = EveryStepBeforeMove([this] { FollowStep(); });
}

void Boss::FollowStep() {
    Survivalist* target = _targetWanderingSurvivalist.Get();
    if (!target || !_navMeshAgent) return;
    const Vector2 pos = target->transform().Position().XY();
    // Planning again to the same point changes nothing (a rebuild's re-set is replaced here).
    if (_navMeshAgent->HasDestination() && _navMeshAgent->Destination() == pos) return;
    // Goes to the agent directly and leaves _targetPos as it was, since a moving target is set
    // again anyway.
    _navMeshAgent->SetDestination(pos);
}

// Ends the chase only: the agent keeps the last point it was sent to.
void Boss::StopFollowTargetWandering() {
    _subFollowTargetEveryUpdate.Dispose();
    _targetWanderingSurvivalist.Reset();
}

void Boss::Stop() {
    SetNavSpeed(0);
}

// The length of the direction counts: (1, 0) at speed 3 and a factor of 0.5 gives 1.5 along x.
void Boss::SetDirection(Vector3 direction) {
    if (_navMeshAgent) _navMeshAgent->SetVelocity(direction * (_speed * _multiplySpeed));
}

bool Boss::IsAutomaticallyAttacking(const BuildingBase& building) const {
    return std::any_of(_corAutoDamage.begin(), _corAutoDamage.end(),
                       [&building](const AutoDamage& a) { return a.building.Get() == &building; });
}

// Begins a repeated attack whose first hit lands at once. There is one attack per building, so
// asking again while it runs changes nothing.
void Boss::StartAutomaticDealingDamage(BuildingBase& building) {
    if (_isDead || building.IsWrecked() || building.gameObject().IsDestroyPending()) return;
    if (IsAutomaticallyAttacking(building)) return;
    AutoDamage entry;
    entry.building = Ref<BuildingBase>(building);
    // The number tells this attack from a later one on the same building, and finds it even when
    // the list has moved its entries.
    entry.ticket = ++_autoTicket;
    const uint64_t ticket = entry.ticket;
    BuildingBase* raw = &building;
    entry.wrecked = building.gameObject().Destroyed.Subscribe([this, raw](GameObject&) {
        StopAutomaticDealingDamage(*raw);
    });
    // Stored before the first hit, because AutoHit stops when it cannot find its ticket in the
    // list.
    _corAutoDamage.push_back(std::move(entry));
    AutoHit(Ref<BuildingBase>(building), ticket);
}

// One hit of an attack, which then schedules the next. The entry is looked up again after the hit,
// since the list may have changed and an older iterator would no longer be valid.
void Boss::AutoHit(const Ref<BuildingBase>& building, uint64_t ticket) {
    auto find = [this, ticket] {
        return std::find_if(_corAutoDamage.begin(), _corAutoDamage.end(),
                            [ticket](const AutoDamage& a) { return a.ticket == ticket; });
    };
    if (find() == _corAutoDamage.end()) return;
    BuildingBase* target = building.Get();
    if (!target || target->IsWrecked()) {
        _corAutoDamage.erase(find());
        return;
    }
    DealingDamage(*target);
    IncrementExp();
    // The hit may have ended the attack (a wreck, a reincarnation, the death).
    auto it = find();
    if (it == _corAutoDamage.end()) return;
    if (target->IsWrecked()) {
        _corAutoDamage.erase(it);
        return;
    }
    Ref<BuildingBase> ref = building;
    // The wait is taken anew after each hit, so a changed attack rate works from here on.
    it->next = After(CooldownDamage(), [this, ref, ticket] { AutoHit(ref, ticket); });
}

void Boss::StopAutomaticDealingDamage() {
    // The list is emptied before the timers are cancelled, so code run by the clean-up finds no
    // attack left.
    auto all = std::move(_corAutoDamage);
    _corAutoDamage.clear();
    for (auto& entry : all) Cancel(entry.next);
}

void Boss::StopAutomaticDealingDamage(BuildingBase& building) {
    auto it = std::find_if(_corAutoDamage.begin(), _corAutoDamage.end(),
                           [&building](const AutoDamage& a) { return a.building.Get() == &building; });
    if (it == _corAutoDamage.end()) return;
    auto entry = std::move(*it);
    _corAutoDamage.erase(it);
    Cancel(entry.next);
}

namespace {
// Contacts of the last step whose shapes still overlap where the transforms are now (a teleported
// boss has left them, though the step that tells it has not come yet).
std::vector<Collider2D*> TouchingNow(Collider2D* collider) {
    if (!collider || !collider->IsSimulated()) return {};
    std::vector<Collider2D*> touching = Physics2D::Current().Touching(*collider);
    const Shape2D shape = collider->WorldShape();
    std::erase_if(touching, [&shape](Collider2D* other) { return !shape.Overlaps(other->WorldShape()); });
    return touching;
}
}  // namespace

std::vector<Collider2D*> Boss::TouchingBuildingTrigger() const {
    return TouchingNow(TriggerBuilding.Get());
}

std::vector<Collider2D*> Boss::TouchingBody() const {
    return TouchingNow(_bodyCollider.Get());
}

// The room entered last wins: in a doorway where two room triggers overlap, it is the newer one. A
// trigger outside a room is passed over for the one before it.
Room* Boss::RoomInside() const {
    for (auto it = _intoRoomColliders.rbegin(); it != _intoRoomColliders.rend(); ++it)
        if (Collider2D* collider = it->Get())
            if (Room* room = collider->gameObject().GetComponentInParent<Room>()) return room;
    return nullptr;
}

// The boss has to get out before it can get in, so the closed door of its own room comes first.
// From room 2 to room 5 that is door 2, then door 5 once door 2 is open or wrecked; inside room 5
// already, none.
Door* Boss::DoorBlockingWayTo(Room* targetRoom) const {
    auto closed = [](Room* room) -> Door* {
        Door* door = room ? room->Door.Get() : nullptr;
        return door && door->Closed && !door->IsWrecked() ? door : nullptr;
    };
    Room* inside = RoomInside();
    if (inside && inside != targetRoom)
        if (Door* door = closed(inside)) return door;
    if (targetRoom && inside != targetRoom) return closed(targetRoom);
    return nullptr;
}

void Boss::OnBodyEnter(Collider2D& other) {
    if (!other.gameObject().GetComponent<TriggerIntoRoom>()) return;
    // A list, not a flag: leaving one of two overlapping triggers keeps IntoRoom true until the
    // other is left too.
    _intoRoomColliders.emplace_back(other);
    IntoRoom = true;
}

void Boss::OnBodyExit(Collider2D& other) {
    if (!other.gameObject().GetComponent<TriggerIntoRoom>()) return;
    std::erase_if(_intoRoomColliders, [&other](const Ref<Collider2D>& c) { return !c || c.Get() == &other; });
    IntoRoom = !_intoRoomColliders.empty();
}

// ---- end

void Boss::OnDestroy() {
    _subHpDisplay.Dispose();
    _subBodyEnter.Dispose();
    _subBodyExit.Dispose();
    ++_stateEntrySerial;
    // The pointer is emptied before Exit runs, so the state cannot be left twice and no longer
    // counts as the current one.
    if (IStateBoss* state = std::exchange(_currentState, nullptr)) state->Exit();
    // Also covers an object destroyed without KillBoss. Death is not raised then, and
    // AgentBossesFactory notices the loss by its emptied Ref.
    _isDead = true;
    StopFollowTargetWandering();
    StopAutomaticDealingDamage();
    if (_currentSkillBooster && _isSkillActive) {
        // A skill that is silenced was deactivated before, so only an active one is ended here.
        _isSkillActive = false;
        _currentSkillBooster->Deactivate();
    }
    Cancel(_subSkillSilence);
    _subUpdatedMesh.Dispose();
}

}  // namespace nk
