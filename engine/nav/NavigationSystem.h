#pragma once
#include <cstdint>
#include <vector>

namespace nk {

class Engine;
class NavMeshAgent;
class NavMeshSurface;

// The navigation of one engine (made on first use, freed with the engine): the surfaces and
// agents that are enabled, in creation order. It hooks two systems into the frame: the agents'
// steering in the tweens phase (after routines, timers and update streams, before LateUpdate),
// and the pending surface rebuilds in the draw phase (after the frame's destructions).
class NavigationSystem {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem& Current();

    // The scene's surface: the first enabled one.
    NavMeshSurface* ActiveSurface() const { return _surfaces.empty() ? nullptr : _surfaces.front(); }
    const std::vector<NavMeshAgent*>& Agents() const { return _agents; }

    // Moves every agent by one frame of dt seconds.
    void StepAgents(float dt);
    // Completes the rebuilds asked for this frame.
    void CompleteBuilds();

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;
    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);
    void Add(NavMeshSurface* surface);
    void Remove(NavMeshSurface* surface);

    uint64_t _id;
    std::vector<NavMeshSurface*> _surfaces;
    std::vector<NavMeshAgent*> _agents;
};

}  // namespace nk
