/*
 * Finds settings by key in a JSON file, loaded at first use, and in environment variables named
 * after the key. GetString asks the environment first, while GetNumber reads the file first so
 * that it can keep that value when the variable does not parse. The parsed document and the
 * warnings already given share one mutex, and Reload drops both.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace nk {
namespace {
struct State {
    std::mutex mutex;
    // Empty until the first lookup. A file that cannot be read leaves an empty object here, so the
    // read is not tried again for the next key.
    std::optional<nlohmann::json> document;
    std::set<std::string> warned;  // a bad value is read on every use: it is named once
};
State& GetState() {
    static State state;
    return state;
}

const char* kFileName = "settings.json";

// The file's value for the key, or null. A missing or broken file is logged once and reads empty.
nlohmann::json Lookup(const std::string& key) {
    auto& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.document) {
        auto path = Platform::AssetsDir() / "data" / kFileName;
        std::ifstream in(path);
        std::stringstream text;
        if (in) text << in.rdbuf();
        // The last argument turns exceptions off: bad text, including the empty text of a missing
        // file, gives a discarded value that is tested below.
        auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
        if (!in || parsed.is_discarded() || !parsed.is_object()) {
            Log::Warning(Str("Settings: cannot read ", path.string(), "; built-in fallbacks are used"));
            parsed = nlohmann::json::object();
        }
        state.document = std::move(parsed);
    }
    auto it = state.document->find(key);
    // Returned as a copy, so the caller holds nothing inside the document once the lock is
    // released and Reload may reset it.
    return it == state.document->end() ? nlohmann::json() : *it;
}

void WarnOnce(const std::string& message) {
    auto& state = GetState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // The full message is what is remembered, so a different bad value for the same key warns
        // again. The lock ends before the logging.
        if (!state.warned.insert(message).second) return;
    }
    Log::Warning(message);
}

// A decimal number, whole text, finite: "10", "2.5", "1e3".
std::optional<double> ParseNumber(const std::string& text) {
    double parsed = 0;
    // Parsing stops at the first character that does not fit: "7x" leaves end before the text's
    // end and is refused. "inf" parses but fails the finite test.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}
}  // namespace

std::string Settings::EnvironmentName(const std::string& key) {
    std::string name = "NK_";
    for (size_t i = 0; i < key.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char may hold.
        unsigned char ch = static_cast<unsigned char>(key[i]);
        // Capitals are split one by one: "maxHTTP" becomes NK_MAX_H_T_T_P. A leading capital gets
        // no extra underscore.
        if (std::isupper(ch) && i > 0) name.push_back('_');
        name.push_back(static_cast<char>(std::isalnum(ch) ? std::toupper(ch) : '_'));
    }
    return name;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    if (auto env = Platform::Env(EnvironmentName(key).c_str()); !env.empty()) return env;
    auto value = Lookup(key);
    if (value.is_string()) return value.get<std::string>();
    // A missing key and a JSON null take the fallback silently; a value of another type warns.
    if (!value.is_null())
        WarnOnce(Str("Settings: ", key, " in ", kFileName, " is not a string; \"", fallback, "\" is used"));
    return fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
    auto value = Lookup(key);
    const bool inFile = value.is_number();
    if (!inFile && !value.is_null())
        WarnOnce(Str("Settings: ", key, " in ", kFileName, " is not a number; the built-in value ", fallback,
                     " is used"));
    // With 5 in the file, a variable of "7" gives 7 and one of "7x" keeps this 5.
    const double kept = inFile ? value.get<double>() : fallback;
    const std::string name = EnvironmentName(key);
    if (auto env = Platform::Env(name.c_str()); !env.empty()) {
        if (auto parsed = ParseNumber(env)) return *parsed;
        WarnOnce(Str("Settings: ", name, " is not a number (\"", env, "\"); ",
                     inFile ? Str("the value ", kept, " from ", kFileName) : Str("the built-in value ", kept),
                     " is kept"));
    }
    return kept;
}

void Settings::Reload() {
    auto& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.document.reset();
    state.warned.clear();
}

}  // namespace nk
