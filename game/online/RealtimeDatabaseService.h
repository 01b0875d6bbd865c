#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Owner.h"

namespace nk {

class CloudDatabase;

// One child node as read: its raw JSON and its key (for the leaderboard, the user id).
struct RawJsonWithUid {
    std::string Data;
    std::string Uid;
};

// A thin wrapper over the cloud realtime database: nodes addressed by their path from the root.
class RealtimeDatabaseService {
public:
    // A node: the root, then each name as a child.
    struct Reference {
        std::vector<std::string> Path;
        Reference Child(const std::string& name) const;
    };
    using QueryDone = std::function<void(std::optional<std::vector<RawJsonWithUid>> rows, const std::string& error)>;
    using WriteDone = std::function<void(bool ok, const std::string& error)>;

    explicit RealtimeDatabaseService(CloudDatabase& database);

    Reference GetReferenceByPath(const std::vector<std::string>& path) const;
    Reference Root() const { return {}; }
    // Replaces the node with the raw JSON; nobody waits for the outcome.
    void SetRawJsonValueAsync(const std::string& value, const std::vector<std::string>& path);
    // The same, telling `done` (on the main thread, while `owner` lives) how it went.
    void SetRawJsonValueAsync(const std::string& value, const std::vector<std::string>& path, Owner owner,
                              WriteDone done);
    // The last `limitToLast` children by their child `childName`, highest first; nullopt rows with
    // the error when the query failed. `done` runs on the main thread while `owner` lives.
    void OrderByChildToLastRawJson(const std::string& childName, int limitToLast,
                                   const std::vector<std::string>& path, Owner owner, QueryDone done);
    void GetDataJson(const std::vector<std::string>& path, Owner owner,
                     std::function<void(std::optional<std::string> rawJson)> done);

private:
    CloudDatabase& _database;
};

}  // namespace nk
