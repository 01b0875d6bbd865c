#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TimerQueue.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Observable.h"
#include "game/data/IBuildingOwner.h"
#include "game/data/PriceBuilding.h"
#include "game/data/TypeBuilding.h"
#include "game/data/TypeGameCoreCurrency.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/match/TypeCharacterByAgent.h"

namespace nk {

class AnimationSurvivalist;
class Bed;
class Boss;
class BuildingBase;
class BuildingUpgradeData;
class Collider2D;
class Door;
class FloorTileRoom;
class IBoostersService;
class IGameCoreService;
class IGameFactoryService;
class IInputService;
class ISurvivalistBooster;
class IStaticDataService;
class ITalentService;
class NavMeshAgent;
class Room;
class SpriteRenderer;
class StateMachineSurvivalistAgent;
class StepSound;
class TemporaryAnimationSurvivalist;
class Turret;

// The survivor of a night: the one the player steers and the computer-driven ones. It walks on
// the navigation surface, lies down on a bed, holds the night's coins and energy, repairs its
// door, keeps its turrets and the bosses they killed, and dies when its bed is wrecked or a boss
// catches it walking. Agents play their night through StateMachineSurvivalistAgent and the build
// queue below.
class Survivalist final : public Component, public Injectable, public IBuildingOwner, public ITriggerHandler2D {
public:
    static constexpr const char* TemplatePath = "GamePlay/Player/CharacterPlayer";
    // The walking radius of the body's contact circle (world units).
    static constexpr float BodyRadius = 0.35f;

    Survivalist();
    ~Survivalist() override;

    // Set in the template.
    Ref<TemporaryAnimationSurvivalist> _temporaryAnimationSurvivalist;
    Ref<StepSound> _stepSound;
    Ref<SpriteRenderer> _spriteCharacter;
    Ref<NavMeshAgent> _navMeshAgent;
    Ref<Collider2D> _bodyCollider;

    ReactiveProperty<float> CountCoins{0.0f};
    ReactiveProperty<float> CountEnergy{0.0f};
    ReactiveProperty<bool> IsOnBed{false};
    ReactiveProperty<bool> IsKilled{false};
    std::vector<Ref<Turret>> CurrentTurrets;
    // The bed it walks to or lies on.
    Ref<Bed> TargetBed;
    // The room of the bed it lies on (set by GoToSleep).
    Ref<nk::Room> Room;

    Event<Turret&> RegisteredTurret;
    Event<Turret&> UnRegisteredTurret;
    Event<bool> DoorAttacked;
    Event<Boss&> KickedDoor;
    // Every contact of the body, after the survivalist has handled it itself (the agent's states
    // watch it).
    Event<Collider2D&> TouchedCollider;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IInputService> inputService, std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<IStaticDataService> staticDataService,
                   std::shared_ptr<IGameFactoryService> gameFactoryService,
                   std::shared_ptr<IBoostersService> boostersService, std::shared_ptr<ITalentService> talentService);

    void RunMine(SurvivalistType survivalistType);
    void RunAgent(Bed& bed, SurvivalistType survivalistType, float delay);

    SurvivalistType GetSurvivalistType() const { return _survivalistType; }
    bool IsMine() const override { return _typeCharacter == TypeCharacterByAgent::Mine; }
    TypeCharacterByAgent GetTypeCharacter() const { return _typeCharacter; }
    bool IsVampire() const { return _isVampire; }

    // Wallet.
    float GetCoinsWithoutUntouchable(TypeGameCoreCurrency typeCurrency) const override;
    void IncrementCoins(float value);
    void IncrementEnergy(float value);
    void GiveCurrency(const PriceBuilding& price);

    // Walking and beds.
    void GoTargetBed();
    Bed* GetRandomFreeBed() const;
    void SetDestination(Vector3 pos);
    void SetPosition(Vector2 pos);
    void GoToSleep();
    void RegisterDoor(Door& door);
    Door* GetDoor() const { return _door.Get(); }

