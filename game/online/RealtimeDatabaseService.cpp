/*
 * Turns a list of node names into a path from the root and passes reads, writes and ordered
 * queries on to the cloud database. No result is returned directly: each outcome arrives through a
 * callback tied to the caller's owner. Failures reach readers as nullopt, and query results are
 * reversed and copied into plain rows before they are handed over.
 */
#include "game/online/RealtimeDatabaseService.h"

#include "engine/core/Log.h"
#include "engine/sdk/CloudDatabase.h"

namespace nk {

// Works on a copy, so the parent reference stays usable for reaching its other children.
RealtimeDatabaseService::Reference RealtimeDatabaseService::Reference::Child(const std::string& name) const {
    Reference child = *this;
    child.Path.push_back(name);
    return child;
}

RealtimeDatabaseService::RealtimeDatabaseService(CloudDatabase& database) : _database(database) {}

RealtimeDatabaseService::Reference RealtimeDatabaseService::GetReferenceByPath(
    const std::vector<std::string>& path) const {
    // An empty path leaves the reference at the root, so a write with one would replace the root
    // node itself. A path of {"a", "b"} gives the node b under a.
    Reference reference = Root();
    for (const std::string& name : path) reference = reference.Child(name);
    return reference;
}

void RealtimeDatabaseService::SetRawJsonValueAsync(const std::string& value, const std::vector<std::string>& path) {
    _database.SetRawJsonValueAsync(GetReferenceByPath(path).Path, value, Owner::Unowned(), nullptr);
}

void RealtimeDatabaseService::SetRawJsonValueAsync(const std::string& value, const std::vector<std::string>& path,
                                                   Owner owner, WriteDone done) {
    _database.SetRawJsonValueAsync(GetReferenceByPath(path).Path, value, owner, std::move(done));
}

void RealtimeDatabaseService::OrderByChildToLastRawJson(const std::string& childName, int limitToLast,
                                                        const std::vector<std::string>& path, Owner owner,
                                                        QueryDone done) {
    _database.OrderByChildLimitToLastAsync(
        GetReferenceByPath(path).Path, childName, limitToLast, owner,
        [done = std::move(done)](const DatabaseQueryResult& result) {
            // The callback may be empty, and calling an empty std::function would throw.
            if (!done) return;
            if (!result.ok) {
                done(std::nullopt, result.error);
                // Failure gives nullopt and the error text, while a query that finds nothing gives
                // an empty vector, so callers can tell the two apart.
                return;
            }
            // the back end hands them lowest first
            std::vector<RawJsonWithUid> rows;
            // Walking backwards puts the highest first: children ordered 5, 8, 9 become rows 9, 8,
            // 5.
            for (auto it = result.children.rbegin(); it != result.children.rend(); ++it)
                rows.push_back({it->RawJson, it->Key});
            done(std::move(rows), "");
        });
}

void RealtimeDatabaseService::GetDataJson(const std::vector<std::string>& path, Owner owner,
                                          std::function<void(std::optional<std::string>)> done) {
    _database.GetValueAsync(GetReferenceByPath(path).Path, owner,
                            [done = std::move(done)](bool ok, const std::string&, const std::string& raw) {
                                // The error text is dropped here; the caller learns of a failure
                                // only through nullopt.
                                if (done) done(ok ? std::optional<std::string>(raw) : std::nullopt);
                            });
}

}  // namespace nk
