/*
 * Carries one survivalist through the night, either steered by player input or led by a state
 * machine and a build queue. RunMine and RunAgent share CommonStart and need the services from
 * Construct. Touching a bed leads to GoToSleep, which ties the survivalist to that bed and its
 * room's door; the agent's queue then spends coins and energy on buildings as they become
 * affordable. The queue and the door upgrade share one coroutine handle, so only one of them is
 * current. Death goes through KillBy, which shuts down movement, timers and subscriptions before
 * it sets IsKilled.
 */
#include "game/match/Survivalist.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/Rx.h"
#include "engine/world/SkeletonAnimation.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/AgentSurvivalistData.h"
#include "game/data/BuildingsData.h"
#include "game/data/EnumNames.h"
#include "game/data/IStaticDataService.h"
#include "game/data/SurvivalistData.h"
#include "game/economy/ITalentService.h"
#include "game/frame/IInputService.h"
#include "game/frame/NavMeshExtensions.h"
#include "game/match/Bed.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameCoreService.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/SurvivalistCompanions.h"
#include "game/match/agent/AgentSurvivalistStates.h"
#include "game/match/agent/StateMachineSurvivalistAgent.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/match/boosters/ISurvivalistBooster.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/buildings/Turret.h"
#include "game/ui/GameAudio.h"

