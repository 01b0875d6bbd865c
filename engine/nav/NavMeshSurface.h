#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/world/Rect2D.h"

namespace nk {

class NavMeshBuildOperation;
class NavMeshData;

// The scene's navigation surface: a walkable floor less its walls and the enabled obstacles,
// built with Recast into a Detour mesh that the agents walk on. Floor, walls and obstacle areas
// are given in the surface's space: its world position is added (it is not turned or scaled).
//
// BuildNavMesh builds at once. UpdateNavMesh asks for an update that the navigation system
// completes before the agents' next fixed step, or at the end of the frame if that comes first
// (destroyed obstacles count as gone from the frame they are destroyed in); the agents keep the
// old mesh until then. Several requests before it share one update.
//
// Doors and obstacle areas are built into the mesh as polygons of their own, to be switched:
// a door is closed while its obstacle is enabled, an obstacle area while an enabled plain
// obstacle stands within it (its footprint inside the area's rectangle; the whole rectangle
// then blocks, grown by the agents' radius with square corners). When only doors opened or
// closed and obstacles came, went or moved within obstacle areas, the update switches their
// polygons and nothing is rebuilt. Anything else (floor, walls, areas, settings, a plain
// obstacle elsewhere, a door moved, added or removed) rebuilds the mesh.
class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    void SetFloor(std::vector<Rect2D> floor) { _floor = std::move(floor); }
    void AddFloor(Rect2D rect) { _floor.push_back(rect); }
    const std::vector<Rect2D>& Floor() const { return _floor; }
    void SetWalls(std::vector<Rect2D> walls) { _walls = std::move(walls); }
    void AddWall(Rect2D rect) { _walls.push_back(rect); }
    const std::vector<Rect2D>& Walls() const { return _walls; }
    // Places where obstacles may stand (a building's tile), each its own part of the mesh.
    void SetObstacleAreas(std::vector<Rect2D> areas) { _obstacleAreas = std::move(areas); }
    void AddObstacleArea(Rect2D area) { _obstacleAreas.push_back(area); }
    const std::vector<Rect2D>& ObstacleAreas() const { return _obstacleAreas; }

    // How far the mesh keeps from walls and obstacles (the agents' radius).
    float AgentRadius() const { return _agentRadius; }
    void SetAgentRadius(float radius) { _agentRadius = radius; }
    float CellSize() const { return _cellSize; }
    void SetCellSize(float size) { _cellSize = size; }

    // Always a full build. False, with the reason logged, when it fails; the previous mesh then
    // stays.
    bool BuildNavMesh();
    std::shared_ptr<NavMeshBuildOperation> UpdateNavMesh();

    bool HasMesh() const { return _data != nullptr; }
    const NavMeshData* Data() const { return _data.get(); }
    // Counts the changes of the mesh: builds that replaced it and switches of doors and areas.
    int Version() const { return _version; }
    // Counts the builds that replaced the mesh.
    int Rebuilds() const { return _rebuilds; }

    // The nearest point of the mesh within maxDistance.
    std::optional<Vector2> SamplePosition(Vector2 point, float maxDistance) const;
    // The path an agent at from would take to to.
    NavMeshPath CalculatePath(Vector2 from, Vector2 to) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    bool RunPendingBuild();
    // Which doors and obstacle areas are closed, by their index in the build input.
    struct Closed {
        std::vector<bool> doors, areas;
    };
    // What the mesh is built from now, and which of its parts are closed.
    NavMeshBuildInput CollectInput(Closed& closed) const;
    bool Build(NavMeshBuildInput input, const Closed& closed);
    void Switch(const Closed& closed);

    std::vector<Rect2D> _floor, _walls, _obstacleAreas;
    float _agentRadius = 0.3f;
    float _cellSize = 0.15f;
    std::unique_ptr<NavMeshData> _data;
    NavMeshBuildInput _built;  // what _data was built from
    int _version = 0;
    int _rebuilds = 0;
    std::vector<std::shared_ptr<NavMeshBuildOperation>> _pending;
};

}  // namespace nk
