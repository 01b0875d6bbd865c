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
// The navigation system moves every enabled agent once a frame, in creation order, after the
// frame's routines, timers and update streams (so a velocity or destination set in Update or an
// every-update handler counts in the same frame). Movement uses game time.
//
// - SetDestination plans at once. A destination that cannot be reached (inside an obstacle,
//   behind a closed door) gives a partial path to the nearest reachable point on the agent's
//   side; the agent walks there and waits. After each rebuild of the mesh the agent finds
//   itself on the new mesh and plans again towards its destination.
// - SetVelocity moves the agent by that velocity (capped by Speed) for the coming frame instead
//   of along its path, sliding along the mesh's edge; set it every frame to steer by joystick.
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
    void SetVelocity(Vector2 velocity) { _requestedVelocity = velocity; }
    void SetVelocity(Vector3 velocity) { _requestedVelocity = velocity.XY(); }

    bool Warp(Vector2 position);
    bool IsOnNavMesh() const { return _located; }
    uint64_t Serial() const { return _serial; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    void Step(float dt, NavMeshSurface* surface);
    bool EnsureLocated(NavMeshSurface* surface);
    void Plan(NavMeshSurface* surface);
    void FollowPath(float dt, NavMeshSurface* surface);
    void UpdateRemaining();
    void WritePosition();

    uint64_t _serial;
    float _speed = 3.5f;
    float _stoppingDistance = 0;

    bool _located = false;
    int _meshVersion = -1;
    uint64_t _polygon = 0;
    Vector2 _position;
    Vector2 _written;

    bool _hasDestination = false;
    bool _needsPath = false;
    Vector2 _destination;
    Vector2 _end;
    NavMeshPathStatus _status = NavMeshPathStatus::Invalid;
    std::vector<Vector2> _corners;  // after the agent's position
    size_t _next = 0;
    std::vector<float> _after;  // path length from each corner to the end
    float _remaining = 0;

    std::optional<Vector2> _requestedVelocity;
    Vector2 _velocity;
};

}  // namespace nk