namespace nk {
namespace {

float NowSeconds() { return Time::TimeSinceStart(); }

const char* TypeName(SurvivalistType type) { return EnumNames::Name(type); }

// Empty tile references are skipped, so a room without tiles, or with null ones only, counts as
// full.
bool HasFreeTile(const Room& room) {
    return std::any_of(room.TilesRoom.begin(), room.TilesRoom.end(),
                       [](const Ref<FloorTileRoom>& tile) { return tile && tile->IsAvailableBuild; });
}

// A wrecked building, or one whose object is waiting to be destroyed, may still sit in a list, so
// a non-null Ref is not enough to call it standing.
bool IsStanding(const Ref<BuildingBase>& building) {
    return building && !building->gameObject().IsDestroyPending() && !building->IsWrecked();
}

// The static local renders the sound on the first call; later characters share the same clip.
std::shared_ptr<const AudioClip> StepClip() {
    static const auto clip = ToneSynth::Render("Step", 0.08, {{0.0, 0.06, 0.0, 0.2f, SynthWave::Noise, 0.002, 0.05},
                                                             {0.0, 0.05, 110.0, 0.2f, SynthWave::Sine, 0.002, 0.04}});
    return clip;
}

// The character: a body circle and a navigation agent, a skin that the display goes into, the
// stand-still sprite and the footsteps.
void BuildCharacter(GameObject& root) {
    auto& survivalist = root.AddComponent<Survivalist>();
    auto& body = root.AddComponent<CircleCollider2D>(Survivalist::BodyRadius);
    auto& agent = root.AddComponent<NavMeshAgent>();
    // This speed lasts only until RunMine or RunAgent replaces it with the one from the static
    // data.
    agent.SetSpeed(3);
    agent.SetStoppingDistance(0.05f);
    survivalist._bodyCollider = Ref<Collider2D>(body);
    survivalist._navMeshAgent = Ref<NavMeshAgent>(agent);

    GameObject& skin = root.AddChild("Skin");
    skin.transform().SetLocalPosition({0, 0, -0.3f});
    // The component sits on the root but points at the Skin child, which is where CommonStart puts
    // the display.
    auto& wobble = root.AddComponent<TemporaryAnimationSurvivalist>();
    wobble._parentDisplaySkin = Ref<GameObject>(skin);
    survivalist._temporaryAnimationSurvivalist = Ref<TemporaryAnimationSurvivalist>(wobble);

    GameObject& sprite = root.AddChild("Sprite");
    sprite.transform().SetLocalPosition({0, 0, -0.3f});
    auto& renderer = sprite.AddComponent<SpriteRenderer>("survivalist_draco_full", Vector2{0.8f, 0.8f});
    renderer.SetSortingOrder(10);
    survivalist._spriteCharacter = Ref<SpriteRenderer>(renderer);

    GameObject& steps = root.AddChild("StepSound");
    auto& source = steps.AddComponent<AudioSource>();
    source.SetClip(StepClip());
    source.SetOutputMixer(GameAudio::MixerSounds());
    auto& stepSound = steps.AddComponent<StepSound>();
    stepSound._audioSource = Ref<AudioSource>(source);
    survivalist._stepSound = Ref<StepSound>(stepSound);
}

const TemplateRegistration CharacterTemplate{Survivalist::TemplatePath, BuildCharacter};

// A walking picture of each type: its full-body sprite with the "idle" and "run" animations.
struct SurvivalistDisplays {
    SurvivalistDisplays() {
        const SurvivalistType types[] = {SurvivalistType::Draco,   SurvivalistType::Rennie, SurvivalistType::Jay,
                                         SurvivalistType::Muzzle,  SurvivalistType::Boogie, SurvivalistType::Penny,
                                         SurvivalistType::Leather, SurvivalistType::Billy,  SurvivalistType::Lucius};
        for (SurvivalistType type : types) {
            std::string name = TypeName(type);
            std::string lower = name;
            // std::tolower is undefined for negative values, hence the cast through unsigned char.
            // A type named "Draco" gives the sprite "survivalist_draco_full" and the template
            // "Characters/Survivalists/DracoDisplay".
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string sprite = "survivalist_" + lower + "_full";
            // The sprite name is captured by value because the loop's string is gone by the time
            // the template is built.
            Resources::RegisterTemplate("Characters/Survivalists/" + name + "Display", [sprite](GameObject& root) {
                root.AddComponent<SpriteRenderer>(sprite, Vector2{0.8f, 0.8f}).SetSortingOrder(10);
                auto& skeleton = root.AddComponent<SkeletonAnimation>();
                skeleton.SetDuration("idle", 1.0f);
                skeleton.SetDuration("run", 0.5f);
                root.AddComponent<AnimationSurvivalist>()._skeletonAnimation = Ref<SkeletonAnimation>(skeleton);
            });
        }
    }
};
const SurvivalistDisplays survivalistDisplays;

}  // namespace

// Constructor and destructor are defined here, where StateMachineSurvivalistAgent is a complete
// type, which the owning pointer needs to delete it.
Survivalist::Survivalist() = default;
Survivalist::~Survivalist() = default;

void Survivalist::InjectFrom(Container& container) {
    Construct(container.Resolve<IInputService>(), container.Resolve<IGameCoreService>(),
              container.Resolve<IStaticDataService>(), container.Resolve<IGameFactoryService>(),
              container.Resolve<IBoostersService>(), container.Resolve<ITalentService>());
}

void Survivalist::Construct(std::shared_ptr<IInputService> inputService,
                            std::shared_ptr<IGameCoreService> gameCoreService,
                            std::shared_ptr<IStaticDataService> staticDataService,
                            std::shared_ptr<IGameFactoryService> gameFactoryService,
                            std::shared_ptr<IBoostersService> boostersService,
                            std::shared_ptr<ITalentService> talentService) {
    _inputService = std::move(inputService);
    _gameCoreService = std::move(gameCoreService);
    _staticDataService = std::move(staticDataService);
    _gameFactoryService = std::move(gameFactoryService);
    _boostersService = std::move(boostersService);
    _talentService = std::move(talentService);
}

// ---- start

void Survivalist::RunMine(SurvivalistType survivalistType) {
    // Type and ownership are set before CommonStart, which reads them for the booster, the
    // footsteps and the record.
    _survivalistType = survivalistType;
    _typeCharacter = TypeCharacterByAgent::Mine;
    CommonStart(survivalistType);
    if (_navMeshAgent) _navMeshAgent->SetSpeed(_staticDataService->SurvivalistData()->Speed);
    // From here FixedUpdate steers by input, until GoTargetBed, death or destruction clears the
    // flag.
    _subEveryUpdateMine = true;
}

// The target bed and the state machine are ready at once, but the first state is entered only
// after the delay in seconds. The timer checks IsKilled again, so a survivalist killed in the
// meantime never sets out.
void Survivalist::RunAgent(Bed& bed, SurvivalistType survivalistType, float delay) {
    _survivalistType = survivalistType;
    _typeCharacter = TypeCharacterByAgent::Agent;
    CommonStart(survivalistType);
    if (_navMeshAgent) _navMeshAgent->SetSpeed(_staticDataService->SurvivalistData()->Speed);
    TargetBed = Ref<Bed>(bed);
    _stateMachineAgent = std::make_unique<StateMachineSurvivalistAgent>(*this);
    Engine& engine = Engine::Current();
    engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(delay), [this] {
        if (IsKilled.Value() || !_stateMachineAgent) return;
        _stateMachineAgent->Enter<AgentGoBedSurState>();
    });
}

