#include "game/online/CloudSdkInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/CloudSdk.h"

namespace nk {

void CloudSdkInitializer::Awake() {
    auto& sdk = Engine::Current().Local<CloudSdk>();
    // The answer may come after the loading scene is gone; it reaches only the engine's own SDK,
    // which drops it if it goes first.
    sdk.CheckAndFixDependenciesAsync(Owner::Unowned(), [&sdk](CloudDependencyStatus status) {
        sdk.CreateApp();
        if (status != CloudDependencyStatus::Available) {
            Log::Error(Str("Cloud SDK: could not resolve all dependencies: ", CloudSdk::Name(status)));
            return;
        }
        if (CloudSdk::App* app = sdk.DefaultInstance()) app->crashReportCollection = true;
    });
}

}  // namespace nk
