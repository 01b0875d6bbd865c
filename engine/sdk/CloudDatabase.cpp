/*
 * Serves reads, writes and ordered queries on one JSON document that is loaded from disk afresh
 * for each request, so no copy is held between calls. The asynchronous requests check their
 * arguments at once, then hand a closure to Answer, which runs it from a real-time timer with the
 * outcome chosen when the request was made. The closure loads the document, walks it by path and,
 * for a write, saves the whole of it before it reports. As loading waits for the answer, a read
 * sees the writes answered before it, not those merely requested.
 */
#include "engine/sdk/CloudDatabase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace nk {
namespace {
using json = nlohmann::ordered_json;

// The whole database; an unreadable file is moved aside once, so it is never overwritten unread.
json LoadDocument() {
    const auto file = CloudDatabase::FilePath();
    std::string error;
    auto bytes = CloudStore::Read(file, error);
    // No file yet is the normal first run: an empty document, with nothing logged or moved.
    if (!bytes) return json::object();
    if (error.empty()) {
        // With exceptions off, bad text parses to a discarded value, which is no object and so
        // takes the same path as a valid document such as [1].
        json doc = json::parse(*bytes, nullptr, false);
        if (doc.is_object()) return doc;
        error = "is not a JSON object";
    }
    auto bad = file;
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(file, bad, ec);
    Log::Error(Str("Cloud database: ", file.string(), " ", error, "; ",
                   ec ? "it could not be moved aside" : "moved to " + bad.filename().string(),
                   ", starting empty"));
    return json::object();
}

// The result points into doc, so doc must outlive it. An empty path gives the root; a name looked
// up below a scalar or an array gives null, as an absent member does.
const json* Find(const json& doc, const std::vector<std::string>& path) {
    const json* node = &doc;
    for (const std::string& name : path) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(name);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

// Removes empty objects left on the way down, as the back end keeps no empty nodes.
void Prune(json& node) {
    // Arrays are left as they are, with any nulls inside them.
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end();) {
        // Children go first so that a parent they leave empty is caught by the test below:
        // {"a":{"b":null}} loses b, then a. The root itself stays, as an empty object.
        Prune(*it);
        if (it->is_null() || (it->is_object() && it->empty()))
            it = node.erase(it);
        else
            ++it;
    }
}

// A null shares rank 0 with an absent child, and arrays share rank 4 with objects.
int Rank(const json* value) {
    if (!value || value->is_null()) return 0;
    if (value->is_boolean()) return 1;
    if (value->is_number()) return 2;
    if (value->is_string()) return 3;
    return 4;
}

// -1, 0, 1 as a orders before, with or after b.
int Compare(const json* a, const json* b) {
    // Unequal ranks settle the order here, so the typed reads below only meet two values of one
    // kind.
    const int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
        case 1: return a->get<bool>() == b->get<bool>() ? 0 : (a->get<bool>() ? 1 : -1);
        case 2: {
            // Both go through double, so 2 ties with 2.0 and comes before 2.5.
            const double x = a->get<double>(), y = b->get<double>();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case 3: {
            const auto& x = a->get_ref<const std::string&>();
            const auto& y = b->get_ref<const std::string&>();
            // Strings compare byte by byte, so "Z" comes before "a".
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // Two missing values or two containers tie; the query then orders them by key.
        default: return 0;
    }
}
}  // namespace

CloudDatabase::CloudDatabase(Engine& engine) : _engine(engine) {}

// Asking for the path also creates the cloud folder, through CloudStore::Folder.
std::filesystem::path CloudDatabase::FilePath() {
    return CloudStore::Folder() / FileName;
}

CloudSdkResult CloudDatabase::Result() const {
    if (_result) return *_result;
    return CloudStore::ResultSetting("cloudDatabase", CloudSdkResult::Success);
}

double CloudDatabase::AnswerSeconds() const {
    return CloudStore::SecondsSetting("cloudDatabaseSeconds", 0.2, 60);
}

double CloudDatabase::TimeoutSeconds() const {
    return CloudStore::SecondsSetting("cloudTimeoutSeconds", 10, 600);
}

// Stops at the first bad name. An empty path passes, as it names the root; the write refuses that
// case itself.
std::string CloudDatabase::CheckPath(const std::vector<std::string>& path) {
    for (const std::string& name : path) {
        if (name.empty()) return "a child name is empty";
        if (name.size() > kMaxKeyBytes) return "a child name is longer than 768 bytes";
        for (char ch : name) {
            // Where char is signed, the bytes of a multi-byte UTF-8 name are negative; the cast
            // keeps them from counting as control characters.
            const auto c = static_cast<unsigned char>(ch);
            // The refused name may hold control bytes or broken UTF-8, so it is quoted as escaped
            // ASCII with the replace handler; the default handler would throw on it.
            if (c < 0x20 || c == 0x7f || ch == '.' || ch == '#' || ch == '$' || ch == '[' || ch == ']' ||
                ch == '/')
                return Str("the child name \"", json(name).dump(-1, ' ', true, json::error_handler_t::replace),
                           "\" holds a character a key cannot hold");
        }
    }
    return "";
}

void CloudDatabase::Answer(Owner owner, std::function<void(const std::string&)> action) {
    // Result and delay are fixed at request time, so a later SetResult touches only later
    // requests.
    const CloudSdkResult result = Result();
    const bool timeout = result == CloudSdkResult::Timeout;
    const double seconds = timeout ? TimeoutSeconds() : AnswerSeconds();
    // At least one microsecond ahead, so a delay of 0 still gives a due time after now.
    const int64_t due = _engine.UnscaledTimeMicros() + std::max<int64_t>(1, SecondsToMicros(seconds));
    _engine.RealTimers().Schedule(_lifetime, due, [owner, result, action = std::move(action)] {
        // The whole action is skipped, so a write whose owner has gone by now is not made at all.
        if (!owner.Alive()) return;
        // Canceled has no case of its own here: it is reported as NetworkError, as Failed is.
        if (result == CloudSdkResult::Success)
            action("");
        else
            action(result == CloudSdkResult::Timeout ? TimeoutError : NetworkError);
    });
}

void CloudDatabase::SetRawJsonValueAsync(const std::vector<std::string>& path, const std::string& rawJson,
                                         Owner owner, WriteDone done) {
    // The first reason found is kept and travels through Answer, so a refusal is reported the same
    // way as any other outcome.
    std::string refused = path.empty() ? "the root cannot be replaced" : CheckPath(path);
    json value;
    // Tested before parsing, so an oversized text is never parsed; exactly 1048576 bytes still
    // pass.
    if (refused.empty() && rawJson.size() > kMaxValueBytes) refused = "the value is larger than 1 MiB";
    if (refused.empty()) {
        value = json::parse(rawJson, nullptr, false);
        if (value.is_discarded()) refused = "the value is not valid JSON";
    }
    Answer(owner, [path, value, refused, done = std::move(done)](const std::string& error) {
        if (!refused.empty() || !error.empty()) {
            if (done) done(false, refused.empty() ? error : refused);
            return;
        }
        json doc = LoadDocument();
        json* node = &doc;
        // Stops one name short, as node must end on the parent: for a/b/c it walks a and b. A
        // missing name is inserted, and anything there that is not an object gives way to an empty
        // one, so writing a/b over {"a":5} drops the 5.
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            json& child = (*node)[path[i]];
            if (!child.is_object()) child = json::object();
            node = &child;
        }
        (*node)[path.back()] = value;
        // This is what makes writing null a removal: the null member goes, and with it any parents
        // left empty, even those the loop above has just made.
        Prune(doc);
        std::string writeError;
        if (!CloudStore::WriteSafely(FilePath(), doc.dump(2) + "\n", writeError)) {
            if (done) done(false, writeError);
            return;
        }
        if (done) done(true, "");
    });
}