void Survivalist::CommonStart(SurvivalistType type) {
    if (_boostersService) _currentBooster = _boostersService->GetSurvivalistBooster(type);
    if (_currentBooster) _currentBooster->Activate(*this);

    const DisplaySurvivalistData& display = _staticDataService->SurvivalistData()->GetDisplayData(type);
    // A type without a display path, or whose template is not registered, simply gets no animated
    // display.
    if (!display.DisplayAnimation.empty() && Resources::HasTemplate(display.DisplayAnimation)) {
        // Without a skin object the display hangs directly on the survivalist's own transform.
        Transform* skin = _temporaryAnimationSurvivalist && _temporaryAnimationSurvivalist->_parentDisplaySkin
                              ? &_temporaryAnimationSurvivalist->_parentDisplaySkin->transform()
                              : &transform();
        GameObject* shown = Resources::Instantiate(display.DisplayAnimation, skin, skin->Position());
        _displayObject = Ref<GameObject>(shown);
        _animationCharacter = Ref<AnimationSurvivalist>(shown->GetComponentInChildren<AnimationSurvivalist>(true));
        if (_animationCharacter && _navMeshAgent) _animationCharacter->Run(*_navMeshAgent);
    }
    if (_temporaryAnimationSurvivalist && _navMeshAgent) _temporaryAnimationSurvivalist->Run(*_navMeshAgent);
    // Only the player's survivalist has audible footsteps.
    if (IsMine() && _stepSound && _navMeshAgent) _stepSound->Run(*_navMeshAgent);
    // The stand-still sprite takes on this type's picture but is kept hidden.
    if (_spriteCharacter) {
        _spriteCharacter->gameObject().SetActive(false);
        _spriteCharacter->SetSprite(display.IconAll);
    }
    _subIsKilled = IsKilled.Subscribe([this](const bool& killed) {
        if (killed) StopQueueRoutine();
    });
    _subUpdatedMesh = NavMeshExtensions::UpdatedMesh.Subscribe([this] { OnUpdateMesh(); });
    NightRecord::Event("survivalist_started",
                       {{"type", TypeName(type)}, {"mine", IsMine()}, {"x", transform().Position().x},
                        {"y", transform().Position().y}});
}

// ---- wallet

float Survivalist::GetCoinsWithoutUntouchable(TypeGameCoreCurrency typeCurrency) const {
    // Any currency other than Coin is answered with the energy balance.
    return typeCurrency == TypeGameCoreCurrency::Coin ? CountCoins.Value() : CountEnergy.Value();
}

void Survivalist::IncrementCoins(float value) { CountCoins = CountCoins.Value() + value; }

void Survivalist::IncrementEnergy(float value) {
    // Agents gain energy at a scaled rate: with a factor of 0.5, an income of 10 adds 5. Coins are
    // never scaled here.
    if (!IsMine()) value *= _staticDataService->AgentSurvivalistData()->ResourcesAccumulation;
    CountEnergy = CountEnergy.Value() + value;
}

// Takes the price out of both balances without comparing them first, so the caller must check
// affordability: 50 coins less a price of 80 would leave -30.
void Survivalist::GiveCurrency(const PriceBuilding& price) {
    CountCoins = CountCoins.Value() - static_cast<float>(price.CountCoins);
    CountEnergy = CountEnergy.Value() - static_cast<float>(price.CountEnergy);
}

// ---- walking and beds

void Survivalist::GoTargetBed() {
    // Input steering ends first, since FixedUpdate would otherwise overwrite the agent's velocity
    // on every physics step while it follows the path.
    _subEveryUpdateMine = false;
    if (IsKilled.Value()) return;
    // Only one bed is watched at a time; the subscription to the previous target has to go before
    // a new one is made.
    _subTookTargetBed.Dispose();
    if (!TargetBed) return;
    // If somebody else takes this bed, OnTookTargetBed picks another and comes back here, so the
    // walk is redirected as often as needed.
    _subTookTargetBed = TargetBed->TookBed.Subscribe([this](Survivalist& who) { OnTookTargetBed(who); });
    SetDestination(TargetBed->transform().Position());
}

