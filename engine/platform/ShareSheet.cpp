/*
 * Records a share by appending a JSON line to a file in the outbox, which is created on demand.
 * The shared file is not opened or copied; its path is what gets recorded.
 */
#include "engine/platform/ShareSheet.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace nk {

std::filesystem::path ShareSheet::OutboxDir() {
    auto dir = Platform::DataDir() / "outbox";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void ShareSheet::Share(const std::filesystem::path& file, const std::string& subject,
                       const std::string& text) {
    nlohmann::ordered_json record;
    record["file"] = file.string();
    record["subject"] = subject;
    record["text"] = text;
    std::ofstream out(RecordPath(), std::ios::app);
    // An indent of -1 keeps the record on one line, and the replace handler substitutes invalid
    // UTF-8 instead of throwing.
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Log::Error(Str("Share: cannot write ", RecordPath().string()));
}

}  // namespace nk
