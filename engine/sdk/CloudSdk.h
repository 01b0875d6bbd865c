#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Owner.h"

namespace nk {

class Engine;

// What the cloud SDK's dependency check found: every library it needs is there, or why not.
enum class CloudDependencyStatus { Available, Missing, UpdateRequired, Disabled };

// The cloud SDK's app object; the game keeps one, the default instance.
struct CloudApp {
    bool crashReportCollection = false;
};

// The cloud SDK's core, stood in for: the check of its platform dependencies, its app object and
// the crash-report collection switch of its crash reporter. The check answers on the main thread
// in a later frame with the status the setting "cloudSdkDependencies" ($NK_CLOUD_SDK_DEPENDENCIES:
// available, missing, update-required, disabled) names. Nothing leaves the machine. One per
// engine: engine.Local<CloudSdk>().
class CloudSdk {
public:
    using App = CloudApp;

    explicit CloudSdk(Engine& engine);
    CloudSdk(const CloudSdk&) = delete;
    CloudSdk& operator=(const CloudSdk&) = delete;

    // done(status) runs in a later frame, unless its owner or the SDK is gone by then.
    void CheckAndFixDependenciesAsync(Owner owner, std::function<void(CloudDependencyStatus)> done);
    // Makes the app object on the first call; later calls return the same one.
    App& CreateApp();
    // The app object once it has been made, else null.
    App* DefaultInstance() { return _app ? &*_app : nullptr; }

    // Later checks: the setting unless a test set one (nullopt: the setting again).
    void SetStatus(std::optional<CloudDependencyStatus> status) { _status = status; }
    CloudDependencyStatus Status() const;

    static const char* Name(CloudDependencyStatus status);
    static std::optional<CloudDependencyStatus> Parse(const std::string& text);

private:
    Engine& _engine;
    Lifetime _lifetime;
    std::optional<CloudDependencyStatus> _status;
    std::optional<App> _app;
    mutable bool _warned = false;  // about a setting that names no status, once
};

}  // namespace nk