Bed* Survivalist::GetRandomFreeBed() const {
    std::vector<Bed*> beds = _gameCoreService->GetNotBusyBeds();
    // Null tells the caller that no bed is free.
    if (beds.empty()) return nullptr;
    // The size is passed as the upper bound, which relies on Random::Range leaving that bound out:
    // three beds give index 0, 1 or 2.
    return beds[static_cast<size_t>(Random::Range(0, static_cast<int>(beds.size())))];
}

void Survivalist::SetDestination(Vector3 pos) {
    // Stored at once, not on the next frame, so that OnUpdateMesh already has the newest target.
    _targetPos = pos;
    // A later call replaces a destination still waiting for its frame.
    uint64_t ticket = ++_subSetDestination;
    // Two calls in one frame might take tickets 5 and 6; when the callbacks run the counter is 6,
    // so only the second reaches the agent. KillBy also raises the counter, which voids a walk
    // still waiting.
    Engine::Current().NextFrame(*this, [this, ticket, pos] {
        if (ticket != _subSetDestination || IsKilled.Value() || !_navMeshAgent) return;
        _navMeshAgent->SetDestination(pos);
    });
}

void Survivalist::OnUpdateMesh() {
    if (IsKilled.Value() || !_navMeshAgent) return;
    // A target within about 0.00001 of the origin counts as "no destination yet", so a mesh update
    // does not send an idle survivalist to (0, 0, 0). Otherwise the path is requested again on the
    // new mesh.
    float sqr = _targetPos.x * _targetPos.x + _targetPos.y * _targetPos.y + _targetPos.z * _targetPos.z;
    if (sqr >= 1e-10f) _navMeshAgent->SetDestination(_targetPos);
}

void Survivalist::OnTookTargetBed(Survivalist& who) {
    // The bed raises this for its taker too; a survivalist who got its own target must not look
    // for another.
    if (&who == this || IsKilled.Value()) return;
    _subTookTargetBed.Dispose();
    // With no bed free the target becomes null, and GoTargetBed then returns without setting a
    // destination.
    TargetBed = Ref<Bed>(GetRandomFreeBed());
    NightRecord::Event("survivalist_retarget", {{"type", TypeName(_survivalistType)}, {"bed", TargetBed ? 1 : 0}});
    GoTargetBed();
}

void Survivalist::SetPosition(Vector2 pos) {
    // The agent is off while the transform is moved, so it does not work against the jump. A dead
    // survivalist's agent stays off afterwards, as KillBy left it.
    if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
    transform().SetPosition(Vector3{pos.x, pos.y, 0});
    if (_navMeshAgent && !IsKilled.Value()) _navMeshAgent->SetEnabled(true);
}

void Survivalist::GoToSleep() {
    if (IsKilled.Value() || !TargetBed) return;
    Bed& bed = *TargetBed;
    // Worked out before Room and IsOnBed are overwritten. It only keeps the record from being
    // written again when the survivalist is already in a bed of this room.
    const bool wasOnBed = IsOnBed.Value() && Room == bed.Room;
    Room = bed.Room;
    IsOnBed = true;
    // Each bed is hooked up once. Without this list, touching the same bed again would add a
    // second set of relays, and one kick at the door would raise KickedDoor twice.
    bool known = std::any_of(_sleptBeds.begin(), _sleptBeds.end(), [&](const Ref<Bed>& b) { return b == &bed; });
    if (!known && Room) {
        _sleptBeds.emplace_back(bed);
        if (Door* door = Room->Door.Get()) {
            _bedSubscriptions.Add(door->PreKicked.Subscribe([this](Boss& boss) {
                if (!IsKilled.Value()) KickedDoor.Raise(boss);
            }));
        }
        _bedSubscriptions.Add(Room->Attacked.Subscribe([this](const bool& attacked) {
            if (!IsKilled.Value()) DoorAttacked.Raise(attacked);
        }));
        // Losing the bed kills the survivalist, and the death is credited to the boss that kicked
        // the bed last. The Ref covers a bed that is already gone, in which case the boss is None.
        Ref<Bed> wreckedBed(bed);
        _bedSubscriptions.Add(bed.Wrecked.Subscribe([this, wreckedBed] {
            KillBy(wreckedBed ? wreckedBed->LastKickedBy() : TypeBoss::None);
        }));
    }
    HideDisplay();
    if (!wasOnBed)
        NightRecord::Event("survivalist_on_bed", {{"type", TypeName(_survivalistType)},
                                              {"room", Room ? Room->NumberRoom : -1}});
}

