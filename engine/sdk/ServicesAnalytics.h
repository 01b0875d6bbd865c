#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/sdk/AnalyticsLog.h"

namespace nk {

class Engine;

// A parameter value of the game-services analytics: a 32-bit integer, a boolean or a string.
using ServicesAnalyticsValue = std::variant<int32_t, bool, std::string>;
using ServicesAnalyticsParameters = std::map<std::string, ServicesAnalyticsValue>;

// The game-services SDK, stood in for: its core (initialised asynchronously) and its analytics
// (custom events with a dictionary of parameters, queued until an explicit flush). Nothing leaves
// the machine: a flush appends each queued event as a line {"event": NAME, "parameters": {...}} to
// analytics_services.jsonl in the data folder, and starting data collection writes the line
// {"dataCollection": "started"}. The setting "servicesCoreInit" ($NK_SERVICES_CORE_INIT) chooses
// how the core's start ends: "ok" (the default) or "failed". One per engine:
// engine.Local<ServicesAnalytics>().
class ServicesAnalytics {
public:
    static constexpr const char* FileName = "analytics_services.jsonl";
    // More queued events than this are not kept: the oldest go, as a phone's SDK caps its queue.
    static constexpr size_t kMaxQueued = 1000;

    explicit ServicesAnalytics(Engine& engine);
    ServicesAnalytics(const ServicesAnalytics&) = delete;
    ServicesAnalytics& operator=(const ServicesAnalytics&) = delete;

    // Starts the core; done(ok, error) comes on the main thread in a later frame, dropped with
    // its owner.
    void InitializeCore(Owner owner, std::function<void(bool ok, const std::string& error)> done);
    bool IsCoreInitialized() const { return _coreInitialized; }

    void StartDataCollection();
    bool IsCollecting() const { return _collecting; }

    void CustomData(const std::string& name, const ServicesAnalyticsParameters& parameters = {});
    void Flush();
    size_t Queued() const { return _queue.size(); }

    const AnalyticsLog& File() const { return _log; }

private:
    Engine& _engine;
    AnalyticsLog _log{FileName};
    std::vector<AnalyticsLog::Line> _queue;
    bool _coreInitialized = false;
    bool _collecting = false;
};

}  // namespace nk
