/*
 * Answers a dependency check with a status taken from SetStatus or, failing that, from a setting,
 * and holds the one app object. The check reads the status when it is called and delivers it
 * through NextFrame, so a SetStatus made in between affects only later checks. DefaultInstance
 * gives null until CreateApp has run.
 */
#include "engine/sdk/CloudSdk.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace nk {
namespace {
constexpr const char* kSetting = "cloudSdkDependencies";
// Parse knows only the statuses listed here, so a new one must be added both here and in Name.
constexpr CloudDependencyStatus kAll[] = {CloudDependencyStatus::Available, CloudDependencyStatus::Missing,
                                          CloudDependencyStatus::UpdateRequired, CloudDependencyStatus::Disabled};
}  // namespace

CloudSdk::CloudSdk(Engine& engine) : _engine(engine) {}

const char* CloudSdk::Name(CloudDependencyStatus status) {
    switch (status) {
        case CloudDependencyStatus::Available: return "available";
        case CloudDependencyStatus::Missing: return "missing";
        case CloudDependencyStatus::UpdateRequired: return "update-required";
        case CloudDependencyStatus::Disabled: return "disabled";
    }
    return "unknown";
}

std::optional<CloudDependencyStatus> CloudSdk::Parse(const std::string& text) {
    // Case and whitespace are dropped before matching: " Update-Required " is accepted, while
    // "update required" turns into "updaterequired" and is not.
    std::string word;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    for (CloudDependencyStatus status : kAll)
        if (word == Name(status)) return status;
    return std::nullopt;
}

CloudDependencyStatus CloudSdk::Status() const {
    if (_status) return *_status;
    const std::string text = Settings::GetString(kSetting);
    if (text.empty()) return CloudDependencyStatus::Available;
    if (auto parsed = Parse(text)) return *parsed;
    // Status may be asked for often; the flag keeps a bad setting to one warning per object.
    if (!_warned) {
        _warned = true;
        Log::Warning(Str("Settings: ", Settings::EnvironmentName(kSetting), " \"", text,
                         "\" is not one of available, missing, update-required, disabled; available is used"));
    }
    return CloudDependencyStatus::Available;
}

void CloudSdk::CheckAndFixDependenciesAsync(Owner owner, std::function<void(CloudDependencyStatus)> done) {
    const CloudDependencyStatus status = Status();
    _engine.NextFrame(_lifetime, [owner = std::move(owner), status, done = std::move(done)] {
        if (owner.Alive() && done) done(status);
    });
}

CloudSdk::App& CloudSdk::CreateApp() {
    if (!_app) _app.emplace();
    return *_app;
}

}  // namespace nk
