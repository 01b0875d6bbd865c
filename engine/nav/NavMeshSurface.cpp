#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/world/EngineLocal.h"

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
    if (auto* nav = EngineLocal<NavigationSystem>::FindCurrent()) nav->Remove(this);
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& op : pending) op->Finish(false);
}

bool NavMeshSurface::BuildNavMesh() {
    NavMeshBuildInput input;
    Vector2 origin = transform().Position().XY();
    for (const auto& r : _floor) input.floor.push_back({r.x + origin.x, r.y + origin.y, r.width, r.height});
    for (const auto& r : _walls)
        input.blockedPolygons.push_back(Corners({r.x + origin.x, r.y + origin.y, r.width, r.height}));
    for (auto* obstacle : GameObject::FindObjectsOfType<NavMeshObstacle>()) {
        if (!obstacle->IsCarving()) continue;
        if (obstacle->GetShape() == NavMeshObstacle::Shape::Box) {
            input.blockedPolygons.push_back(obstacle->WorldPolygon());
        } else {
            input.blockedCircles.push_back({obstacle->WorldCenter(), obstacle->WorldRadius()});
        }
    }
    input.agentRadius = _agentRadius;
    input.cellSize = _cellSize;
    std::string error;
    auto data = NavMeshData::Build(input, error);
    if (!data) {
        Log::Error(Str("navigation mesh of ", gameObject().Path(), " not built: ", error));
        return false;
    }
    _data = std::move(data);
    ++_version;
    return true;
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
    bool ok = BuildNavMesh();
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
