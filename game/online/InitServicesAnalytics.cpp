#include "game/online/InitServicesAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/ServicesAnalytics.h"

namespace nk {

void InitServicesAnalytics::Start() {
    auto& services = Engine::Current().Local<ServicesAnalytics>();
    // The loading scene may be gone before the core answers; the step reaches only the engine's
    // own SDK, so it outlives the scene.
    services.InitializeCore(Owner::Unowned(), [&services](bool ok, const std::string& error) {
        if (!ok) {
            Log::Error(Str("Game services: ", error, "; analytics data collection not started"));
            return;
        }
        services.StartDataCollection();
    });
}

}  // namespace nk