    void Kill();
    // Kill, naming the boss that did it for the night record.
    void KillBy(TypeBoss boss);

    // Door repair.
    bool IsCanRepairDoor();
    void StartRepairDoor();
    void StartAutomaticRepairDoor();
    void StopAutomaticRepairDoor();
    void SetMultiplyRepairDoor(float multiply);
    float GetMultiplyRepairDoor() const { return _multiplyRepairDoor; }

    // Turrets and kills.
    void RegisterTurret(Turret& turret);
    void UnregisterTurret(Turret& turret);
    void RegisterKill(TypeBoss typeBoss);
    // Kills by boss type, in the order of each type's first kill.
    std::vector<std::pair<TypeBoss, int>> GetKillBossData() const;

    // Boosters.
    void DoorDemonInvulnerability(float duration);
    void SetVampirism(float duration);
    void IncHpDoor(int value);
    std::shared_ptr<ISurvivalistBooster> GetCurrentBooster() const override { return _currentBooster; }
    std::shared_ptr<BuildingUpgradeData> GetBuildingUpgradeDataTalent(std::shared_ptr<BuildingUpgradeData> data) const;

    // The agent's build queue.
    void PlayQueueMove();
    void CreateAgentBuilding(TypeBuilding typeBuilding);
    void TryUpgradeDoor();
    void PauseQueueMove();
    void StopQueueMoves();
    void UpgradeAgentBuilding(BuildingBase& buildingBase);
    int GetCurrentIndexQueue() const { return _currentIndexQueue; }
    bool IsQueueRunning() const { return !_corQueue.IsDone(); }
    const std::vector<Ref<BuildingBase>>& GetCreatedAgentBuildings() const { return _createdAgentBuilding; }
    StateMachineSurvivalistAgent* GetStateMachineAgent() const { return _stateMachineAgent.get(); }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void CommonStart(SurvivalistType type);
    void OnUpdateMesh();
    void OnTookTargetBed(Survivalist& who);
    void OnWreckedDoor();
    void HideDisplay();
    void StopQueueRoutine();
    Routine QueueMoves();
    Routine TryUpgradeDoorRoutine();
    float RepairCycleSeconds() const;
    void StopRepairTimer();

    TypeCharacterByAgent _typeCharacter = TypeCharacterByAgent::Agent;
    SurvivalistType _survivalistType = SurvivalistType::None;
    std::shared_ptr<IInputService> _inputService;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    std::shared_ptr<IBoostersService> _boostersService;
    std::shared_ptr<ITalentService> _talentService;
    Ref<AnimationSurvivalist> _animationCharacter;
    Ref<GameObject> _displayObject;
    std::unique_ptr<StateMachineSurvivalistAgent> _stateMachineAgent;
    // The joystick steering of the player's survivalist, on each fixed step while set.
    bool _subEveryUpdateMine = false;
    std::vector<Ref<BuildingBase>> _createdAgentBuilding;
    int _currentIndexQueue = 0;
    RoutineHandle _corQueue;
    Ref<Door> _door;
    std::vector<TypeBoss> _killedBoss;
    float _lastTimeStartRepair = 0;
    std::shared_ptr<TimerQueue::Entry> _repairTimer;
    Subscription _subIsCanRepairDoor;
    uint64_t _subSetDestination = 0;  // the pending destination's ticket; 0: none
    float _multiplyRepairDoor = 1;
    std::shared_ptr<ISurvivalistBooster> _currentBooster;
    Vector3 _targetPos;
    bool _isVampire = false;
    Subscription _subTookTargetBed;
    Ref<Bed> _subscribedTookBed;
    Subscription _subUpdatedMesh;
    Subscription _subIsKilled;
    std::vector<Ref<Bed>> _sleptBeds;  // the beds whose door, attack and wreck it already watches
    CompositeDisposable _bedSubscriptions;
};

}  // namespace nk
