#include "engine/platform/Settings.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace nk {
namespace {
struct State {
    std::mutex mutex;
    std::optional<nlohmann::json> document;
};
State& GetState() {
    static State state;
    return state;
}

// The file's value for the key, or null. A missing or broken file is logged once and reads empty.
nlohmann::json Lookup(const std::string& key) {
    auto& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.document) {
        auto path = Platform::AssetsDir() / "data" / "settings.json";
        std::ifstream in(path);
        std::stringstream text;
        if (in) text << in.rdbuf();
        auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
        if (!in || parsed.is_discarded() || !parsed.is_object()) {
            Log::Warning(Str("Settings: cannot read ", path.string(), "; built-in fallbacks are used"));
            parsed = nlohmann::json::object();
        }
        state.document = std::move(parsed);
    }
    auto it = state.document->find(key);
    return it == state.document->end() ? nlohmann::json() : *it;
}
}  // namespace

std::string Settings::EnvironmentName(const std::string& key) {
    std::string name = "NK_";
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(key[i]);
        if (std::isupper(ch) && i > 0) name.push_back('_');
        name.push_back(static_cast<char>(std::isalnum(ch) ? std::toupper(ch) : '_'));
    }
    return name;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    if (auto env = Platform::Env(EnvironmentName(key).c_str()); !env.empty()) return env;
    auto value = Lookup(key);
    return value.is_string() ? value.get<std::string>() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
    if (auto env = Platform::Env(EnvironmentName(key).c_str()); !env.empty()) {
        double parsed = 0;
        auto [end, ec] = std::from_chars(env.data(), env.data() + env.size(), parsed);
        if (ec == std::errc() && end == env.data() + env.size()) return parsed;
        Log::Warning(Str("Settings: ", EnvironmentName(key), " is not a number: \"", env, "\""));
    }
    auto value = Lookup(key);
    return value.is_number() ? value.get<double>() : fallback;
}

void Settings::Reload() {
    auto& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.document.reset();
}

}  // namespace nk
