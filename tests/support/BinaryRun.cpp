/*
 * Turns each run into one shell command line whose output and errors are redirected into files,
 * then answers questions about the run by reading files back. The readers keep no copy, so they
 * show whatever is on disk at the time of the call. Script, output and error files keep their
 * names, so a later run overwrites them.
 */
#include "support/BinaryRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Resources.h"
#include "game/data/SaveFileFormat.h"
#include "game/data/UserData.h"
#include "support/Welcome.h"

namespace nk {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just as an empty file does, so the readers
// below need no check for a missing one.
std::string ReadTextFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path CopyOfAssets(const fs::path& folder) {
    const fs::path copy = folder / "assets";
    // An existing copy is kept as it is, so tables edited earlier survive a second call on the
    // same folder.
    if (!fs::exists(copy)) fs::copy(Resources::AssetsDir(), copy, fs::copy_options::recursive);
    return copy;
}

int RewriteTable(const fs::path& file, const std::function<bool(std::vector<std::string>&)>& edit) {
    std::istringstream in(ReadTextFile(file));
    std::string out;
    int changed = 0;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
        // The answer only feeds the count; the cells are written back either way.
        if (edit(cells)) ++changed;
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
        out += "\n";
    }
    // The whole table is in memory by now, so truncating the file loses no unread row.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
    return changed;
}

BinaryRun::BinaryRun(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

std::string BinaryRun::Binary() {
    if (const char* bin = std::getenv("NIGHTKEEP_BIN"); bin && *bin) return bin;
    return std::string(NK_BINARY_DIR) + "/nightkeep";
}

std::string BinaryRun::Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped
        // quote added and the word reopened: it's becomes 'it'\''s'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

void BinaryRun::WriteSave(const UserData& data) const { WriteShownSave(Data() / "userData.dat", data); }

int BinaryRun::Run(const std::string& options, const std::string& script, const std::string& prefix) {
    fs::create_directories(folder_);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link put there by a test counts as
    // present and is left alone.
    if (!firstStart_ && !fs::exists(fs::symlink_status(Data(), ec))) WriteSave(UserData{});
    // The rest of the environment (NK_ASSETS among it) goes through as it is.
    std::string command = workFolder_.empty() ? "" : "cd " + Quote(workFolder_.string()) + " && ";
    // prefix and options stay unquoted so the shell splits them into words; paths go through Quote
    // and stay whole.
    command += "env -u DISPLAY -u WAYLAND_DISPLAY " + prefix + " " + Quote(Binary()) + " --data-dir " +
               Quote(Data().string());
    if (record_ && options.find("--record") == std::string::npos)
        command += " --record " + Quote(RecordFile().string());
    if (!script.empty()) {
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the command starts.
        std::ofstream(folder_ / "script.txt") << script;
        command += " --script " + Quote((folder_ / "script.txt").string());
    }
    command += " " + options + " >" + Quote((folder_ / "out.txt").string()) + " 2>" +
               Quote((folder_ / "err.txt").string());
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself; on Linux an exit code of 3
    // arrives as 768.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string BinaryRun::Output() const { return ReadTextFile(folder_ / "out.txt"); }
std::string BinaryRun::Errors() const { return ReadTextFile(folder_ / "err.txt"); }
std::string BinaryRun::Log() const { return ReadTextFile(Data() / "nightkeep.log"); }

std::vector<BinaryRun::Json> BinaryRun::Events(const std::string& name) const {
    std::vector<Json> out;
    std::istringstream in(ReadTextFile(RecordFile()));
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        // A line that is not JSON throws here, so a damaged record does not pass as a shorter one.
        Json event = Json::parse(line);
        // An event object without this key compares as null, so it is left out when a name is
        // asked for.
        if (name.empty() || event["event"] == name) out.push_back(std::move(event));
    }
    return out;
}

std::optional<BinaryRun::Json> BinaryRun::First(const std::string& name) const {
    auto events = Events(name);
    if (events.empty()) return std::nullopt;
    return events.front();
}

BinaryRun::Json BinaryRun::Save() const {
    std::string error;
    auto document = SaveFileFormat::Unwrap(ReadTextFile(Data() / "userData.dat"), error);
    if (!document) return Json::object();
    // With exceptions off, a document that unwraps but is not JSON comes back as a discarded
    // value, not as the empty object above.
    return Json::parse(*document, nullptr, false);
}

}  // namespace nk
