#pragma once
#include <string>

namespace nk {

// Keys, ids and addresses from assets/data/settings.json. An environment variable named after
// the key overrides the file: "timeEndpointHost" is read from $NK_TIME_ENDPOINT_HOST first. An
// empty variable counts as unset.
class Settings {
public:
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    // A variable that is not a decimal number is named in a warning (once) and the file's value
    // is kept.
    static double GetNumber(const std::string& key, double fallback);
    static std::string EnvironmentName(const std::string& key);
    // Reads the file again on the next access (tests that change the assets folder).
    static void Reload();
};

}  // namespace nk
