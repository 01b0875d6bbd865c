/*
 * Holds the behaviour of a computer-driven survivalist as states that move the machine on from
 * inside their own event callbacks. The usual path is from walking to bed into the calm room, then
 * back and forth between calm, attacked and boss in room as the Room's flags change.
 * KilledSurState is the end, since no callback here leaves it. Subscribing or calling the
 * survivalist can change the state before Enter has returned, so the Enter methods check that they
 * are still current before they go on.
 */
#include "game/match/agent/AgentSurvivalistStates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/agent/StateMachineSurvivalistAgent.h"

namespace nk {
namespace {

// The machine moves on only while the survivalist lives and the state asking is current.
bool CanLeave(const Ref<Survivalist>& survivalist, const StateMachineSurvivalistAgent& machine,
              const IStateSurvivalistAgent* from) {
    return survivalist && !survivalist->IsKilled.Value() && machine.CurrentState() == from;
}

}  // namespace

// ---- AgentGoBedSurState

AgentGoBedSurState::AgentGoBedSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine)
    : _survivalist(survivalist), _stateMachine(stateMachine) {}

void AgentGoBedSurState::Enter() {
    Survivalist& survivalist = *_survivalist;
    survivalist.GoTargetBed();
    // Touching a bed is enough, whether or not it is the TargetBed.
    _subTriggeredEnterBed = survivalist.TouchedCollider.Subscribe([this](Collider2D& other) {
        if (!other.gameObject().GetComponent<Bed>() || !CanLeave(_survivalist, _stateMachine, this)) return;
        _stateMachine.Enter<CalmRoomSurState>();
    });
    _subTriggeredEnterBoss = survivalist.TouchedCollider.Subscribe([this](Collider2D& other) {
        // CanLeave is not used here: the survivalist handles the contact before this event fires
        // and may already be dead, which would block the move to KilledSurState.
        if (!other.gameObject().GetComponent<Boss>() || _stateMachine.CurrentState() != this) return;
        _stateMachine.Enter<KilledSurState>();
    });
    // A bed it already touches gives no new contact: it lies down at once.
    if (Collider2D* body = survivalist._bodyCollider.Get(); body && body->IsSimulated()) {
        for (Collider2D* other : Physics2D::Current().Touching(*body)) {
            if (_stateMachine.CurrentState() != this) return;
            if (Bed* bed = other->gameObject().GetComponent<Bed>()) {
                // The touched bed replaces the one it was heading for, so TargetBed matches the
                // bed it lies down on.
                survivalist.TargetBed = Ref<Bed>(bed);
                survivalist.GoToSleep();
                if (CanLeave(_survivalist, _stateMachine, this)) _stateMachine.Enter<CalmRoomSurState>();
                return;
            }
        }
    }
}

void AgentGoBedSurState::Exit() {
    _subTriggeredEnterBed.Dispose();
    _subTriggeredEnterBoss.Dispose();
}

// ---- CalmRoomSurState

CalmRoomSurState::CalmRoomSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine)
    : _survivalist(survivalist), _stateMachine(stateMachine) {}

void CalmRoomSurState::Enter() {
    Survivalist& survivalist = *_survivalist;
    // Runs on every return to calm, not just the first time, so GoToSleep and PlayQueueMove must
    // bear repeated calls. GoToSleep comes first because it sets the Room read below.
    survivalist.GoToSleep();
    survivalist.PlayQueueMove();
    Room* room = survivalist.Room.Get();
    if (!room) return;
    // Each watch reports its current value at once: a state left on entry keeps no watch armed.
    Subscription attacked = room->Attacked.Subscribe([this](const bool& value) {
        if (value && CanLeave(_survivalist, _stateMachine, this)) _stateMachine.Enter<AttackedRoomSurState>();
    });
    // If the room is already under attack, the callback has entered AttackedRoomSurState by now
    // and this state's Exit has run. Storing the watch after that would leave it without an Exit
    // to dispose it.
    if (_stateMachine.CurrentState() != this) return;
    _subAttackedRoom = std::move(attacked);
    Subscription bossInRoom = room->BossInRoom.Subscribe([this](const bool& value) {
        if (value && CanLeave(_survivalist, _stateMachine, this)) _stateMachine.Enter<BossInRoomSurState>();
    });
    if (_stateMachine.CurrentState() != this) return;
    _subTriggerEnterBoss = std::move(bossInRoom);
}

