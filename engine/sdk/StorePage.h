#pragma once
#include <filesystem>
#include <string>

namespace nk {

// Opening an address in the system browser or store, stood in for: each request is one JSON line
// in <data folder>/outbox/browser.jsonl. Nothing is opened and nothing leaves the machine.
class StorePage {
public:
    static void OpenUrl(const std::string& url);
    static std::filesystem::path RecordPath();
};

}  // namespace nk
