#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace nk {

// A built navigation mesh and its query, on Recast/Detour (the game's x, y are Recast's x, z).
// The Recast and Detour headers stay in the source file.
class NavMeshData {
public:
    // A place on the mesh: the polygon and the point.
    struct Location {
        uint64_t polygon = 0;
        Vector2 position;
    };
    enum class PathResult { Complete, Partial, Failed };

    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Null with the reason in error when nothing walkable is left or Recast fails. The doors and
    // obstacle areas are open in the new mesh.
    static std::unique_ptr<NavMeshData> Build(const NavMeshBuildInput& input, std::string& error);

    // The input's doors, by their index there. Closing one takes its polygons out of every query
    // (nearest point, path, movement) by their flags: the mesh itself is not touched.
    size_t DoorCount() const;
    bool IsDoorClosed(size_t door) const;
    const std::vector<uint64_t>& DoorPolygons(size_t door) const;
    // False when the door was already so; the polygons it closes are added to closedPolygons.
    bool SetDoorClosed(size_t door, bool closed, std::vector<uint64_t>* closedPolygons = nullptr);
    // The input's obstacle areas, by their index there: switched as doors are. Where the grown
    // shapes of doors and areas overlap, the polygons there are closed while any of them is.
    size_t ObstacleAreaCount() const;
    bool IsObstacleAreaClosed(size_t area) const;
    const std::vector<uint64_t>& ObstacleAreaPolygons(size_t area) const;
    bool SetObstacleAreaClosed(size_t area, bool closed, std::vector<uint64_t>* closedPolygons = nullptr);
    // A polygon of this mesh that the queries may use.
    bool IsOpen(uint64_t polygon) const;

    // The nearest point of the mesh within searchRadius (across, along x and y).
    std::optional<Location> FindNearest(Vector2 point, float searchRadius) const;
    // For a point standing in a closed part (the nearest polygon within searchRadius, open or
    // closed, is closed): the nearest point of the open polygons that border the closed ones
    // joined to it, however far (so never through a wall); when none borders them, the nearest
    // open point. Nullopt otherwise, or when nothing is open.
    std::optional<Location> FindWayOut(Vector2 point, float searchRadius) const;
    // The polygon corridor from start towards target. When the target cannot be reached the
    // corridor ends at the reachable polygon nearest to it, and end is that polygon's nearest
    // point to the target.
    PathResult FindPath(const Location& start, Vector2 target, float searchRadius,
                        std::vector<uint64_t>& corridor, Vector2& end) const;
    // The corners of the string-pulled path along the corridor, from (and including) from.
    void StraightPath(Vector2 from, Vector2 end, const std::vector<uint64_t>& corridor,
                      std::vector<Vector2>& corners, int maxCorners) const;
    // Moves over the surface from start towards target, stopping at (and sliding along) the
    // mesh's edge. visited gets the polygons crossed, the last being the one reached.
    Location MoveAlongSurface(const Location& start, Vector2 target, std::vector<uint64_t>& visited) const;
    // Length of the shortest path between two points, or nullopt when there is none.
    std::optional<float> PathLength(Vector2 from, Vector2 to, float searchRadius,
                                    bool* partial = nullptr) const;

    int PolygonCount() const;
    // Polygons as outlines (for drawing), and the mesh's outer edges: those of open polygons
    // with no open neighbour.
    std::vector<std::vector<Vector2>> Polygons() const;
    std::vector<std::pair<Vector2, Vector2>> BoundaryEdges() const;

private:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace nk
