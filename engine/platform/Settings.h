#pragma once
#include <string>

namespace nk {

// Keys, ids and addresses from assets/data/settings.json. An environment variable named after
// the key overrides the file: "timeEndpointHost" is read from $NK_TIME_ENDPOINT_HOST first.
class Settings {
public:
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static double GetNumber(const std::string& key, double fallback);
    static std::string EnvironmentName(const std::string& key);
    // Reads the file again on the next access (tests that change the assets folder).
    static void Reload();
};

}  // namespace nk
