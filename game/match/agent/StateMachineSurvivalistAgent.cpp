/*
 * Owns one instance of each agent state, built once and reused, so flags kept in a state last
 * across its visits. EnterState finds the state by type, exits the current one, records the change
 * in the history and, when enabled, the night record, then enters the new one. A state may call
 * back into the machine from its own Enter, so these calls can nest.
 */
#include "game/match/agent/StateMachineSurvivalistAgent.h"

#include <stdexcept>

#include "game/data/EnumNames.h"
#include "game/match/NightRecord.h"
#include "game/match/Survivalist.h"
#include "game/match/agent/AgentSurvivalistStates.h"

namespace nk {
namespace {

// The names are spelled out because what type_index::name returns depends on the compiler. A new
// state needs a line here and one in the constructor.
const char* StateName(std::type_index type) {
    if (type == typeid(AgentGoBedSurState)) return "AgentGoBedSurState";
    if (type == typeid(CalmRoomSurState)) return "CalmRoomSurState";
    if (type == typeid(AttackedRoomSurState)) return "AttackedRoomSurState";
    if (type == typeid(BossInRoomSurState)) return "BossInRoomSurState";
    if (type == typeid(BossByBedSurState)) return "BossByBedSurState";
    if (type == typeid(KilledSurState)) return "KilledSurState";
    return "?";
}

}  // namespace

StateMachineSurvivalistAgent::StateMachineSurvivalistAgent(Survivalist& survivalist) : _survivalist(survivalist) {
    auto add = [this](std::type_index type, std::unique_ptr<IStateSurvivalistAgent> state) {
        _state.emplace_back(type, std::move(state));
    };
    add(typeid(AgentGoBedSurState), std::make_unique<AgentGoBedSurState>(survivalist, *this));
    add(typeid(CalmRoomSurState), std::make_unique<CalmRoomSurState>(survivalist, *this));
    add(typeid(AttackedRoomSurState), std::make_unique<AttackedRoomSurState>(survivalist, *this));
    add(typeid(BossInRoomSurState), std::make_unique<BossInRoomSurState>(survivalist, *this));
    add(typeid(BossByBedSurState), std::make_unique<BossByBedSurState>(survivalist));
    add(typeid(KilledSurState), std::make_unique<KilledSurState>(survivalist, *this));
}

StateMachineSurvivalistAgent::~StateMachineSurvivalistAgent() = default;

void StateMachineSurvivalistAgent::EnterState(std::type_index type) {
    IStateSurvivalistAgent* next = nullptr;
    for (auto& [key, state] : _state)
        if (key == type) next = state.get();
    // Checked before the exit, so an unknown type leaves the current state running.
    if (!next) throw std::logic_error("the agent machine has no such state");
    ExitCurrentState();
    _currentState = next;
    _history.push_back(type);
    if (NightRecord::Enabled()) {
        Survivalist* survivalist = _survivalist.Get();
        NightRecord::Event("agent_state", {{"survivalist", EnumNames::Name(survivalist ? survivalist->GetSurvivalistType() : SurvivalistType::None)},
                                           {"state", StateName(type)}});
    }
    // Comes last because Enter may switch state again: the history then keeps the true order, and
    // a state finds itself current while entering.
    next->Enter();
}

void StateMachineSurvivalistAgent::ExitCurrentState() {
    IStateSurvivalistAgent* current = _currentState;
    // Cleared before Exit, so a callback fired during it finds no current state and CanLeave
    // refuses.
    _currentState = nullptr;
    if (current) current->Exit();
}

}  // namespace nk
