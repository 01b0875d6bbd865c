/*
 * Keeps a log of JSON lines that is opened for each append and parsed again in full when read.
 */
#include "engine/sdk/AnalyticsLog.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace nk {

std::filesystem::path AnalyticsLog::Path() const {
    return Platform::DataDir() / _fileName;
}

void AnalyticsLog::Append(const Line& line) {
    const auto path = Path();
    std::error_code ec;
    // On an error file_size returns the largest value, which would pass the size test, so ec must
    // be checked too; a missing file is the usual case.
    if (std::filesystem::file_size(path, ec) > kMaxBytes && !ec) {
        auto older = path;
        older += ".old";
        std::filesystem::rename(path, older, ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n';
    if (!out && !_warned) {
        _warned = true;
        Log::Warning(Str("Analytics: cannot write ", path.string()));
    }
}

std::vector<AnalyticsLog::Line> AnalyticsLog::ReadAll() const {
    std::vector<Line> lines;
    std::ifstream in(Path(), std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        // Parsing without exceptions marks a bad line as discarded instead of throwing.
        auto line = Line::parse(text, nullptr, false);
        if (!line.is_discarded()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace nk
