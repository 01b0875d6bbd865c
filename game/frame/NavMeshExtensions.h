#pragma once
#include "engine/nav/NavMeshRebuild.h"

namespace nk {

// The navigation rebuild that doors ask for, and its notification to the characters.
class NavMeshExtensions {
public:
    // Rebuilds the scene's navigation surface; 0.3 s of game time after it is done, UpdatedMesh is raised.
    static void NavMeshUpdate() { NavMeshRebuild::NavMeshUpdate(); }
    static inline Event<>& UpdatedMesh = NavMeshRebuild::UpdatedMesh;
};

}  // namespace nk
