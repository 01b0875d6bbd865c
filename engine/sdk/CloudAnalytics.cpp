/*
 * Turns an event and its typed parameters into one JSON object and appends it to the log.
 */
#include "engine/sdk/CloudAnalytics.h"

namespace nk {

CloudAnalytics::CloudAnalytics(Engine&) {}

void CloudAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void CloudAnalytics::LogEvent(const std::string& name,
                              const std::vector<CloudAnalyticsParameter>& parameters) {
    AnalyticsLog::Line line;
    line["event"] = name;
    auto& fields = line["parameters"] = AnalyticsLog::Line::object();
    // Integers stay JSON numbers and strings stay strings; a repeated name keeps its last value.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& value) { fields[parameter.Name] = value; }, parameter.Value);
    _log.Append(line);
}

}  // namespace nk
