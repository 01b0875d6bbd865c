/*
 * Turns the surface's rectangles and the registered obstacles into a navigation mesh and answers
 * point and path queries on it. UpdateNavMesh only queues an operation; RunPendingBuild later
 * collects the input once for the whole queue, then either switches polygons or builds anew, and
 * finishes the operations. The choice rests on keeping two things apart: the input, which shapes
 * the mesh, and Closed, which says which doors and areas are shut. _data and _built belong
 * together, since door and area indexes are valid only for the input the mesh was built from.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

namespace nk {
namespace {
constexpr int kMaxCorners = 256;
// How far an obstacle's footprint may stick out of an obstacle area and still stand in it.
constexpr float kStandSlack = 1e-3f;

std::vector<Vector2> Corners(const Rect2D& r) {
    return {r.Min(), {r.Max().x, r.y}, r.Max(), {r.x, r.Max().y}};
}
}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::OnEnable() {
    NavigationSystem::Current().Add(this);
}

// Operations still queued are finished as failed, so nobody waits for a build that this surface
// will not run. The mesh in _data is kept.
void NavMeshSurface::OnDisable() {
    if (auto* nav = NavigationSystem::FindCurrent()) nav->Remove(this);
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& op : pending) op->Finish(false);
}

// Only the surface's position is applied to its rectangles, not its rotation or scale. What is
// shut goes into closed and not into the returned input, so a door that merely opens or closes
// leaves the input equal to the last one.
NavMeshBuildInput NavMeshSurface::CollectInput(Closed& closed) const {
    NavMeshBuildInput input;
    closed.doors.clear();
    closed.areas.assign(_obstacleAreas.size(), false);
    Vector2 origin = transform().Position().XY();
    auto placed = [&](const Rect2D& r) { return Rect2D{r.x + origin.x, r.y + origin.y, r.width, r.height}; };
    for (const auto& r : _floor) input.floor.push_back(placed(r));
    for (const auto& r : _walls) input.blockedPolygons.push_back(Corners(placed(r)));
    for (const auto& r : _obstacleAreas) input.obstacleAreas.push_back(placed(r));
    const std::vector<Rect2D>& areas = input.obstacleAreas;
    // The area an obstacle's footprint lies in, or none.
    auto standsOn = [&](Vector2 lo, Vector2 hi) -> std::optional<size_t> {
        // The first area that holds the whole footprint wins. With an area from 0 to 2 along x, a
        // footprint reaching 2.0005 still stands in it, one reaching 2.002 does not and is cut out
        // of the mesh instead.
        for (size_t k = 0; k < areas.size(); ++k) {
            const Rect2D& a = areas[k];
            if (lo.x >= a.x - kStandSlack && lo.y >= a.y - kStandSlack && hi.x <= a.Max().x + kStandSlack &&
                hi.y <= a.Max().y + kStandSlack)
                return k;
        }
        return std::nullopt;
    };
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
            // Both lists grow together, open doors included, so that an index means the same door
            // in each.
            input.doors.push_back(std::move(door));
            closed.doors.push_back(obstacle->IsCarving());
        } else if (!obstacle->IsCarving()) {
            continue;
        } else if (box) {
            std::vector<Vector2> polygon = obstacle->WorldPolygon();
            // The test uses the box's upright bounds, so a turned box needs more room than its own
            // outline to count as standing in an area.
            Vector2 lo = polygon.front(), hi = polygon.front();
            for (Vector2 p : polygon) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            if (auto area = standsOn(lo, hi)) {
                closed.areas[*area] = true;
            } else {
                input.blockedPolygons.push_back(std::move(polygon));
            }
        } else {
            NavMeshBuildInput::Circle circle{obstacle->WorldCenter(), obstacle->WorldRadius()};
            Vector2 reach{circle.radius, circle.radius};
            if (auto area = standsOn(circle.center - reach, circle.center + reach)) {
                closed.areas[*area] = true;
            } else {
                input.blockedCircles.push_back(circle);
            }
        }
    }
    input.agentRadius = _agentRadius;
    input.cellSize = _cellSize;
    return input;
}

bool NavMeshSurface::BuildNavMesh() {
    Closed closed;
    return Build(CollectInput(closed), closed);
}

// On failure the previous mesh, its input and the version stay as they were, and queries go on
// using the old mesh.
bool NavMeshSurface::Build(NavMeshBuildInput input, const Closed& closed) {
    std::string error;
    auto data = NavMeshData::Build(input, error);
    if (!data) {
        Log::Error(Str("navigation mesh of ", gameObject().Path(), " not built: ", error));
        return false;
    }
    // A new mesh starts with everything open, so the shut doors and areas are applied before it
    // replaces the old one.
    for (size_t door = 0; door < closed.doors.size(); ++door)
        if (closed.doors[door]) data->SetDoorClosed(door, true);
    for (size_t area = 0; area < closed.areas.size(); ++area)
        if (closed.areas[area]) data->SetObstacleAreaClosed(area, true);
    _data = std::move(data);
    _built = std::move(input);
    ++_rebuilds;
    ++_version;
    return true;
}

// Needs a mesh built from an input equal to the current one, or the indexes would name other
// doors. The version rises and the navigation system is told only if at least one state really
// changed.
void NavMeshSurface::Switch(const Closed& closed) {
    std::vector<uint64_t> closedPolygons;
    bool opened = false, changed = false;
    auto note = [&](bool switched, bool nowClosed) {
        changed = changed || switched;
        opened = opened || (switched && !nowClosed);
    };
    for (size_t door = 0; door < closed.doors.size(); ++door)
        note(_data->SetDoorClosed(door, closed.doors[door], &closedPolygons), closed.doors[door]);
    for (size_t area = 0; area < closed.areas.size(); ++area)
        note(_data->SetObstacleAreaClosed(area, closed.areas[area], &closedPolygons), closed.areas[area]);
    if (!changed) return;
    ++_version;
    if (auto* nav = NavigationSystem::FindCurrent()) nav->AreasSwitched(this, closedPolygons, opened);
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

// The queue is emptied before any operation finishes, so a request made from a Finish goes into
// the next run and does not disturb this loop.
bool NavMeshSurface::RunPendingBuild() {
    if (_pending.empty()) return false;
    auto pending = std::move(_pending);
    _pending.clear();
    Closed closed;
    NavMeshBuildInput input = CollectInput(closed);
    bool ok = true;
    // Shutting a door changes only closed, so this switches; moving that door changes its polygon
    // in the input, so this builds.
    if (_data && input == _built) {
        Switch(closed);
    } else {
        ok = Build(std::move(input), closed);
    }
    for (auto& op : pending) op->Finish(ok);
    return true;
}

std::optional<Vector2> NavMeshSurface::SamplePosition(Vector2 point, float maxDistance) const {
    if (!_data) return std::nullopt;
    auto found = _data->FindNearest(point, maxDistance);
    // The search reaches maxDistance along each axis, so a find can lie farther off: with
    // maxDistance 1, a point 1 away in both x and y is about 1.41 away and is refused.
    if (!found || Vector2::Distance(found->position, point) > maxDistance) return std::nullopt;
    return found->position;
}

// The start may lie up to 2 units off the mesh along each axis, and the target is searched with 4.
// Each early return leaves the status Invalid and the corners empty.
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