void Survivalist::RegisterDoor(Door& door) {
    // Repairs, boosters and TryUpgradeDoor work on this stored door and not on Room's.
    _door = Ref<nk::Door>(door);
    _bedSubscriptions.Add(door.Wrecked.Subscribe([this] { OnWreckedDoor(); }));
}

void Survivalist::OnWreckedDoor() {
    // Only agents have a build queue to stop when the door falls.
    if (IsMine()) return;
    StopQueueRoutine();
}

void Survivalist::HideDisplay() {
    if (_displayObject) _displayObject->SetActive(false);
    if (_spriteCharacter) _spriteCharacter->gameObject().SetActive(false);
}

// ---- death

void Survivalist::Kill() {
    // A death without a known boss is recorded as None.
    KillBy(TypeBoss::None);
}

void Survivalist::KillBy(TypeBoss boss) {
    // A second kill is ignored, so the survivalist is unregistered and recorded once.
    if (IsKilled.Value()) return;
    if (_gameCoreService) _gameCoreService->UnregisterSurvivalist(*this);
    HideDisplay();
    StopQueueRoutine();
    // A dead survivalist stops acting: no steering, no walking, no contacts, no relays.
    _subEveryUpdateMine = false;
    // Makes the ticket of any SetDestination still waiting for its frame out of date.
    ++_subSetDestination;
    _subTookTargetBed.Dispose();
    _subUpdatedMesh.Dispose();
    StopAutomaticRepairDoor();
    StopRepairTimer();
    _bedSubscriptions.Dispose();
    if (_navMeshAgent) {
        _navMeshAgent->ResetPath();
        _navMeshAgent->SetEnabled(false);
    }
    if (_bodyCollider) _bodyCollider->SetEnabled(false);
    // The check keeps the killed state from being entered twice when the machine is already in it.
    if (_stateMachineAgent && !_stateMachineAgent->IsIn<KilledSurState>()) _stateMachineAgent->Enter<KilledSurState>();
    NightRecord::Event("survivalist_killed", {{"type", TypeName(_survivalistType)},
                                              {"mine", IsMine()},
                                              {"by", EnumNames::Name(boss)},
                                              {"room", Room ? Room->NumberRoom : -1}});
    // Set last, so whoever watches IsKilled finds the survivalist already unregistered, hidden and
    // stopped. The calls above, UnregisterSurvivalist among them, still see it as false.
    IsKilled = true;
}

// ---- door repair

float Survivalist::RepairCycleSeconds() const {
    const RepairDoorData& data = _staticDataService->SurvivalistData()->RepairDoorData;
    // The cycle runs from start to start: 5 s of repair and 40 s of cooldown allow a new repair
    // after 45 s.
    return data.DurationRepairSeconds + data.CooldownSeconds;
}

bool Survivalist::IsCanRepairDoor() {
    float cycle = RepairCycleSeconds();
    // Zero means that no repair has been started. Moving the start back by one whole cycle makes
    // the first repair available as soon as the clock is past zero: with a cycle of 45 s, -45 + 45
    // = 0. This write is why a mere question changes state.
    if (_lastTimeStartRepair == 0) _lastTimeStartRepair = -cycle;
    return NowSeconds() > _lastTimeStartRepair + cycle;
}

