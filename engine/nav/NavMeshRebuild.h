#pragma once
#include "engine/core/Event.h"

namespace nk {

// The scene's navigation update with its notification: NavMeshUpdate finds the scene's surface
// and asks for its update (NavMeshSurface::UpdateNavMesh: a door switch when only doors opened
// or closed, else a rebuild; done before the next fixed step or at the end of the frame); 0.3 s
// of game time after it is done, UpdatedMesh is raised, once per call. Agents need not wait for
// it (they plan again by themselves); characters that remember a target use it to set it again.
class NavMeshRebuild {
public:
    static constexpr double kNotifyDelaySeconds = 0.3;

    static void NavMeshUpdate();
    static inline Event<> UpdatedMesh;
};

}  // namespace nk
