/*
 * Passes a request for a mesh update to the active surface and hands the resulting operation to
 * the navigation system, which notifies when it is done.
 */
#include "engine/nav/NavMeshRebuild.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"

namespace nk {

void NavMeshRebuild::NavMeshUpdate() {
    NavigationSystem& nav = NavigationSystem::Current();
    NavMeshSurface* surface = nav.ActiveSurface();
    if (!surface) {
        Log::Warning("navigation rebuild asked for, but the scene has no navigation surface");
        return;
    }
    nav.NotifyWhenDone(*surface->UpdateNavMesh());
}

}  // namespace nk
