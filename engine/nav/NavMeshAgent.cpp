/*
 * Walks a component's object across a navigation mesh and keeps its transform in step with its
 * place there. Step takes a requested velocity, finds the agent on the mesh, plans if _needsPath
 * is set, then slides by the velocity or follows the corners and writes the result back. _polygon
 * and _position count only while _located is true, so EnsureLocated has to succeed before Plan or
 * a move. Clearing _located or setting _needsPath is how one method tells a later one to search or
 * plan again.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"

namespace nk {
namespace {
uint64_t g_nextSerial = 1;
constexpr float kLocateRadius = 2.0f;       // how far off the mesh an agent may stand and be put back
constexpr float kDestinationRadius = 4.0f;  // how far off the mesh a destination may be
constexpr int kMaxCorners = 256;
constexpr float kArrived = 1e-3f;
constexpr float kSameDestination = 1e-3f;
}  // namespace

NavMeshAgent::NavMeshAgent() : _serial(g_nextSerial++) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    _located = false;
    NavigationSystem::Current().Add(this);
}

void NavMeshAgent::OnDisable() {
    if (auto* nav = NavigationSystem::FindCurrent()) nav->Remove(this);
    ResetPath();
    _located = false;
    _velocity = {};
    _requestedVelocity.reset();
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _needsPath = false;
    _status = NavMeshPathStatus::Invalid;
    _corridor.clear();
    _corners.clear();
    _after.clear();
    _next = 0;
    _remaining = 0;
}

bool NavMeshAgent::HasArrived() const {
    // While a path is pending, _remaining still belongs to the previous one and says nothing about
    // the new destination.
    if (!_hasDestination || _needsPath || _status == NavMeshPathStatus::Invalid) return false;
    return _remaining <= std::max(_stoppingDistance, kArrived);
}

std::vector<Vector2> NavMeshAgent::PathCorners() const {
    std::vector<Vector2> out;
    if (!_hasDestination || _status == NavMeshPathStatus::Invalid) return out;
    out.push_back(_position);
    for (size_t i = _next; i < _corners.size(); ++i) out.push_back(_corners[i]);
    return out;
}

// Polygon references belong to one build of the mesh, so a rebuild of the same surface makes
// _polygon stale just as a change of surface does.
bool NavMeshAgent::OnMeshOf(const NavMeshSurface* surface) const {
    return _meshSurface == surface && _meshVersion == surface->Rebuilds();
}

bool NavMeshAgent::EnsureLocated(NavMeshSurface* surface) {
    const NavMeshData* data = surface ? surface->Data() : nullptr;
    if (!data) {
        _located = false;
        return false;
    }
    Vector2 here = transform().Position().XY();
    // Compared with the position WritePosition read back, not with _position, so rounding inside
    // the transform does not count as a move. The squared limit 1e-10 stands for 0.00001 units.
    bool moved = _located && (here - _written).SqrLength() > 1e-10f;
    if (_located && !moved && OnMeshOf(surface)) return true;
    // Standing in a closed door or area: out of it on its own side of the walls, however far.
    auto found = data->FindWayOut(here, kLocateRadius);
    // FindWayOut gives nothing when the nearest polygon is open or none lies within the radius;
    // the plain search then looks for open ground.
    if (!found) found = data->FindNearest(here, kLocateRadius);
    _meshSurface = surface;
    _meshVersion = surface->Rebuilds();
    if (!found) {
        _located = false;
        return false;
    }
    _located = true;
    _polygon = found->polygon;
    _position = found->position;
    WritePosition();
    if (_hasDestination) _needsPath = true;
    return true;
}

void NavMeshAgent::WritePosition() {
    Vector3 p = transform().Position();
    transform().SetPosition(Vector3{_position, p.z});
    _written = transform().Position().XY();
}

bool NavMeshAgent::SetDestination(Vector2 destination) {
    if (!IsActiveAndEnabled()) return false;
    // Worked out before the fields are overwritten. EnsureLocated may still set _needsPath, so
    // that flag is checked once more before planning is skipped.
    bool same = _hasDestination && !_needsPath && _status != NavMeshPathStatus::Invalid &&
                (destination - _destination).SqrLength() < kSameDestination * kSameDestination;
    _hasDestination = true;
    _destination = destination;
    NavMeshSurface* surface = NavigationSystem::Current().ActiveSurface();
    if (!EnsureLocated(surface)) {
        _needsPath = true;
        _status = NavMeshPathStatus::Invalid;
        // Without a mesh the request stays pending and counts as accepted; with one, an agent too
        // far from it gets false.
        return surface == nullptr || !surface->HasMesh();
    }
    if (same && !_needsPath) return true;
    Plan(surface);
    return _status != NavMeshPathStatus::Invalid;
}

void NavMeshAgent::Plan(NavMeshSurface* surface) {
    _needsPath = false;
    _corners.clear();
    _after.clear();
    _next = 0;
    const NavMeshData* data = surface->Data();
    std::vector<uint64_t>& corridor = _corridor;
    auto result = data->FindPath({_polygon, _position}, _destination, kDestinationRadius, corridor, _end);
    if (result == NavMeshData::PathResult::Failed) {
        _status = NavMeshPathStatus::Invalid;
        _remaining = 0;
        return;
    }
    _status = result == NavMeshData::PathResult::Complete ? NavMeshPathStatus::Complete
                                                          : NavMeshPathStatus::Partial;
    std::vector<Vector2>& corners = _planned;
    data->StraightPath(_position, _end, corridor, corners, kMaxCorners);
    // The straight path begins at the agent's own position, so leading points within 0.00001 units
    // of it are dropped.
    for (Vector2 c : corners)
        if (_corners.empty() ? (c - _position).SqrLength() > 1e-10f : true) _corners.push_back(c);
    // With no corner left the agent heads for the end itself. One entry also keeps the size minus
    // 1 below from wrapping round.
    if (_corners.empty()) _corners.push_back(_end);
    // Filled from the back: legs of 3 and 4 between three corners give 7, 4, 0, so UpdateRemaining
    // adds only the distance to the next corner.
    _after.assign(_corners.size(), 0);
    for (size_t i = _corners.size() - 1; i-- > 0;)
        _after[i] = _after[i + 1] + Vector2::Distance(_corners[i], _corners[i + 1]);
    UpdateRemaining();
}

void NavMeshAgent::UpdateRemaining() {
    if (!_hasDestination || _status == NavMeshPathStatus::Invalid || _next >= _corners.size()) {
        _remaining = 0;
        return;
    }
    _remaining = Vector2::Distance(_position, _corners[_next]) + _after[_next];
}

// Clears _located so that EnsureLocated searches from the new place whatever the distance moved.
// If no mesh is near, the object stays where it was put, the result is false and a destination
// waits for a later step.
bool NavMeshAgent::Warp(Vector2 position) {
    Vector3 p = transform().Position();
    transform().SetPosition(Vector3{position, p.z});
    _located = false;
    if (_hasDestination) _needsPath = true;
    auto* nav = NavigationSystem::FindCurrent();
    NavMeshSurface* surface = nav ? nav->ActiveSurface() : nullptr;
    bool ok = EnsureLocated(surface);
    if (ok && _hasDestination && _needsPath) Plan(surface);
    return ok;
}

void NavMeshAgent::SetVelocity(Vector2 velocity) {
    _requestedVelocity = velocity;
    Engine* engine = Engine::CurrentOrNull();
    _requestFrame = engine ? engine->FrameCount() : 0;
    _requestInStep = !engine || engine->InFixedStep();
}

// A request made in a fixed step is handed out once. One made in frame 10 is handed out to the
// steps of frames 10 and 11 and dropped at the first call in frame 12.
std::optional<Vector2> NavMeshAgent::TakeRequestedVelocity() {
    if (!_requestedVelocity) return std::nullopt;
    Engine* engine = Engine::CurrentOrNull();
    if (_requestInStep || !engine) return std::exchange(_requestedVelocity, std::nullopt);
    // From frame code: every step up to the end of the next frame.
    if (engine->FrameCount() <= _requestFrame + 1) return _requestedVelocity;
    _requestedVelocity.reset();
    return std::nullopt;
}

void NavMeshAgent::AreasSwitched(NavMeshSurface* surface, const std::vector<uint64_t>& closedPolygons,
                                 bool opened) {
    // Not on this mesh yet: it finds itself on it at its next step.
    if (!_located || !OnMeshOf(surface)) return;
    auto closed = [&](uint64_t polygon) {
        return std::find(closedPolygons.begin(), closedPolygons.end(), polygon) != closedPolygons.end();
    };
    bool plan = false;
    if (closed(_polygon)) {
        _located = false;  // in the closed part: out to the nearest open point
        plan = true;
    } else if (_hasDestination && std::any_of(_corridor.begin(), _corridor.end(), closed)) {
        plan = true;
    }
    // Something opened: a path held back may go on now, also one that ends short of a destination
    // that stood in a closed part.
    bool endsShort = (_end - _destination).SqrLength() > kSameDestination * kSameDestination;
    // FindPath moves a destination to the nearest open polygon and may call that path Complete, so
    // the status alone does not show that it ends short.
    if (opened && _hasDestination && (_status != NavMeshPathStatus::Complete || endsShort)) plan = true;
    if (!plan || !EnsureLocated(surface)) return;
    if (_hasDestination) Plan(surface);
}

void NavMeshAgent::Step(float dt, NavMeshSurface* surface) {
    // Taken before the mesh check, so a request meant for this step is not left over when the
    // agent is off the mesh.
    auto requested = TakeRequestedVelocity();
    if (!EnsureLocated(surface)) {
        if (dt > 0) _velocity = {};
        return;
    }
    if (_hasDestination && _needsPath) Plan(surface);
    Vector2 before = _position;
    if (requested && dt > 0) {
        Vector2 v = *requested;
        float length = v.Length();
        // Only the length is capped: (6, 8) at speed 3.5 becomes (2.1, 2.8).
        if (length > _speed) v = v * (_speed / length);
        auto moved = surface->Data()->MoveAlongSurface({_polygon, _position}, _position + v * dt, _visited);
        _polygon = moved.polygon;
        _position = moved.position;
        if (_hasDestination) _needsPath = true;
    } else if (_hasDestination && _status != NavMeshPathStatus::Invalid && dt > 0 && _speed > 0) {
        FollowPath(dt, surface);
    }
    if (dt > 0) {
        _velocity = (_position - before) / dt;
        if (_position != before) WritePosition();
    }
    UpdateRemaining();
}

// Spends the step's distance corner by corner. At speed 3.5 and 0.02 s the budget is 0.07; a
// corner 0.02 away uses part of it and 0.05 goes into the next leg, so no ground is lost at
// corners.
void NavMeshAgent::FollowPath(float dt, NavMeshSurface* surface) {
    const NavMeshData* data = surface->Data();
    float budget = _speed * dt;
    std::vector<uint64_t>& visited = _visited;
    while (budget > 1e-6f && _next < _corners.size()) {
        bool last = _next + 1 == _corners.size();
        Vector2 corner = _corners[_next];
        float distance = Vector2::Distance(_position, corner);
        // The stopping distance shortens the last leg only; corners on the way are walked right up
        // to.
        float allowed = last ? std::max(0.0f, distance - _stoppingDistance) : distance;
        if (allowed <= 1e-5f) {
            if (last) break;
            ++_next;
            continue;
        }
        float step = std::min(budget, allowed);
        bool toCorner = step >= allowed && (!last || _stoppingDistance <= 0);
        Vector2 target = toCorner ? corner : _position + (corner - _position) * (step / distance);
        auto moved = data->MoveAlongSurface({_polygon, _position}, target, visited);
        bool blocked = Vector2::Distance(moved.position, target) > 0.05f;
        _polygon = moved.polygon;
        _position = moved.position;
        if (blocked) {
            // The mesh no longer matches the plan: plan again next frame from here.
            _needsPath = true;
            break;
        }
        budget -= step;
        if (step >= allowed && !last) ++_next;
    }
}

}  // namespace nk
