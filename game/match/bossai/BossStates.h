#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/match/bossai/IStateBoss.h"

namespace nk {

class Bed;
class Boss;
class Collider2D;
class Door;
class IInputService;
class Survivalist;

// Base of the boss states: the boss, and the entry number that tells a state whether it is
// still the one entered (a watch that reports at once may have moved the boss on already).
class BossStateBase : public IStateBoss {
public:
    explicit BossStateBase(Boss& boss) : _boss(&boss) {}
    void Enter() override;
    void Exit() override {}

protected:
    // Call first in Enter.
    void BeginEntry();
    // Still the entry begun last (nothing has moved the boss on since).
    bool Entered() const;
    // Stores the subscription when the entry still holds; otherwise ends it. Returns whether it holds.
    bool Keep(Subscription& slot, Subscription subscription);

    Boss* _boss;
    uint64_t _entry = 0;
};

// First state of an agent: follows the first walking survivalist and kills any it touches; with
// nobody walking it draws a door.
class GoToWanderingSurvivalistState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void Enter() override;
    void Exit() override;

private:
    Subscription _bossTriggerEnterWandering;
    Subscription _subWanderingOnBed;
    Subscription _subKilledWandering;
    Subscription _subTargetGone;
};

// Walks to a random closed door and starts kicking when it reaches it; retreats when weak.
class GoToRandomDoorState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void Enter() override;
    void Exit() override;
    Door* GetCurrentDoor() const;

private:
    void OnBuilding(Collider2D& other);

    Subscription _subChangedHp;
    Subscription _subTriggeredBuilding;
    Subscription _subDoorWrecked;
    Ref<Door> _currentDoor;
};

// Kicks CurrentTargetDoor at the boss's attack rate; goes for the bed once it is wrecked.
class KickDoorState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void Enter() override;
    void Exit() override;
    // Game time of the last kick (kept from one entry to the next).
    float LastTimeDamage() const { return _lastTimeDamage; }

private:
    void OnDestroyedDoor();
    void Step();

    Subscription _subEveryUpdate;
    float _lastTimeDamage = 0;
    Subscription _subChangedHp;
    Subscription _subDoorWrecked;
    Ref<Door> _targetCurrentDoor;
};

// Walks to the nearest spawner and waits there until healed above 80 %.
class GoToSpawnState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void Enter() override;
    void Exit() override;

private:
    Subscription _subChangedHp;
};

// Goes for a bed (the one behind the wrecked door, or a followed survivalist's) and hits what
// it touches on the way; a hit bed sends it hunting again.
class GoToBedState final : public BossStateBase, public IPayloadStateBoss {
public:
    using BossStateBase::BossStateBase;
    void Enter() override;
    void Enter(Bed& payload) override;
    void Exit() override;
    Bed* GetCurrentBed() const;

private:
    void Go(Bed* bed);
    void OnBuilding(Collider2D& other);
    void CheckTouching();

    Subscription _subTriggerBuildingOnRoom;
    Subscription _subTouching;
    Subscription _subBedWrecked;
    Ref<Bed> _currentBed;
};

class KilledState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void Enter() override;
};

// Nothing left to hunt: the boss stands still.
class WinnerBossState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void Enter() override;
    void Exit() override;
};

// The player's boss: the joystick steers it, and every building in reach is attacked
// automatically at its attack rate.
class ControlledBossState final : public BossStateBase {
public:
    ControlledBossState(Boss& boss, std::shared_ptr<IInputService> inputService)
        : BossStateBase(boss), _inputService(std::move(inputService)) {}
    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<IInputService> _inputService;
    Subscription _subTriggerEnterBuilding;
    Subscription _subTriggerExitBuilding;
    Subscription _subControlledVelocity;
};

}  // namespace nk
