/*
 * Records each requested address as one JSON line, creating the folder on demand.
 */
#include "engine/sdk/StorePage.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace nk {

std::filesystem::path StorePage::RecordPath() {
    auto dir = Platform::DataDir() / "outbox";
    // A failure here stays in ec and surfaces as the failed write that OpenUrl logs.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir / "browser.jsonl";
}

void StorePage::OpenUrl(const std::string& url) {
    nlohmann::ordered_json record;
    record["url"] = url;
    const auto path = RecordPath();
    std::ofstream out(path, std::ios::app);
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Log::Error("Browser: cannot write " + path.string());
}

}  // namespace nk
