#pragma once
#include "engine/rx/Event.h"

namespace nk {

// The scene's navigation rebuild with its notification: NavMeshUpdate finds the scene's surface
// and asks for its rebuild (done at the end of the frame); 0.3 s of game time after the rebuild
// is done, UpdatedMesh is raised, once per call. Agents need not wait for it (they plan again
// on the new mesh by themselves); characters that remember a target use it to set it again.
class NavMeshRebuild {
public:
    static constexpr double kNotifyDelaySeconds = 0.3;

    static void NavMeshUpdate();
    static inline Event<> UpdatedMesh;
};

}  // namespace nk
