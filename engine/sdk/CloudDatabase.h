#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/sdk/CloudStore.h"

namespace nk {

class Engine;

// One child of a queried node: its key and its value as raw JSON.
struct DatabaseChild {
    std::string Key;
    std::string RawJson;
};

struct DatabaseQueryResult {
    bool ok = false;
    std::string error;
    std::vector<DatabaseChild> children;  // in the query's order, lowest first
};

// The cloud back end's realtime JSON database, stood in for by one JSON document kept in
// <data>/cloud/database.json and rewritten safely after each write. A node is addressed by its
// path of child names; the names only ever select members of that document, never files. Writes
// and reads answer on the main thread in a later frame (real time); a write lands when it is
// answered, and is lost when it fails. What the requests do comes from the setting
// "cloudDatabase" ($NK_CLOUD_DATABASE: success, failed, timeout). Completions are dropped when
// their owner or the SDK is gone. Nothing leaves the machine. One per engine:
// engine.Local<CloudDatabase>().
class CloudDatabase {
public:
    static constexpr const char* FileName = "database.json";
    static constexpr size_t kMaxKeyBytes = 768;
    static constexpr size_t kMaxValueBytes = 1 << 20;
    static constexpr const char* NetworkError = "The operation had to be aborted due to a network error.";
    static constexpr const char* TimeoutError = "The operation timed out.";

    explicit CloudDatabase(Engine& engine);
    CloudDatabase(const CloudDatabase&) = delete;
    CloudDatabase& operator=(const CloudDatabase&) = delete;

    using WriteDone = std::function<void(bool ok, const std::string& error)>;
    using ReadDone = std::function<void(bool ok, const std::string& error, const std::string& rawJson)>;
    using QueryDone = std::function<void(const DatabaseQueryResult&)>;

    // Replaces the node with the value (JSON text); "null" removes it.
    void SetRawJsonValueAsync(const std::vector<std::string>& path, const std::string& rawJson, Owner owner,
                              WriteDone done);
    // The node once, "null" when it does not exist.
    void GetValueAsync(const std::vector<std::string>& path, Owner owner, ReadDone done);
    // The node's children ordered by their child `childName` (missing values first, then false,
    // true, numbers, strings, objects; equal values by key), the last `limitToLast` of them.
    void OrderByChildLimitToLastAsync(const std::vector<std::string>& path, const std::string& childName,
                                      int limitToLast, Owner owner, QueryDone done);

    // The node as the database holds it now (nullopt: absent), for tests and tools.
    std::optional<std::string> ReadNow(const std::vector<std::string>& path) const;

    void SetResult(std::optional<CloudSdkResult> result) { _result = result; }
    CloudSdkResult Result() const;
    double AnswerSeconds() const;
    double TimeoutSeconds() const;

    static std::filesystem::path FilePath();
    // Why a path cannot name a node (empty when it can): every name 1 to 768 bytes, none of
    // . # $ [ ] / or control characters.
    static std::string CheckPath(const std::vector<std::string>& path);

private:
    // Runs later on the main thread with the outcome the settings choose (empty error: success).
    void Answer(Owner owner, std::function<void(const std::string& error)> action);

    Engine& _engine;
    Lifetime _lifetime;
    std::optional<CloudSdkResult> _result;
};

}  // namespace nk
