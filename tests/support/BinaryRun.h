// Runs the real nightkeep binary headless on a data folder of its own, as a tester would, and
// reads back what it left: exit status, output, the record and the save.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nk {

struct UserData;

class BinaryRun {
public:
    using Json = nlohmann::json;

    // Everything of the run lives under folder: data/, script.txt, record.jsonl, out.txt, err.txt.
    explicit BinaryRun(std::filesystem::path folder);

    // The binary under test: $NIGHTKEEP_BIN, else the one next to the tests.
    static std::string Binary();
    // One shell word, whatever the text holds.
    static std::string Quote(const std::string& text);

    std::filesystem::path Folder() const { return folder_; }
    std::filesystem::path Data() const { return folder_ / "data"; }
    std::filesystem::path RecordFile() const { return folder_ / "record.jsonl"; }

    // A save to start from, as the game leaves it once past the first start: with the welcome
    // window shown (every save the game writes after a first start says so).
    void WriteSave(const UserData& data) const;
    // Later runs on an empty data folder are a new player's first start, whose welcome window
    // waits for Continue. Without it, such a run starts from a returning player's save (the
    // defaults, past the welcome window), as most tests want.
    void AsFirstStart() { firstStart_ = true; }

    // Later runs start in that folder (the binary must not care where it is started from).
    void WorkIn(std::filesystem::path folder) { workFolder_ = std::move(folder); }
    // Later runs pass no --record (a run whose data folder must stay as the test left it, or
    // whose user cannot write the run folder).
    void WithoutRecord() { record_ = false; }

    // Runs `nightkeep --data-dir DATA [--record RECORD] [--script SCRIPT] options` with no display,
    // options being shell words the test wrote (a --record among them replaces the default one;
    // an empty script passes none). prefix goes right after `env -u DISPLAY -u WAYLAND_DISPLAY`,
    // before the binary: more `-u NAME`, NAME=VALUE settings, another user's launcher.
    // Unless AsFirstStart, a data folder that is not there is made with a returning player's save;
    // one that is there (or a file in its place) is left as the test put it.
    // Returns the exit status, -1 if the binary did not exit by itself.
    int Run(const std::string& options, const std::string& script = "", const std::string& prefix = "");

    std::string Output() const;   // stdout
    std::string Errors() const;   // stderr
    std::string Log() const;      // data/nightkeep.log

    // The record's events, all or those of one name, in order.
    std::vector<Json> Events(const std::string& name = {}) const;
    std::optional<Json> First(const std::string& name) const;
    // The saved document (empty object when there is none or it does not unwrap).
    Json Save() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path workFolder_;
    bool record_ = true;
    bool firstStart_ = false;
};

std::string ReadTextFile(const std::filesystem::path& file);

// A copy of the shipped assets under folder/assets (made once), for runs that play on changed
// balance tables; its path.
std::filesystem::path CopyOfAssets(const std::filesystem::path& folder);
// Rewrites a CSV table in place, each row's cells handed to edit, which says whether it changed
// them; the number of rows changed.
int RewriteTable(const std::filesystem::path& file, const std::function<bool(std::vector<std::string>&)>& edit);

}  // namespace nk