void CalmRoomSurState::Exit() {
    _subAttackedRoom.Dispose();
    _subTriggerEnterBoss.Dispose();
}

// ---- AttackedRoomSurState

AttackedRoomSurState::AttackedRoomSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine)
    : _survivalist(survivalist), _stateMachine(stateMachine) {}

void AttackedRoomSurState::Enter() {
    Survivalist& survivalist = *_survivalist;
    survivalist.StartAutomaticRepairDoor();
    Room* room = survivalist.Room.Get();
    if (!room) return;
    Door* door = room->Door.Get();
    // From the first attack on, a wrecked door always lets the boss in, whatever the state then.
    if (door && !_doorWatched) {
        // Enter runs on each new attack and Exit leaves this handler in place, so the flag keeps
        // handlers from piling up on the door.
        _doorWatched = true;
        door->Wrecked.Add(survivalist, [this] {
            if (!_survivalist || _survivalist->IsKilled.Value()) return;
            // Entering BossInRoomSurState again would needlessly exit and restart it, and a killed
            // agent must stay in its last state.
            if (_stateMachine.IsIn<KilledSurState>() || _stateMachine.IsIn<BossInRoomSurState>()) return;
            _stateMachine.Enter<BossInRoomSurState>();
        });
    }
    Subscription endAttacked = room->Attacked.Subscribe([this](const bool& value) {
        if (!value && CanLeave(_survivalist, _stateMachine, this)) _stateMachine.Enter<CalmRoomSurState>();
    });
    if (_stateMachine.CurrentState() != this) return;
    _subEndAttacked = std::move(endAttacked);
}

void AttackedRoomSurState::Exit() {
    _subEndAttacked.Dispose();
    // Pairs with the start in Enter, so automatic repair lasts only as long as this state,
    // whichever way it is left.
    if (_survivalist) _survivalist->StopAutomaticRepairDoor();
}

// ---- BossInRoomSurState

BossInRoomSurState::BossInRoomSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine)
    : _survivalist(survivalist), _stateMachine(stateMachine) {}

void BossInRoomSurState::Enter() {
    Survivalist& survivalist = *_survivalist;
    Room* room = survivalist.Room.Get();
    if (!room) return;
    // Only later changes count. A wrecked door can lead here while BossInRoom is still false, and
    // a watch reporting that value at once would send the agent straight back to calm.
    _subBossInRoom = room->BossInRoom.SubscribeChanges([this](const bool& value) {
        if (!value && CanLeave(_survivalist, _stateMachine, this)) _stateMachine.Enter<CalmRoomSurState>();
    });
    if (!_bedWatched) {
        if (Bed* bed = room->Bed.Get()) {
            _bedWatched = true;
            bed->Wrecked.Add(survivalist, [this] {
                // This outlives the state, so a bed wrecked later ends the behaviour from any
                // other state. It does not ask whether the survivalist lives, as the same wreck
                // may already have killed it.
                if (!_stateMachine.IsIn<KilledSurState>()) _stateMachine.Enter<KilledSurState>();
            });
        }
    }
}

void BossInRoomSurState::Exit() { _subBossInRoom.Dispose(); }

// ---- BossByBedSurState

BossByBedSurState::BossByBedSurState(Survivalist& survivalist) : _survivalist(survivalist) {}

void BossByBedSurState::Enter() {
    if (_survivalist) _survivalist->Kill();
}

// ---- KilledSurState

KilledSurState::KilledSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine)
    : _survivalist(survivalist), _stateMachine(stateMachine) {}

}  // namespace nk
