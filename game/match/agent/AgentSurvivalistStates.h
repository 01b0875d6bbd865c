#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/match/agent/IStateSurvivalistAgent.h"

namespace nk {

class StateMachineSurvivalistAgent;
class Survivalist;

// Walks to its bed; a bed touched calms it in the room, a boss touched ends it.
class AgentGoBedSurState final : public IStateSurvivalistAgent {
public:
    AgentGoBedSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine);
    void Enter() override;
    void Exit() override;

private:
    Ref<Survivalist> _survivalist;
    StateMachineSurvivalistAgent& _stateMachine;
    Subscription _subTriggeredEnterBed;
    Subscription _subTriggeredEnterBoss;
};

// Asleep in a quiet room: builds by its queue until the door is attacked or a boss is inside.
class CalmRoomSurState final : public IStateSurvivalistAgent {
public:
    CalmRoomSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine);
    void Enter() override;
    void Exit() override;

private:
    Ref<Survivalist> _survivalist;
    StateMachineSurvivalistAgent& _stateMachine;
    Subscription _subAttackedRoom;
    Subscription _subTriggerEnterBoss;
};

// The door is kicked: repairs it whenever it may until the attack is over.
class AttackedRoomSurState final : public IStateSurvivalistAgent {
public:
    AttackedRoomSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine);
    void Enter() override;
    void Exit() override;

private:
    Ref<Survivalist> _survivalist;
    StateMachineSurvivalistAgent& _stateMachine;
    Subscription _subEndAttacked;
    bool _doorWatched = false;
};

// A boss is inside the room: waits until the room is free again.
class BossInRoomSurState final : public IStateSurvivalistAgent {
public:
    BossInRoomSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine);
    void Enter() override;
    void Exit() override;

private:
    Ref<Survivalist> _survivalist;
    StateMachineSurvivalistAgent& _stateMachine;
    Subscription _subBossInRoom;
    bool _bedWatched = false;
};

// Never entered by the machine: a boss by the bed kills the sleeper.
class BossByBedSurState final : public IStateSurvivalistAgent {
public:
    explicit BossByBedSurState(Survivalist& survivalist);
    void Enter() override;
    void Exit() override {}

private:
    Ref<Survivalist> _survivalist;
};

// The end of the agent's behaviour; its death itself comes from Survivalist::Kill.
class KilledSurState final : public IStateSurvivalistAgent {
public:
    KilledSurState(Survivalist& survivalist, StateMachineSurvivalistAgent& stateMachine);
    void Enter() override {}
    void Exit() override {}

private:
    [[maybe_unused]] Ref<Survivalist> _survivalist;
    [[maybe_unused]] StateMachineSurvivalistAgent& _stateMachine;
};

}  // namespace nk
