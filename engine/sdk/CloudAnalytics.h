#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/AnalyticsLog.h"

namespace nk {

class Engine;

// One typed parameter of a cloud analytics event: a 64-bit integer or a string.
struct CloudAnalyticsParameter {
    std::string Name;
    std::variant<int64_t, std::string> Value;
    CloudAnalyticsParameter(std::string name, int64_t value) : Name(std::move(name)), Value(value) {}
    CloudAnalyticsParameter(std::string name, std::string value)
        : Name(std::move(name)), Value(std::move(value)) {}
};

// The cloud SDK's analytics, stood in for: named events with an optional list of typed
// parameters, and the SDK's own names for its standard events and parameters. Nothing leaves the
// machine: each event becomes a line {"event": NAME, "parameters": {NAME: VALUE, ...}} of
// analytics_cloud.jsonl in the data folder. One per engine: engine.Local<CloudAnalytics>().
class CloudAnalytics {
public:
    static constexpr const char* FileName = "analytics_cloud.jsonl";

    // The SDK's published names; callers ask for them and never spell them.
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterSuccess = "success";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterValue = "value";

    explicit CloudAnalytics(Engine& engine);
    CloudAnalytics(const CloudAnalytics&) = delete;
    CloudAnalytics& operator=(const CloudAnalytics&) = delete;

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<CloudAnalyticsParameter>& parameters);

    const AnalyticsLog& File() const { return _log; }

private:
    AnalyticsLog _log{FileName};
};

}  // namespace nk
