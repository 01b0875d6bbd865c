#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/match/agent/IStateSurvivalistAgent.h"

namespace nk {

class Survivalist;

// The behaviour of a computer-driven survivalist: one instance of each state, made in the order
// AgentGoBedSurState, CalmRoomSurState, AttackedRoomSurState, BossInRoomSurState,
// BossByBedSurState, KilledSurState. Entering a state exits the current one first.
class StateMachineSurvivalistAgent {
public:
    explicit StateMachineSurvivalistAgent(Survivalist& survivalist);
    ~StateMachineSurvivalistAgent();
    StateMachineSurvivalistAgent(const StateMachineSurvivalistAgent&) = delete;
    StateMachineSurvivalistAgent& operator=(const StateMachineSurvivalistAgent&) = delete;

    template <typename T>
    void Enter() {
        EnterState(std::type_index(typeid(T)));
    }
    void ExitCurrentState();

    template <typename T>
    bool IsIn() const {
        return _currentState != nullptr && std::type_index(typeid(*_currentState)) == std::type_index(typeid(T));
    }
    IStateSurvivalistAgent* CurrentState() const { return _currentState; }
    // The states entered so far, in order (for the night's record and tests).
    const std::vector<std::type_index>& History() const { return _history; }

private:
    void EnterState(std::type_index type);

    Ref<Survivalist> _survivalist;
    std::vector<std::pair<std::type_index, std::unique_ptr<IStateSurvivalistAgent>>> _state;
    IStateSurvivalistAgent* _currentState = nullptr;
    std::vector<std::type_index> _history;
};

}  // namespace nk