void Survivalist::StartRepairDoor() {
    if (IsKilled.Value() || !IsCanRepairDoor()) return;
    // Taken at the start, so the cooldown is counted from here whatever becomes of the ticks.
    _lastTimeStartRepair = NowSeconds();
    const RepairDoorData& data = _staticDataService->SurvivalistData()->RepairDoorData;
    // Whole ticks; a duration that is not a number repairs nothing.
    const float duration = std::isnan(data.DurationRepairSeconds) ? 0.0f : data.DurationRepairSeconds;
    // The cast drops fractions, so 5.9 s gives 5 ticks. Clamping first turns negative durations
    // into 0 and keeps huge ones within the range of int.
    int ticks = static_cast<int>(std::clamp(duration, 0.0f, 1e6f));
    float percent = data.PercentPerSecond;
    NightRecord::Event("repair_started", {{"type", TypeName(_survivalistType)}});
    StopRepairTimer();
    // A one-second interval whose first tick passes without a repair: steps at 2, 3, ... s.
    Engine& engine = Engine::Current();
    // The count is shared with the callback so that it survives from one firing to the next.
    auto ticksDone = std::make_shared<int>(0);
    // With 5 ticks the timer fires at 1 to 6 s: the first firing only counts, those at 2 to 6 s
    // repair, and the last one, with tick equal to 5, stops the timer. If the door is gone, the
    // ticks pass without effect.
    _repairTimer = engine.GameTimers().Schedule(
        *this, engine.TimeMicros() + SecondsToMicros(1.0),
        [this, ticksDone, ticks, percent] {
            int tick = (*ticksDone)++;
            if (tick == 0) return;
            if (Door* door = _door.Get()) door->IncrementHpPercent(percent * _multiplyRepairDoor);
            if (tick >= ticks) StopRepairTimer();
        },
        SecondsToMicros(1.0));
    // Without ticks the timer is cancelled before its first firing, though the cooldown has
    // already begun.
    if (ticks <= 0) StopRepairTimer();
}

void Survivalist::StopRepairTimer() {
    // The flag is what ends the timer; resetting the pointer only lets go of this object's handle.
    if (_repairTimer) _repairTimer->cancelled = true;
    _repairTimer.reset();
}

void Survivalist::StartAutomaticRepairDoor() {
    if (IsKilled.Value()) return;
    // Asked on every physics step, so a new repair starts on the first step after the cycle has
    // run out. Assigning the subscription replaces an earlier one.
    _subIsCanRepairDoor = Rx::EveryFixedUpdate().Subscribe([this] {
        if (IsCanRepairDoor()) StartRepairDoor();
    });
}

void Survivalist::StopAutomaticRepairDoor() { _subIsCanRepairDoor.Dispose(); }

// Factors accumulate: 1.5 applied twice gives 2.25. A bonus is taken back by passing its
// reciprocal, such as 2 and later 0.5.
void Survivalist::SetMultiplyRepairDoor(float multiply) { _multiplyRepairDoor *= multiply; }

// ---- turrets and kills

void Survivalist::RegisterTurret(Turret& turret) {
    CurrentTurrets.emplace_back(turret);
    RegisteredTurret.Raise(turret);
}

void Survivalist::UnregisterTurret(Turret& turret) {
    // References to turrets that no longer exist are swept out along with the one given.
    std::erase_if(CurrentTurrets, [&](const Ref<Turret>& t) { return t == &turret || !t; });
    UnRegisteredTurret.Raise(turret);
}

void Survivalist::RegisterKill(TypeBoss typeBoss) {
    // Kills are tallied for the player's survivalist only.
    if (!IsMine()) return;
    _killedBoss.push_back(typeBoss);
}

// Counts the kills per boss type, in the order in which each type was first killed: A, B, A gives
// (A, 2), (B, 1).
std::vector<std::pair<TypeBoss, int>> Survivalist::GetKillBossData() const {
    std::vector<std::pair<TypeBoss, int>> kills;
    for (TypeBoss type : _killedBoss) {
        auto it = std::find_if(kills.begin(), kills.end(), [&](const auto& entry) { return entry.first == type; });
        if (it == kills.end())
            kills.emplace_back(type, 1);
        else
            ++it->second;
    }
    return kills;
}

// ---- boosters

void Survivalist::DoorDemonInvulnerability(float duration) {
    if (Door* door = _door.Get()) door->StartDemonInvulnerability(duration);
}

void Survivalist::SetVampirism(float duration) {
    _isVampire = true;
    Engine& engine = Engine::Current();
    engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(duration), [this] { _isVampire = false; });
}

void Survivalist::IncHpDoor(int value) {
    if (Door* door = _door.Get()) door->IncrementHp(value);
}

// Talents change upgrade data for the player's survivalist only; an agent, or a match without the
// talent service, gets the given data back untouched.
std::shared_ptr<BuildingUpgradeData> Survivalist::GetBuildingUpgradeDataTalent(
    std::shared_ptr<BuildingUpgradeData> data) const {
    if (!IsMine() || !_talentService) return data;
    return _talentService->GetUpgradeData(std::move(data));
}

