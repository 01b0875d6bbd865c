#include "engine/nav/NavMeshRebuild.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"

namespace nk {

void NavMeshRebuild::NavMeshUpdate() {
    NavMeshSurface* surface = NavigationSystem::Current().ActiveSurface();
    if (!surface) {
        Log::Warning("navigation rebuild asked for, but the scene has no navigation surface");
        return;
    }
    auto op = surface->UpdateNavMesh();
    Engine* engine = &Engine::Current();
    auto notify = [engine] {
        int64_t delay = std::llround(kNotifyDelaySeconds * 1e6);
        engine->GameTimers().Schedule(engine->TimeMicros() + delay, [] { UpdatedMesh.Raise(); });
    };
    if (op->IsDone()) {
        notify();
        return;
    }
    // The operation lives in the surface's list until it completes; the handler keeps it no longer.
    op->Completed.Add(notify);
}

}  // namespace nk
