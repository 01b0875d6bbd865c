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
    };

    std::vector<Rect2D> floor;                          // walkable
    std::vector<std::vector<Vector2>> blockedPolygons;  // convex: walls and box obstacles
    std::vector<Circle> blockedCircles;                 // round obstacles
    float agentRadius = 0.3f;                           // the mesh keeps this far from what blocks
    float cellSize = 0.15f;
};

}  // namespace nk
