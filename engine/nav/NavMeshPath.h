#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace nk {

enum class NavMeshPathStatus {
    Complete,  // reaches the destination
    Partial,   // ends at the reachable point nearest to the destination
    Invalid,   // no path (off the mesh, or no mesh yet)
};

// A path over the navigation mesh as the corners of its straight segments, start included.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector2> corners;

    float Length() const {
        float length = 0;
        for (size_t i = 1; i < corners.size(); ++i) length += Vector2::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace nk
