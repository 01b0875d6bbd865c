#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Rect2D.h"

namespace nk {

// What a navigation mesh is built from, in world units on the game's (x, y) plane.
struct NavMeshBuildInput {
    struct Circle {
        Vector2 center;
        float radius = 0;
        bool operator==(const Circle&) const = default;
    };
    // An area that stays in the mesh as polygons of its own, to be closed and opened without a
    // rebuild: a convex polygon, or a circle when the polygon is empty.
    struct Door {
        std::vector<Vector2> polygon;
        Circle circle;
        bool operator==(const Door&) const = default;
    };

    std::vector<Rect2D> floor;                          // walkable
    std::vector<std::vector<Vector2>> blockedPolygons;  // convex: walls and box obstacles
    std::vector<Circle> blockedCircles;                 // round obstacles
    std::vector<Door> doors;                            // open when built
    // Where obstacles may stand (a building's tile): kept apart in the mesh as doors are, open
    // when built.
    std::vector<Rect2D> obstacleAreas;
    float agentRadius = 0.3f;  // the mesh keeps this far from what blocks
    float cellSize = 0.15f;

    bool operator==(const NavMeshBuildInput&) const = default;
};

}  // namespace nk
