#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace nk {

class NavMeshSurface;

// Walks its object over the scene's navigation surface, by our own steering along Detour's
// straight path: no crowd avoidance, so the same inputs give the same trajectory.
//
// The navigation system moves every enabled agent on each fixed step (0.02 s of game time), in
// creation order, after FixedUpdate. So a session moves its agents the same at any frame rate:
// what is set in FixedUpdate counts from that step, what is set in frame code (Update, an
// every-update handler) from the next frame's fixed steps.
//
// - SetDestination plans at once. A destination that cannot be reached (inside an obstacle,
//   behind a closed door) gives a partial path to the nearest reachable point on the agent's
//   side; the agent walks there and waits. After each rebuild of the mesh the agent finds
//   itself on the new mesh and plans again towards its destination.
// - A door closing on the agent's path makes it plan again at once (standing in the doorway, it
//   is first put at the nearest open point next to the closed part, however far: never through
//   a wall); a door opening makes the agents whose path is partial, or ends short of the
//   destination, plan again, so they walk on through it.
//   Obstacle areas closing and opening (an obstacle standing on a building tile) do the same.
// - SetVelocity moves the agent by that velocity (capped by Speed) instead of along its path,
//   sliding along the mesh's edge: for every fixed step of the coming frame when set in frame
//   code, for the current step when set in FixedUpdate. Set it every frame (or step) to steer
//   by joystick.
// - Warp, or moving the transform, puts the agent at the nearest point of the mesh; a
//   destination is kept and planned again from there.
// - Disabling the agent drops its path; enabling it puts it back on the mesh where it stands.
// Only x and y move; the transform's z stays.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0 ? 0 : speed; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance < 0 ? 0 : distance; }

    // False when no path can be planned now; a destination asked before the mesh exists is
    // planned once it does (PathPending meanwhile).
    bool SetDestination(Vector2 destination);
    bool SetDestination(Vector3 destination) { return SetDestination(destination.XY()); }
    Vector2 Destination() const { return _destination; }
    void ResetPath();

    bool HasDestination() const { return _hasDestination; }
    bool PathPending() const { return _hasDestination && _needsPath; }
    NavMeshPathStatus PathStatus() const { return _status; }
    // The corners still ahead, the agent's position first.
    std::vector<Vector2> PathCorners() const;
    // Along the path to its end; 0 without a path.
    float RemainingDistance() const { return _remaining; }
    // At the end of its path (complete or partial), within the stopping distance.
    bool HasArrived() const;

    // The velocity of the last move (zero when it did not move).
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity);
    void SetVelocity(Vector3 velocity) { SetVelocity(velocity.XY()); }

    bool Warp(Vector2 position);
    bool IsOnNavMesh() const { return _located; }
    uint64_t Serial() const { return _serial; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    void Step(float dt, NavMeshSurface* surface);
    void AreasSwitched(NavMeshSurface* surface, const std::vector<uint64_t>& closedPolygons, bool opened);
    std::optional<Vector2> TakeRequestedVelocity();
    bool EnsureLocated(NavMeshSurface* surface);
    bool OnMeshOf(const NavMeshSurface* surface) const;
    void Plan(NavMeshSurface* surface);
    void FollowPath(float dt, NavMeshSurface* surface);
    void UpdateRemaining();
    void WritePosition();

    uint64_t _serial;
    float _speed = 3.5f;
    float _stoppingDistance = 0;

    bool _located = false;
    const NavMeshSurface* _meshSurface = nullptr;  // the surface and rebuild it is located on
    int _meshVersion = -1;
    uint64_t _polygon = 0;
    Vector2 _position;
    Vector2 _written;

    bool _hasDestination = false;
    bool _needsPath = false;
    Vector2 _destination;
    Vector2 _end;
    NavMeshPathStatus _status = NavMeshPathStatus::Invalid;
    std::vector<uint64_t> _corridor;  // the polygons of the path
    std::vector<Vector2> _corners;    // after the agent's position
    size_t _next = 0;
    std::vector<float> _after;  // path length from each corner to the end
    float _remaining = 0;
    // Scratch of the queries, kept so that a step does not allocate.
    std::vector<uint64_t> _visited;
    std::vector<Vector2> _planned;

    std::optional<Vector2> _requestedVelocity;
    int _requestFrame = 0;        // the frame it was set in
    bool _requestInStep = false;  // set during a fixed step: for that step only
    Vector2 _velocity;
};

}  // namespace nk
