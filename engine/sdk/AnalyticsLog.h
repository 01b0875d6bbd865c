#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nk {

// The file an analytics stand-in keeps: one JSON object a line, appended as events are sent, in
// the data folder, so a run's events can be read back after it (tests, a look by hand).
class AnalyticsLog {
public:
    using Line = nlohmann::ordered_json;

    // Past this size the file is moved aside (one older file is kept) and a new one begun.
    static constexpr uintmax_t kMaxBytes = 4u << 20;

    explicit AnalyticsLog(std::string fileName) : _fileName(std::move(fileName)) {}

    std::filesystem::path Path() const;
    // Appends one line. A file that cannot be written is named in a warning once; the game goes on.
    void Append(const Line& line);
    // Every line of the file; a line that does not parse is skipped.
    std::vector<Line> ReadAll() const;

private:
    std::string _fileName;
    bool _warned = false;
};

}  // namespace nk
