/*
 * Events gather in a memory queue and reach the log when Flush copies them over in order, while
 * the line for the start of collection is logged at once and so can precede events queued before
 * it. Neither queueing nor flushing checks that the core is initialised or that collection has
 * started.
 */
#include "engine/sdk/ServicesAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"

namespace nk {

ServicesAnalytics::ServicesAnalytics(Engine& engine) : _engine(engine) {}

void ServicesAnalytics::InitializeCore(Owner owner,
                                       std::function<void(bool ok, const std::string& error)> done) {
    // The mode is read at the call, so a setting changed before the next frame does not affect
    // this start.
    const std::string mode = Settings::GetString("servicesCoreInit", "ok");
    _engine.NextFrame(std::move(owner), [this, mode, done = std::move(done)] {
        const bool ok = mode != "failed";
        if (ok) _coreInitialized = true;
        if (done) done(ok, ok ? std::string() : std::string("the game services core could not start"));
    });
}

void ServicesAnalytics::StartDataCollection() {
    if (_collecting) return;
    _collecting = true;
    _log.Append(AnalyticsLog::Line{{"dataCollection", "started"}});
}

void ServicesAnalytics::CustomData(const std::string& name, const ServicesAnalyticsParameters& parameters) {
    AnalyticsLog::Line line;
    line["event"] = name;
    auto& fields = line["parameters"] = AnalyticsLog::Line::object();
    for (const auto& parameter : parameters)
        std::visit([&](const auto& v) { fields[parameter.first] = v; }, parameter.second);
    if (_queue.size() >= kMaxQueued) _queue.erase(_queue.begin());
    _queue.push_back(std::move(line));
}

void ServicesAnalytics::Flush() {
    for (const auto& line : _queue) _log.Append(line);
    _queue.clear();
}

}  // namespace nk