// ---- the agent's build queue

void Survivalist::PlayQueueMove() {
    if (IsKilled.Value()) return;
    if (Room) {
        // The queue did not build the bed and the door, so they are listed here for upgrade moves
        // to find them. The check prevents duplicates when the queue is resumed.
        for (BuildingBase* own : {static_cast<BuildingBase*>(Room->Bed.Get()), static_cast<BuildingBase*>(Room->Door.Get())}) {
            if (!own) continue;
            bool listed = std::any_of(_createdAgentBuilding.begin(), _createdAgentBuilding.end(),
                                      [&](const Ref<BuildingBase>& b) { return b == own; });
            if (!listed) _createdAgentBuilding.emplace_back(own);
        }
    }
    StopQueueRoutine();
    // The position in the order is kept in _currentIndexQueue, so a restarted routine goes on with
    // the move that was interrupted.
    if (gameObject().ActiveInHierarchy()) _corQueue = StartCoroutine(QueueMoves());
}

Routine Survivalist::QueueMoves() {
    auto agentData = _staticDataService->AgentSurvivalistData();
    auto buildings = _staticDataService->BuildingData();
    // Copied into the routine, so the index refers to the same list across all the waits.
    const std::vector<MoveAgent> moves = agentData->MoveAgents;
    while (_currentIndexQueue < static_cast<int>(moves.size())) {
        const MoveAgent move = moves[static_cast<size_t>(_currentIndexQueue)];
        if (move.TypeMove == TypeMove::Create) {
            auto data = buildings->GetBuildingDataByType(move.TypeBuilding);
            if (!data) co_return;  // a kind that cannot be built ends the order
            auto level = data->GetLevelData(1, nullptr)->GetCommonData();
            const float coins = static_cast<float>(level.PriceCoins), energy = static_cast<float>(level.PriceEnergy);
            for (;;) {
                // Checked again on every round, because the survivalist, the door and the tiles
                // may change while the routine waits for money.
                if (IsKilled.Value()) co_return;
                // No door, or no free tile: the room can take no more buildings tonight.
                if (!Room || !Room->Door || !HasFreeTile(*Room)) {
                    NightRecord::Event("agent_queue_ended", {{"type", TypeName(_survivalistType)},
                                                             {"move", _currentIndexQueue}});
                    co_return;
                }
                if (GetCoinsWithoutUntouchable(TypeGameCoreCurrency::Coin) >= coins &&
                    GetCoinsWithoutUntouchable(TypeGameCoreCurrency::Energy) >= energy)
                    break;
                co_await NextFixedStep();
            }
            // There is no wait between the checks above and this call, so the door and the free
            // tile they found are still there.
            CreateAgentBuilding(move.TypeBuilding);
            ++_currentIndexQueue;
        } else {
            for (;;) {
                if (IsKilled.Value()) co_return;
                // The lowest standing building of the kind, the first listed of equal levels.
                BuildingBase* target = nullptr;
                // Searched afresh on every step, so a building wrecked during the wait drops out.
                // Only a strictly lower level replaces the target: of levels 2, 1 and 1, the
                // second building is taken.
                for (const auto& building : _createdAgentBuilding) {
                    if (!IsStanding(building) || building->GetTypeBuilding() != move.TypeBuilding) continue;
                    if (!target || building->GetCurrentNumberLevel() < target->GetCurrentNumberLevel())
                        target = building.Get();
                }
                // The target is the lowest of its kind, so if it cannot go higher the order ends
                // here, including the moves behind it.
                if (!target || !target->IsHasNextLevel()) {
                    NightRecord::Event("agent_queue_ended", {{"type", TypeName(_survivalistType)},
                                                             {"move", _currentIndexQueue}});
                    co_return;
                }
                auto next = target->GetNextUpgradeData();
                if (GetCoinsWithoutUntouchable(TypeGameCoreCurrency::Coin) >= static_cast<float>(next->PriceCoins) &&
                    GetCoinsWithoutUntouchable(TypeGameCoreCurrency::Energy) >= static_cast<float>(next->PriceEnergy)) {
                    UpgradeAgentBuilding(*target);
                    ++_currentIndexQueue;
                    // Leaves only the waiting loop; the outer loop goes on with the next move.
                    break;
                }
                co_await NextFixedStep();
            }
        }
    }
}

