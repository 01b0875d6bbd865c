#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Owner.h"

namespace nk {

class Engine;
class NavMeshAgent;
class NavMeshBuildOperation;
class NavMeshObstacle;
class NavMeshSurface;

// The navigation of one engine, owned by it (Engine::Local, made on first use, freed with the
// engine): the enabled surfaces and agents, and the obstacles, in creation order. It hooks two
// systems into the frame: on each fixed step, the surface updates asked for so far and then the
// agents' steering by the fixed step; in the draw phase, the updates asked for after the last
// fixed step. So agents move the same whatever the frame rate.
class NavigationSystem {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem& Current();
    static NavigationSystem* FindCurrent();

    // The scene's surface: the first enabled one.
    NavMeshSurface* ActiveSurface() const { return _surfaces.empty() ? nullptr : _surfaces.front(); }
    const std::vector<NavMeshAgent*>& Agents() const { return _agents; }
    // Every obstacle awoken and not yet destroyed, enabled or not.
    const std::vector<NavMeshObstacle*>& Obstacles() const { return _obstacles; }

    // Moves every agent by one step of dt seconds (the engine uses its fixed step).
    void StepAgents(float dt);
    // Completes the surface updates asked for.
    void CompleteBuilds();

    // NavMeshRebuild's notification: raised 0.3 s of game time after the operation is done.
    void NotifyWhenDone(NavMeshBuildOperation& op);

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavMeshSurface;
    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);
    void Add(NavMeshSurface* surface);
    void Remove(NavMeshSurface* surface);
    void Add(NavMeshObstacle* obstacle);
    void Remove(NavMeshObstacle* obstacle);
    // Doors or obstacle areas of the surface were closed (the polygons closed) or opened: the
    // agents concerned plan again.
    void AreasSwitched(NavMeshSurface* surface, const std::vector<uint64_t>& closedPolygons, bool opened);
    void ScheduleUpdatedMesh();

    Engine& _engine;
    Lifetime _lifetime;  // what it schedules dies with it
    int _stepSystem = 0, _drawSystem = 0;
    std::vector<NavMeshSurface*> _surfaces;
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavMeshObstacle*> _obstacles;
    // Reused copies of the lists walked while handlers may change them, so a steady step does
    // not allocate; a nested walk (a handler that completes the builds) takes its own.
    std::vector<NavMeshAgent*> _agentWalk;
    std::vector<NavMeshSurface*> _surfaceWalk;
    bool _walkingAgents = false, _walkingSurfaces = false;
};

}  // namespace nk
