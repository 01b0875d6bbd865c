/*
 * Keeps plain lists of registered agents, surfaces and obstacles, and drives the first two from
 * engine hooks. Each fixed step first runs the surfaces' pending builds and then steps the agents,
 * so steering sees the mesh those builds leave. Walks go over a snapshot and check every entry
 * against the live list again, because a callback may add or remove entries midway. Requests to
 * announce a finished operation end in a game timer that raises the rebuild event.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshRebuild.h"
#include "engine/nav/NavMeshSurface.h"

namespace nk {
namespace {
// Microseconds to seconds: a step of 20000 would give 0.02.
constexpr float kFixedStepSeconds = static_cast<float>(Engine::kFixedStepMicros / 1e6);

template <typename T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A copy of list to walk: the reused buffer, or a fresh vector while the buffer is being walked.
template <typename T>
class Snapshot {
public:
    // The flag is read into _owns before the body sets it, and _items is bound by _owns, so the
    // members' declaration order matters here. Items are copied in either case; only the storage
    // differs.
    Snapshot(const std::vector<T*>& list, std::vector<T*>& buffer, bool& busy)
        : _busy(busy), _owns(!busy), _items(_owns ? buffer : _local) {
        _items.assign(list.begin(), list.end());
        if (_owns) _busy = true;
    }
    // Only the walk that took the shared buffer gives it back. A nested one leaves buffer and flag
    // alone, as the outer loop is still iterating over them. Clearing keeps the capacity for the
    // next step.
    ~Snapshot() {
        if (!_owns) return;
        _items.clear();
        _busy = false;
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<T*>& Items() const { return _items; }

private:
    bool& _busy;
    bool _owns;
    std::vector<T*> _local;
    std::vector<T*>& _items;
};
}  // namespace

NavigationSystem::NavigationSystem(Engine& engine) : _engine(engine) {
    _stepSystem = engine.AddSystem(EnginePhase::FixedStep, [this] {
        CompleteBuilds();
        StepAgents(kFixedStepSeconds);
    }, Engine::kOrderSteering);
    _drawSystem = engine.AddSystem(EnginePhase::Draw, [this] { CompleteBuilds(); });
}

// Both callbacks capture this, so they are unhooked before the object goes.
NavigationSystem::~NavigationSystem() {
    _engine.RemoveSystem(_stepSystem);
    _engine.RemoveSystem(_drawSystem);
}

NavigationSystem& NavigationSystem::Current() {
    return Engine::Current().Local<NavigationSystem>();
}

NavigationSystem* NavigationSystem::FindCurrent() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindLocal<NavigationSystem>() : nullptr;
}

// Kept sorted by serial, not by time of registration: with serials 1 and 5 listed, adding 3 puts
// it between them. An agent removed and added again thus returns to its old place in the stepping
// order.
void NavigationSystem::Add(NavMeshAgent* agent) {
    if (Contains(_agents, agent)) return;
    auto at = std::lower_bound(
        _agents.begin(), _agents.end(), agent,
        [](const NavMeshAgent* a, const NavMeshAgent* b) { return a->Serial() < b->Serial(); });
    _agents.insert(at, agent);
}

void NavigationSystem::Remove(NavMeshAgent* agent) {
    std::erase(_agents, agent);
}

// Appended, so a surface removed and added again goes to the back and ActiveSurface may then name
// another.
void NavigationSystem::Add(NavMeshSurface* surface) {
    if (!Contains(_surfaces, surface)) _surfaces.push_back(surface);
}

void NavigationSystem::Remove(NavMeshSurface* surface) {
    std::erase(_surfaces, surface);
}

void NavigationSystem::Add(NavMeshObstacle* obstacle) {
    if (!Contains(_obstacles, obstacle)) _obstacles.push_back(obstacle);
}

void NavigationSystem::Remove(NavMeshObstacle* obstacle) {
    std::erase(_obstacles, obstacle);
}

// The surface is looked up once for the whole walk and is null when none is registered; Step is
// handed that null.
void NavigationSystem::StepAgents(float dt) {
    NavMeshSurface* surface = ActiveSurface();
    // An agent may disable or destroy another from a handler; walk a copy and re-check.
    Snapshot agents(_agents, _agentWalk, _walkingAgents);
    for (auto* agent : agents.Items()) {
        // Compares pointers without following them, so it must come before the call on the agent:
        // one removed during this walk may already be freed.
        if (!Contains(_agents, agent)) continue;
        if (agent->gameObject().IsDestroyPending()) continue;
        // One captured reference: the callback fits in std::function without an allocation.
        const struct {
            NavMeshAgent* agent;
            float dt;
            NavMeshSurface* surface;
        } step{agent, dt, surface};
        Engine::Guard(agent, "navigation", [&step] { step.agent->Step(step.dt, step.surface); });
    }
}

void NavigationSystem::CompleteBuilds() {
    Snapshot surfaces(_surfaces, _surfaceWalk, _walkingSurfaces);
    for (auto* surface : surfaces.Items()) {
        if (!Contains(_surfaces, surface)) continue;
        Engine::Guard(surface, "navigation rebuild", [&] { surface->RunPendingBuild(); });
    }
}

void NavigationSystem::AreasSwitched(NavMeshSurface* surface, const std::vector<uint64_t>& closedPolygons,
                                     bool opened) {
    // Agents are stepped on the active surface alone, so a switch on another one concerns none of
    // them.
    if (surface != ActiveSurface()) return;
    Snapshot agents(_agents, _agentWalk, _walkingAgents);
    for (auto* agent : agents.Items()) {
        if (!Contains(_agents, agent) || agent->gameObject().IsDestroyPending()) continue;
        const struct {
            NavMeshAgent* agent;
            NavMeshSurface* surface;
            const std::vector<uint64_t>& closedPolygons;
            bool opened;
        } call{agent, surface, closedPolygons, opened};
        Engine::Guard(agent, "navigation",
                      [&call] { call.agent->AreasSwitched(call.surface, call.closedPolygons, call.opened); });
    }
}

void NavigationSystem::NotifyWhenDone(NavMeshBuildOperation& op) {
    // For an operation already done the delay counts from this call, otherwise from when Completed
    // is raised.
    if (op.IsDone()) {
        ScheduleUpdatedMesh();
        return;
    }
    // The operation lives in the surface's list until it completes; the handler keeps it no longer.
    op.Completed.Add(Owner(_lifetime), [this] { ScheduleUpdatedMesh(); });
}

// The one place navigation schedules on the engine's timers.
void NavigationSystem::ScheduleUpdatedMesh() {
    // An absolute time on the engine's clock: at 2000000 microseconds, a delay of 0.3 s falls due
    // at about 2300000. Every call schedules its own timer, so two requests are not merged here.
    int64_t due = _engine.TimeMicros() + SecondsToMicros(NavMeshRebuild::kNotifyDelaySeconds);
    _engine.GameTimers().Schedule(Owner(_lifetime), due, [] { NavMeshRebuild::UpdatedMesh.Raise(); });
}

}  // namespace nk