void Survivalist::CreateAgentBuilding(TypeBuilding typeBuilding) {
    if (!Room || !Room->Door) return;
    FloorTileRoom* tile =
        typeBuilding == TypeBuilding::Turret ? Room->GetFreeTileClosestToTheDoor() : Room->GetRandomFreeTile();
    if (!tile) return;
    BuildingBase* building = _gameFactoryService->CreateAgentBuilding(*this, typeBuilding, *tile);
    if (building) _createdAgentBuilding.emplace_back(building);
    NightRecord::Event("agent_built", {{"type", TypeName(_survivalistType)},
                                       {"building", EnumNames::Name(typeBuilding)},
                                       {"coins", CountCoins.Value()}});
}

void Survivalist::UpgradeAgentBuilding(BuildingBase& buildingBase) {
    buildingBase.Upgrade();
    NightRecord::Event("agent_upgraded", {{"type", TypeName(_survivalistType)},
                                          {"building", EnumNames::Name(buildingBase.GetTypeBuilding())},
                                          {"level", buildingBase.GetCurrentNumberLevel()},
                                          {"coins", CountCoins.Value()}});
}

// Waits until both balances cover the door's next level, then upgrades it and returns to the build
// queue. If the door is gone or at its top level, the routine ends and the queue stays stopped
// until PlayQueueMove is called.
Routine Survivalist::TryUpgradeDoorRoutine() {
    for (;;) {
        if (IsKilled.Value() || !_door) co_return;
        if (!_door->IsHasNextLevel()) co_return;
        PriceBuilding price = _door->GetPriceNextUpgrade();
        if (CountCoins.Value() >= static_cast<float>(price.CountCoins) &&
            CountEnergy.Value() >= static_cast<float>(price.CountEnergy))
            break;
        co_await NextFixedStep();
    }
    UpgradeAgentBuilding(*_door);
    // Has to remain the last step: PlayQueueMove stops _corQueue, which is this very routine, and
    // puts the queue in its place.
    PlayQueueMove();
}

void Survivalist::TryUpgradeDoor() {
    // The door upgrade takes over the handle of the build queue, so the two never compete for the
    // same coins.
    StopQueueRoutine();
    if (gameObject().ActiveInHierarchy()) _corQueue = StartCoroutine(TryUpgradeDoorRoutine());
}

// Pausing and stopping are the same, because the place in the order is kept either way and
// PlayQueueMove resumes from it.
void Survivalist::PauseQueueMove() { StopQueueRoutine(); }
void Survivalist::StopQueueMoves() { StopQueueRoutine(); }

void Survivalist::StopQueueRoutine() {
    _corQueue.Stop();
    _corQueue = RoutineHandle();
}

// ---- contacts and steering

void Survivalist::OnTriggerEnter2D(Collider2D& other) {
    if (IsKilled.Value()) return;
    if (Bed* bed = other.gameObject().GetComponent<Bed>()) {
        // Whichever bed is touched becomes the target, even if the survivalist was walking to
        // another, since GoToSleep acts on TargetBed.
        TargetBed = Ref<Bed>(bed);
        GoToSleep();
    }
    TouchedCollider.Raise(other);
}

void Survivalist::OnTriggerExit2D(Collider2D&) {}

void Survivalist::FixedUpdate() {
    // Agents never have the flag set, so they leave here and only follow their paths.
    if (!_subEveryUpdateMine || !_navMeshAgent || !_inputService) return;
    float speed = _staticDataService->SurvivalistData()->Speed;
    Vector2 direction = _inputService->Direction();
    // A direction of (0, 1) at speed 3 gives a velocity of (0, 3); no input gives zero and stops
    // the character.
    _navMeshAgent->SetVelocity(Vector2{direction.x * speed, direction.y * speed});
}

void Survivalist::OnDestroy() {
    if (_stateMachineAgent) _stateMachineAgent->ExitCurrentState();
    _subEveryUpdateMine = false;
    _subUpdatedMesh.Dispose();
    // The booster ends here and not in KillBy, so it stays active after death until the object is
    // destroyed.
    if (_currentBooster) _currentBooster->Deactivate();
    StopQueueRoutine();
    StopAutomaticRepairDoor();
    _bedSubscriptions.Dispose();
    _subTookTargetBed.Dispose();
}

}  // namespace nk
