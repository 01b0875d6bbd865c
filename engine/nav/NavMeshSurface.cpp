#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

namespace nk {
namespace {
constexpr int kMaxCorners = 256;

std::vector<Vector2> Corners(const Rect2D& r) {
    return {r.Min(), {r.Max().x, r.y}, r.Max(), {r.x, r.Max().y}};
}
}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::OnEnable() {
    NavigationSystem::Current().Add(this);
}

void NavMeshSurface::OnDisable() {
    if (auto* nav = NavigationSystem::FindCurrent()) nav->Remove(this);
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& op : pending) op->Finish(false);
}

NavMeshBuildInput NavMeshSurface::CollectInput(std::vector<bool>& closed) const {
    NavMeshBuildInput input;
    closed.clear();
    Vector2 origin = transform().Position().XY();
    for (const auto& r : _floor) input.floor.push_back({r.x + origin.x, r.y + origin.y, r.width, r.height});
    for (const auto& r : _walls)
        input.blockedPolygons.push_back(Corners({r.x + origin.x, r.y + origin.y, r.width, r.height}));
    const std::vector<NavMeshObstacle*> none;
    auto* nav = NavigationSystem::FindCurrent();
    for (auto* obstacle : nav ? nav->Obstacles() : none) {
        if (obstacle->gameObject().IsDestroyPending()) continue;
        bool box = obstacle->GetShape() == NavMeshObstacle::Shape::Box;
        if (obstacle->IsDoor()) {
            NavMeshBuildInput::Door door;
            if (box) {
                door.polygon = obstacle->WorldPolygon();
            } else {
                door.circle = {obstacle->WorldCenter(), obstacle->WorldRadius()};
            }
            input.doors.push_back(std::move(door));
            closed.push_back(obstacle->IsCarving());
        } else if (!obstacle->IsCarving()) {
            continue;
        } else if (box) {
            input.blockedPolygons.push_back(obstacle->WorldPolygon());
        } else {
            input.blockedCircles.push_back({obstacle->WorldCenter(), obstacle->WorldRadius()});
        }
    }
    input.agentRadius = _agentRadius;
    input.cellSize = _cellSize;
    return input;
}

bool NavMeshSurface::BuildNavMesh() {
    std::vector<bool> closed;
    return Build(CollectInput(closed), closed);
}

bool NavMeshSurface::Build(NavMeshBuildInput input, const std::vector<bool>& closed) {
    std::string error;
    auto data = NavMeshData::Build(input, error);
    if (!data) {
        Log::Error(Str("navigation mesh of ", gameObject().Path(), " not built: ", error));
        return false;
    }
    for (size_t door = 0; door < closed.size(); ++door)
        if (closed[door]) data->SetDoorClosed(door, true);
    _data = std::move(data);
    _built = std::move(input);
    ++_rebuilds;
    ++_version;
    return true;
}

void NavMeshSurface::SwitchDoors(const std::vector<bool>& closed) {
    std::vector<uint64_t> closedPolygons;
    bool opened = false, changed = false;
    for (size_t door = 0; door < closed.size(); ++door) {
        if (!_data->SetDoorClosed(door, closed[door], &closedPolygons)) continue;
        changed = true;
        opened = opened || !closed[door];
    }
    if (!changed) return;
    ++_version;
    if (auto* nav = NavigationSystem::FindCurrent()) nav->DoorsSwitched(this, closedPolygons, opened);
}

std::shared_ptr<NavMeshBuildOperation> NavMeshSurface::UpdateNavMesh() {
    auto op = std::make_shared<NavMeshBuildOperation>();
    if (!IsActiveAndEnabled()) {
        Log::Warning(Str("navigation surface ", gameObject().Path(), " is not enabled; no rebuild"));
        op->Finish(false);
        return op;
    }
    _pending.push_back(op);
    return op;
}

bool NavMeshSurface::RunPendingBuild() {
    if (_pending.empty()) return false;
    auto pending = std::move(_pending);
    _pending.clear();
    std::vector<bool> closed;
    NavMeshBuildInput input = CollectInput(closed);
    bool ok = true;
    if (_data && input == _built) {
        SwitchDoors(closed);
    } else {
        ok = Build(std::move(input), closed);
    }
    for (auto& op : pending) op->Finish(ok);
    return true;
}

std::optional<Vector2> NavMeshSurface::SamplePosition(Vector2 point, float maxDistance) const {
    if (!_data) return std::nullopt;
    auto found = _data->FindNearest(point, maxDistance);
    if (!found || Vector2::Distance(found->position, point) > maxDistance) return std::nullopt;
    return found->position;
}

NavMeshPath NavMeshSurface::CalculatePath(Vector2 from, Vector2 to) const {
    NavMeshPath path;
    if (!_data) return path;
    auto start = _data->FindNearest(from, 2);
    if (!start) return path;
    std::vector<uint64_t> corridor;
    Vector2 end;
    auto result = _data->FindPath(*start, to, 4, corridor, end);
    if (result == NavMeshData::PathResult::Failed) return path;
    _data->StraightPath(start->position, end, corridor, path.corners, kMaxCorners);
    path.status = result == NavMeshData::PathResult::Complete ? NavMeshPathStatus::Complete
                                                              : NavMeshPathStatus::Partial;
    return path;
}

}  // namespace nk