void CloudDatabase::GetValueAsync(const std::vector<std::string>& path, Owner owner, ReadDone done) {
    const std::string refused = CheckPath(path);
    Answer(owner, [path, refused, done = std::move(done)](const std::string& error) {
        if (!done) return;
        if (!refused.empty() || !error.empty()) {
            done(false, refused.empty() ? error : refused, "null");
            return;
        }
        const json doc = LoadDocument();
        const json* node = Find(doc, path);
        done(true, "", node ? node->dump() : "null");
    });
}

void CloudDatabase::OrderByChildLimitToLastAsync(const std::vector<std::string>& path,
                                                 const std::string& childName, int limitToLast, Owner owner,
                                                 QueryDone done) {
    std::string refused = CheckPath(path);
    // Checked as a path of one name, so a nested child such as a/b is refused for its slash.
    if (refused.empty()) refused = CheckPath({childName});
    if (refused.empty() && limitToLast <= 0) refused = "the limit must be positive";
    Answer(owner, [path, childName, limitToLast, refused, done = std::move(done)](const std::string& error) {
        if (!done) return;
        DatabaseQueryResult result;
        if (!refused.empty() || !error.empty()) {
            result.error = refused.empty() ? error : refused;
            done(result);
            return;
        }
        result.ok = true;
        // The entries below hold pointers into doc, which must stay alive and unchanged until the
        // children are dumped.
        const json doc = LoadDocument();
        const json* node = Find(doc, path);
        // A missing node, a scalar or an array still answers ok, with no children.
        if (node && node->is_object()) {
            struct Entry {
                const std::string* key;
                const json* value;
                const json* orderBy;
            };
            std::vector<Entry> entries;
            for (auto it = node->begin(); it != node->end(); ++it) {
                const json* orderBy = nullptr;
                if (it->is_object()) {
                    auto found = it->find(childName);
                    if (found != it->end()) orderBy = &*found;
                }
                entries.push_back({&it.key(), &*it, orderBy});
            }
            std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
                const int order = Compare(a.orderBy, b.orderBy);
                return order != 0 ? order < 0 : *a.key < *b.key;
            });
            // The order is ascending, so the last entries are the highest: 5 entries with a limit
            // of 3 give indices 2 to 4. The min keeps the subtraction below from wrapping when the
            // limit exceeds the count.
            const size_t keep = std::min(entries.size(), static_cast<size_t>(limitToLast));
            for (size_t i = entries.size() - keep; i < entries.size(); ++i)
                result.children.push_back({*entries[i].key, entries[i].value->dump()});
        }
        done(result);
    });
}

std::optional<std::string> CloudDatabase::ReadNow(const std::vector<std::string>& path) const {
    // Reads at once without Answer, so the chosen outcome and delay play no part. A refused path
    // gives nullopt, just as an absent node does.
    if (!CheckPath(path).empty()) return std::nullopt;
    const json doc = LoadDocument();
    const json* node = Find(doc, path);
    if (!node) return std::nullopt;
    return node->dump();
}

}  // namespace nk
