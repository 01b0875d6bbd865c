/*
 * Drives a boss as a state machine: it hunts walkers, draws a door, kicks it, goes for the bed,
 * and retreats to heal when weak. A state's Enter stamps the entry, sets the boss on its course
 * and subscribes to events whose handlers call EnterState; Exit ends those subscriptions. The
 * states work through the shared boss, whose CurrentTargetDoor tells KickDoorState what to kick.
 * Handlers test Entered first, because another event may already have moved the boss on.
 * ControlledBossState is the player's variant, steering from input and attacking what it touches.
 */
#include "game/match/bossai/BossStates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/frame/IInputService.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"

namespace nk {

namespace {

bool BelowRegeneration(const Boss& boss, int hp) {
    // Strictly below: a boss exactly at the threshold fights on.
    return static_cast<float>(hp) < Boss::HP_PART_TO_REGENERATION * static_cast<float>(boss.MaxHp);
}

bool AboveReturn(const Boss& boss, int hp) {
    // Strictly above: a boss healed exactly to the threshold keeps waiting.
    return static_cast<float>(hp) > Boss::HP_PART_TO_RETURN * static_cast<float>(boss.MaxHp);
}

// A building still standing (a wrecked one's collider lingers until the frame's end).
BuildingBase* StandingBuilding(Collider2D& collider) {
    // Colliders that carry no building also give null, so callers need a single check.
    auto* building = collider.gameObject().GetComponent<BuildingBase>();
    if (!building || building->IsWrecked() || building->gameObject().IsDestroyPending()) return nullptr;
    return building;
}

// With no closed door left, a sleeper whose door is already broken is still there to reach.
Bed* BedBehindBrokenDoor() {
    for (Bed* bed : GameObject::FindObjectsOfType<Bed>()) {
        // Only occupied beds count. A missing room, missing door, open door or wrecked door all
        // make the bed reachable; the first such bed wins.
        if (!bed->IsBusy || bed->IsWrecked() || bed->gameObject().IsDestroyPending()) continue;
        Room* room = bed->Room.Get();
        Door* door = room ? room->Door.Get() : nullptr;
        if (!door || !door->Closed || door->IsWrecked()) return bed;
    }
    return nullptr;
}

}  // namespace

// ---- base

void BossStateBase::Enter() {
    BeginEntry();
}

void BossStateBase::BeginEntry() {
    // State objects are entered again and again, so the serial, not the object, tells one entry
    // from the next.
    _entry = _boss->StateEntrySerial();
}

bool BossStateBase::Entered() const {
    return _boss->StateEntrySerial() == _entry && !_boss->IsDead();
}

bool BossStateBase::Keep(Subscription& slot, Subscription subscription) {
    // The subscription was made before this call, and its handler may have run at once and changed
    // the state. Exit has then already cleared the slots, so storing it now would leave a live
    // handler behind; the caller must return on false.
    if (!Entered()) {
        subscription.Dispose();
        return false;
    }
    slot = std::move(subscription);
    return true;
}

// ---- hunting walkers

void GoToWanderingSurvivalistState::Enter() {
    BeginEntry();
    Boss& boss = *_boss;
    // Re-entering this state is how a new target is chosen: the handlers below simply enter it
    // again, and this search either finds another walker or hands over to the door states.
    Survivalist* target = boss.TryFindWanderingSurvivalist();
    if (!target) {
        boss.EnterState<GoToRandomDoorState>();
        return;
    }
    boss.FollowTargetWandering(*target);
    Ref<Survivalist> targetRef(target);

    if (!Keep(_subKilledWandering, target->IsKilled.Subscribe([this](const bool& killed) {
            if (killed && Entered()) _boss->EnterState<GoToWanderingSurvivalistState>();
        })))
        return;
    // A target whose object goes without a death is replaced too.
    if (!Keep(_subTargetGone, target->gameObject().Destroyed.Subscribe([this](GameObject&) {
            if (Entered()) _boss->EnterState<GoToWanderingSurvivalistState>();
        })))
        return;

    // Any living survivalist touched is killed, not just the one followed.
    auto onContact = [this](Collider2D& other) {
        if (!Entered()) return;
        auto* survivalist = other.gameObject().GetComponent<Survivalist>();
        if (!survivalist || survivalist->IsKilled.Value()) return;
        // Ended before the kill so that a bed change during KillBy cannot redirect the boss. The
        // kill may also fire the target's IsKilled handler, which enters a new hunt itself; the
        // Entered test below then avoids a second one.
        _subWanderingOnBed.Dispose();
        survivalist->KillBy(_boss->GetTypeBoss());
        if (Entered()) _boss->EnterState<GoToWanderingSurvivalistState>();
    };
    if (Collider2D* body = boss._bodyCollider.Get()) {
        if (!Keep(_bossTriggerEnterWandering, body->TriggerEnter.Subscribe(onContact))) return;
        // One already touching gives no new contact: it is caught now.
        for (Collider2D* other : boss.TouchingBody()) {
            if (!Entered()) return;
            auto* survivalist = other->gameObject().GetComponent<Survivalist>();
            if (survivalist && !survivalist->IsKilled.Value()) {
                onContact(*other);
                // One catch is enough: it starts a new entry, whose own pass over the touching
                // bodies deals with the others.
                return;
            }
        }
    }

    // The handler holds a Ref, not the raw pointer, because the survivalist may be gone when it
    // runs. A target that lies down while the boss is in a room is followed to its bed; otherwise
    // the hunt starts over.
    Keep(_subWanderingOnBed, target->IsOnBed.Subscribe([this, targetRef](const bool& onBed) {
        if (!onBed || !Entered()) return;
        Survivalist* survivalist = targetRef.Get();
        Room* room = survivalist ? survivalist->Room.Get() : nullptr;
        Bed* bed = room ? room->Bed.Get() : nullptr;
        if (!_boss->IntoRoom.Value() || !bed)
            _boss->EnterState<GoToWanderingSurvivalistState>();
        else
            _boss->EnterState<GoToBedState>(*bed);
    }));
}

// This also runs when Enter left early, so some slots may never have been filled.
void GoToWanderingSurvivalistState::Exit() {
    _bossTriggerEnterWandering.Dispose();
    _subWanderingOnBed.Dispose();
    _boss->StopFollowTargetWandering();
    _subKilledWandering.Dispose();
    _subTargetGone.Dispose();
}

// ---- drawing a door

Door* GoToRandomDoorState::GetCurrentDoor() const {
    // On a detour this is the blocking door, not the drawn one. It stays set after Exit.
    return _currentDoor.Get();
}

void GoToRandomDoorState::Enter() {
    BeginEntry();
    Boss& boss = *_boss;
    Door* door = boss.GoToRandomDoor();
    if (!door) {
        _currentDoor.Reset();
        // No door to draw does not yet mean victory: an occupied bed that can be reached is
        // attacked first, and only without one does the boss stop.
        if (Bed* bed = BedBehindBrokenDoor()) {
            boss.EnterState<GoToBedState>(*bed);
            return;
        }
        boss.EnterState<WinnerBossState>();
        return;
    }
    // Shut in another room, the boss breaks out through that room's door first.
    if (Door* blocking = boss.DoorBlockingWayTo(door->Room.Get()); blocking && blocking != door) {
        // The target must change along with the local pointer, since OnBuilding starts kicking
        // only at CurrentTargetDoor. The door drawn first is dropped.
        boss.TargetDoor(*blocking);
        door = blocking;
    }
    _currentDoor = Ref<Door>(door);
    // The door may fall to another boss before this one arrives; a new one is then drawn.
    if (!Keep(_subDoorWrecked, door->Wrecked.Subscribe([this] {
            if (Entered()) _boss->EnterState<GoToRandomDoorState>();
        })))
        return;
    if (!Keep(_subChangedHp, boss.CurrentHp.Subscribe([this](const int& hp) {
            if (!Entered()) return;
            if (BelowRegeneration(*_boss, hp))
                _boss->EnterState<GoToSpawnState>();
            else if (hp <= 0)
                _boss->EnterState<KilledState>();
        })))
        return;
    Collider2D* trigger = boss.TriggerBuilding.Get();
    // Without a trigger the state goes on with just its door and health watches.
    if (!trigger) return;
    if (!Keep(_subTriggeredBuilding, trigger->TriggerEnter.Subscribe([this](Collider2D& other) { OnBuilding(other); })))
        return;
    // Drawn while already touching it: no new contact will come.
    for (Collider2D* other : boss.TouchingBuildingTrigger()) {
        // OnBuilding may have started the kicking, which ends this entry; the remaining contacts
        // are then no longer its business.
        if (!Entered()) return;
        OnBuilding(*other);
    }
}

void GoToRandomDoorState::OnBuilding(Collider2D& other) {
    if (!Entered()) return;
    Door* door = other.gameObject().GetComponent<Door>();
    // Only the drawn door starts the kicking (the kicks land on it).
    if (!door || door != _boss->CurrentTargetDoor.Get() || door->IsWrecked()) return;
    _boss->EnterState<KickDoorState>();
}

void GoToRandomDoorState::Exit() {
    _subChangedHp.Dispose();
    _subTriggeredBuilding.Dispose();
    _subDoorWrecked.Dispose();
}

// ---- kicking

void KickDoorState::Enter() {
    BeginEntry();
    Boss& boss = *_boss;
    Door* door = boss.CurrentTargetDoor.Get();
    _targetCurrentDoor = Ref<Door>(door);
    if (!door || door->IsWrecked()) {
        boss.EnterState<GoToRandomDoorState>();
        return;
    }
    // Subscribed before the first Step, because that kick may already wreck the door.
    if (!Keep(_subDoorWrecked, door->Wrecked.Subscribe([this] {
            if (Entered()) OnDestroyedDoor();
        })))
        return;
    if (!Keep(_subEveryUpdate, boss.EveryStep([this] { Step(); }))) return;
    if (!Keep(_subChangedHp, boss.CurrentHp.Subscribe([this](const int& hp) {
            if (!Entered()) return;
            if (BelowRegeneration(*_boss, hp)) {
                // EnterState runs Exit, which ends the subscription this handler belongs to. The
                // local reference lets the trap call go ahead without reading the captured this
                // afterwards.
                Boss& b = *_boss;
                b.EnterState<GoToSpawnState>();
                b.TrySelfTrap();
            } else if (hp <= 0) {
                _boss->EnterState<KilledState>();
            }
        })))
        return;
    // The first kick comes at once when the interval since the last one has passed.
    Step();
}

void KickDoorState::Step() {
    if (!Entered()) return;
    const float now = _boss->Now();
    // With the last kick at 10 s and a cooldown of 1.5 s, the next falls on the first step later
    // than 11.5 s. The time survives re-entry, so leaving and returning earns no extra kick.
    if (now > _lastTimeDamage + _boss->CooldownDamage()) {
        // Recorded before the hit, which may wreck the door and change the state before it
        // returns.
        _lastTimeDamage = now;
        _boss->DamageTargetDoor();
    }
}

void KickDoorState::OnDestroyedDoor() {
    // Health and step handlers end first, so neither can act on the broken door while the boss
    // turns to its bed.
    _subChangedHp.Dispose();
    _subEveryUpdate.Dispose();
    _boss->EnterState<GoToBedState>();
}

void KickDoorState::Exit() {
    _subEveryUpdate.Dispose();
    _subChangedHp.Dispose();
    _subDoorWrecked.Dispose();
}

// ---- healing

void GoToSpawnState::Enter() {
    BeginEntry();
    // The walk starts before the health watch, which may report at once and move the boss on;
    // started later, it would override the next state's course.
    _boss->GoToClosestRegeneration();
    Keep(_subChangedHp, _boss->CurrentHp.Subscribe([this](const int& hp) {
        if (!Entered()) return;
        if (AboveReturn(*_boss, hp))
            _boss->EnterState<GoToRandomDoorState>();
        else if (hp <= 0)
            _boss->EnterState<KilledState>();
    }));
}

void GoToSpawnState::Exit() {
    _subChangedHp.Dispose();
}

// ---- the bed

Bed* GoToBedState::GetCurrentBed() const {
    return _currentBed.Get();
}

void GoToBedState::Enter() {
    BeginEntry();
    Go(_boss->GoToCurrentBed());
}

void GoToBedState::Enter(Bed& payload) {
    BeginEntry();
    // A bed lost before entry is never walked to: Go turns null into a new door draw.
    if (payload.IsWrecked() || payload.gameObject().IsDestroyPending()) {
        Go(nullptr);
        return;
    }
    _boss->GoToConcreteBed(payload);
    Go(&payload);
}

void GoToBedState::Go(Bed* bed) {
    Boss& boss = *_boss;
    // The room is gone (its bed wrecked while another boss kicked the door): draw a new door.
    if (!bed || bed->IsWrecked() || bed->gameObject().IsDestroyPending()) {
        _currentBed.Reset();
        boss.EnterState<GoToRandomDoorState>();
        return;
    }
    _currentBed = Ref<Bed>(bed);
    // If the bed is wrecked during the approach, there is nothing left here to reach and a door is
    // drawn again.
    if (!Keep(_subBedWrecked, bed->Wrecked.Subscribe([this] {
            if (Entered()) _boss->EnterState<GoToRandomDoorState>();
        })))
        return;
    // A shut door on the way (the boss's own room's, or the bed's room's) is kicked down first.
    if (Door* blocking = boss.DoorBlockingWayTo(bed->Room.Get())) boss.TargetDoor(*blocking);
    Collider2D* trigger = boss.TriggerBuilding.Get();
    if (!trigger) return;
    if (!Keep(_subTriggerBuildingOnRoom,
              trigger->TriggerEnter.Subscribe([this](Collider2D& other) { OnBuilding(other); })))
        return;
    // Already touching the bed, or the door to break, gives no new contact: each step looks
    // (a stunned boss waits, its hit would do nothing). At most one such hit a step, so a bed
    // that outlasts a hit is never hit again within the same step.
    Keep(_subTouching, boss.EveryStep([this] { CheckTouching(); }));
}

void GoToBedState::CheckTouching() {
    if (!Entered() || _boss->IsStunned()) return;
    for (Collider2D* other : _boss->TouchingBuildingTrigger()) {
        if (!Entered()) return;
        BuildingBase* building = StandingBuilding(*other);
        // Narrower than a fresh contact, which hits any standing building: repeated checks strike
        // only the bed or the target door, so other buildings in reach are not hit at every step.
        if (building && (building == _currentBed.Get() || building == _boss->CurrentTargetDoor.Get())) {
            OnBuilding(*other);
            return;
        }
    }
}

void GoToBedState::OnBuilding(Collider2D& other) {
    if (!Entered()) return;
    BuildingBase* building = StandingBuilding(other);
    if (!building) return;
    Boss& boss = *_boss;
    Door* targetDoor = boss.CurrentTargetDoor.Get();
    // Kicking starts only if this closed door still bars the way to the chosen bed. Otherwise it
    // is treated like any other building and takes a single hit.
    if (targetDoor && building == targetDoor && targetDoor->Closed && _currentBed &&
        boss.DoorBlockingWayTo(_currentBed->Room.Get()) == targetDoor) {
        boss.EnterState<KickDoorState>();
        return;
    }
    // Read before the hit, which may wreck the building.
    const bool isBed = building->GetDataBuilding() && building->GetTypeBuilding() == TypeBuilding::Bed;
    boss.DealingDamage(*building);
    // Tests IsDead rather than Entered: wrecking the bed may already have led to a door draw, and
    // the hunt replaces that.
    if (isBed && !boss.IsDead()) boss.EnterState<GoToWanderingSurvivalistState>();
}

void GoToBedState::Exit() {
    _subTouching.Dispose();
    _subTriggerBuildingOnRoom.Dispose();
    _subBedWrecked.Dispose();
}

// ---- the end

void KilledState::Enter() {
    BeginEntry();
    _boss->KillBoss();
}

// No watches are made, so nothing in this state ends it; a change must come from outside.
void WinnerBossState::Enter() {
    BeginEntry();
    _boss->Stop();
}

void WinnerBossState::Exit() {
    // Leaving (by a reincarnation) the boss walks again.
    _boss->SetMultiplyVelocity(1);
}

// ---- the player's boss

void ControlledBossState::Enter() {
    BeginEntry();
    Boss& boss = *_boss;
    if (Collider2D* trigger = boss.TriggerBuilding.Get()) {
        if (!Keep(_subTriggerEnterBuilding, trigger->TriggerEnter.Subscribe([this](Collider2D& other) {
                if (!Entered()) return;
                if (BuildingBase* building = StandingBuilding(other)) _boss->StartAutomaticDealingDamage(*building);
            })))
            return;
        // Uses the plain component lookup, since a building wrecked while in reach must still have
        // its attack stopped.
        if (!Keep(_subTriggerExitBuilding, trigger->TriggerExit.Subscribe([this](Collider2D& other) {
                if (!Entered()) return;
                if (auto* building = other.gameObject().GetComponent<BuildingBase>())
                    _boss->StopAutomaticDealingDamage(*building);
            })))
            return;
    }
    // Read before the move so the input steers that same step. Without an input service the
    // direction is left alone.
    if (!Keep(_subControlledVelocity, boss.EveryStepBeforeMove([this] {
            if (!Entered() || !_inputService) return;
            const Vector2 direction = _inputService->Direction();
            _boss->SetDirection(Vector3{direction.x, direction.y, 0});
        })))
        return;
    // Buildings already in reach raise no new TriggerEnter, so their attacks are started here.
    for (Collider2D* other : boss.TouchingBuildingTrigger()) {
        if (!Entered()) return;
        if (BuildingBase* building = StandingBuilding(*other)) boss.StartAutomaticDealingDamage(*building);
    }
}

void ControlledBossState::Exit() {
    // The watches end before the attacks stop, so no contact can start another one in between.
    _subTriggerEnterBuilding.Dispose();
    _subTriggerExitBuilding.Dispose();
    _subControlledVelocity.Dispose();
    // Attacks begun in this state end with it (after a reincarnation nothing is in reach).
    _boss->StopAutomaticDealingDamage();
}

}  // namespace nk
