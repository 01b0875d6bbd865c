#pragma once
#include <filesystem>
#include <string>

namespace nk {

// The share sheet's stand-in: each share is one JSON line in <data folder>/outbox/share.jsonl.
class ShareSheet {
public:
    static void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text);
    static std::filesystem::path OutboxDir();
    static std::filesystem::path RecordPath() { return OutboxDir() / "share.jsonl"; }
};

}  // namespace nk
