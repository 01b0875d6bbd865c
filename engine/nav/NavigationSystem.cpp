#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/world/EngineLocal.h"

namespace nk {
namespace {
uint64_t g_nextId = 1;
}

NavigationSystem::NavigationSystem(Engine& engine) : _id(g_nextId++) {
    Engine* e = &engine;
    uint64_t id = _id;
    engine.AddSystem(EnginePhase::Tweens, [e, id] {
        auto* nav = EngineLocal<NavigationSystem>::Find(*e);
        if (nav && nav->_id == id) nav->StepAgents(static_cast<float>(e->DeltaMicros() * 1e-6));
    });
    engine.AddSystem(EnginePhase::Draw, [e, id] {
        auto* nav = EngineLocal<NavigationSystem>::Find(*e);
        if (nav && nav->_id == id) nav->CompleteBuilds();
    });
}

// The engine is being torn down: its systems are gone already.
NavigationSystem::~NavigationSystem() = default;

NavigationSystem& NavigationSystem::Current() {
    return EngineLocal<NavigationSystem>::Current();
}

void NavigationSystem::Add(NavMeshAgent* agent) {
    if (std::find(_agents.begin(), _agents.end(), agent) != _agents.end()) return;
    auto at = std::lower_bound(
        _agents.begin(), _agents.end(), agent,
        [](const NavMeshAgent* a, const NavMeshAgent* b) { return a->Serial() < b->Serial(); });
    _agents.insert(at, agent);
}

void NavigationSystem::Remove(NavMeshAgent* agent) {
    std::erase(_agents, agent);
}

void NavigationSystem::Add(NavMeshSurface* surface) {
    if (std::find(_surfaces.begin(), _surfaces.end(), surface) == _surfaces.end())
        _surfaces.push_back(surface);
}

void NavigationSystem::Remove(NavMeshSurface* surface) {
    std::erase(_surfaces, surface);
}

void NavigationSystem::StepAgents(float dt) {
    NavMeshSurface* surface = ActiveSurface();
    // An agent may disable or destroy another from a handler; walk a copy and re-check.
    auto agents = _agents;
    for (auto* agent : agents) {
        if (std::find(_agents.begin(), _agents.end(), agent) == _agents.end()) continue;
        if (agent->gameObject().IsDestroyPending()) continue;
        Engine::Guard(agent, "navigation", [&] { agent->Step(dt, surface); });
    }
}

void NavigationSystem::CompleteBuilds() {
    auto surfaces = _surfaces;
    for (auto* surface : surfaces) {
        if (std::find(_surfaces.begin(), _surfaces.end(), surface) == _surfaces.end()) continue;
        Engine::Guard(surface, "navigation rebuild", [&] { surface->RunPendingBuild(); });
    }
}

}  // namespace nk
