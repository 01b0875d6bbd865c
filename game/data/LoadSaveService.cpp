/*
 * Keeps the player's save tree on disk so that an interrupted write leaves a usable file. Save
 * writes a temporary file, keeps the current one as the backup and renames the new one into place.
 * Load reads the file, falls back to the backup or the defaults when it cannot, and saves again
 * after any fallback. Both do nothing while the service is disabled, and both report trouble
 * through the log and the recorded outcome instead of throwing it at the caller.
 */
#include "game/data/LoadSaveService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/data/SaveFileFormat.h"
#include "game/data/UserDataJson.h"

namespace nk {
namespace fs = std::filesystem;
namespace {

// The failed call's errno, read before the message is built.
std::string Errno(const char* what, const fs::path& path) {
    const int error = errno;
    return Str(what, " ", path.string(), ": ", std::strerror(error));
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    return fs::path(path.string() + suffix);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take only part of the bytes, so the loop moves on by what was taken; a call
        // interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes the bytes to a file that is flushed to the disk before it returns.
bool WriteSynced(const fs::path& path, const std::string& bytes, std::string& error) {
    // O_TRUNC lets a temporary file left by an interrupted save be reused.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno("cannot create", path);
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (!ok) error = Errno("cannot write", path);
    // The bytes must reach the disk before Save renames the file; otherwise a power cut could
    // leave the final name on incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Errno("cannot sync", path);
    }
    // Closes after a failure too, so the descriptor does not leak; the "&& ok" keeps the first
    // error as the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno("cannot close", path);
    }
    return ok;
}

bool IsFileNotFolder(const fs::path& folder) {
    struct stat info {};
    // False for a missing folder as well: only something that exists and is not a folder counts.
    return ::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// What is wrong with the data folder as a whole, if anything: a save that fails there says so
// instead of naming a symptom.
std::string FolderProblem(const fs::path& folder) {
    const std::string name = folder.string();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        if (errno == ENOENT) return Str("the data folder ", name, " does not exist and cannot be made");
        const int error = errno;
        return Str("the data folder ", name, " cannot be reached: ", std::strerror(error));
    }
    if (!S_ISDIR(info.st_mode)) return Str("the data folder ", name, " is a file, not a folder");
    // Creating and renaming entries in a folder needs both the write and the search permission on
    // it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return Str("the data folder ", name, " is read-only");
    return "";
}

void SyncFolder(const fs::path& folder) {
    // Syncing the folder makes the rename itself last through a power cut. A failure is ignored
    // because the new file is already in place.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Exists(const fs::path& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link with a missing target still counts as
    // existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// Keeps the current file as the backup. A hard link costs nothing; a copy where links are refused.
void KeepBackup(const fs::path& file, const fs::path& backup) {
    if (!Exists(file)) return;  // never drop a backup when there is nothing to replace it
    // link refuses a name that is already taken, so the old backup goes first; having none is no
    // error.
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        Log::Warning(Str("Save: cannot replace the backup: ", std::strerror(errno)));
        return;
    }
    // Both names now share one file. The rename in Save then replaces only the main name, and the
    // backup keeps the old bytes.
    if (::link(file.c_str(), backup.c_str()) == 0) return;
    std::error_code ec;
    fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
    if (ec) Log::Warning(Str("Save: cannot keep the backup: ", ec.message()));
}

bool ReadBytes(const fs::path& path, std::string& bytes, int& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bytes.clear();
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            // The bytes read so far stay in the output, so callers use it only when this returns
            // true.
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

LoadSaveService::LoadSaveService() = default;

fs::path LoadSaveService::FilePath() {
    return Platform::DataDir() / NameFile;
}

LoadSaveService::DocumentResult LoadSaveService::ReadDocument(const fs::path& path) {
    DocumentResult result;
    std::string bytes;
    int error = 0;
    if (!ReadBytes(path, bytes, error)) {
        // Only an absent file is Missing. The difference matters in Load, where Missing may keep
        // the tree in memory and Unreadable never does.
        if (error == ENOENT) {
            result.status = ReadResult::Status::Missing;
        } else {
            result.status = ReadResult::Status::Unreadable;
            // ENOTDIR means that a part of the path is not a folder, so the folder's own problem
            // explains more than the file's.
            std::string problem = error == ENOTDIR ? FolderProblem(path.parent_path()) : "";
            result.error = problem.empty() ? Str("cannot read the file: ", std::strerror(error)) : problem;
        }
        return result;
    }
    // Set before unwrapping, so the early return reports a failure; only a document that unwraps
    // becomes Loaded.
    result.status = ReadResult::Status::Unreadable;
    auto document = SaveFileFormat::Unwrap(bytes, result.error);
    if (!document) return result;
    result.status = ReadResult::Status::Loaded;
    result.document = std::move(*document);
    return result;
}

const char* LoadSaveService::Describe(LoadOutcome outcome) {
    switch (outcome) {
        case LoadOutcome::NotLoaded: return "not loaded";
        case LoadOutcome::New: return "new";
        case LoadOutcome::Loaded: return "loaded";
        case LoadOutcome::FromBackup: return "recovered from the backup";
        case LoadOutcome::Defaults: return "recovered as the defaults";
    }
    return "";
}

LoadSaveService::ReadResult LoadSaveService::ReadFile(const fs::path& path) {
    ReadResult result;
    DocumentResult document = ReadDocument(path);
    result.status = document.status;
    result.error = std::move(document.error);
    if (document.status != ReadResult::Status::Loaded) return result;
    // A document can unwrap and still not parse, so Loaded is taken back until the parse succeeds.
    result.status = ReadResult::Status::Unreadable;
    auto parsed = UserDataJson::Parse(document.document);
    if (!parsed.data) {
        result.error = parsed.error;
        return result;
    }
    result.status = ReadResult::Status::Loaded;
    result.data = std::move(parsed.data);
    // Keys of the wrong type do not fail the read; Load reports them.
    result.wrongTypedKeys = std::move(parsed.wrongTypedKeys);
    return result;
}

void LoadSaveService::Save() {
    if (!_enabled) return;
    const fs::path file = FilePath();
    const fs::path temp = WithSuffix(file, TempSuffix);
    const std::string bytes = SaveFileFormat::Wrap(UserDataJson::Serialize(_userData));
    std::string error;
    // Until the rename below, the current save has not been touched, so a failure here costs only
    // the temporary file.
    if (!WriteSynced(temp, bytes, error)) {
        ::unlink(temp.c_str());
        SaveFailed(error);
        return;
    }
    // A backup that cannot be kept gives a warning and does not stop the save.
    KeepBackup(file, WithSuffix(file, BackupSuffix));
    // rename swaps the file in one step: a reader finds either the whole old save or the whole new
    // one.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Errno("cannot replace", file);
        ::unlink(temp.c_str());
        SaveFailed(error);
        return;
    }
    SyncFolder(file.parent_path());
    ++_writes.written;
    if (_failuresSinceWritten > 0) {
        Log::Info(Str("Save: written to ", file.string(), " again after ", _failuresSinceWritten, " failed ",
                      _failuresSinceWritten == 1 ? "save" : "saves"));
        _failuresSinceWritten = 0;
        // Clearing the text lets the same failure be logged again if it returns after this
        // success.
        _lastLoggedFailure.clear();
    }
}

// A folder that cannot be written fails every save the same way: one line says so, naming the
// folder; the same failure again is only counted.
void LoadSaveService::SaveFailed(const std::string& what) {
    const fs::path file = FilePath();
    const std::string problem = FolderProblem(file.parent_path());
    const std::string message = Str("Save failed: ", problem.empty() ? what : Str(problem, " (", what, ")"), "; ",
                                    Exists(file) ? "the save file there stays as it was" : "nothing is saved");
    ++_writes.failed;
    ++_failuresSinceWritten;
    _writes.lastError = message;
    // The comparison covers the whole message, so a failure with another cause is logged even in
    // the middle of a series.
    if (message == _lastLoggedFailure) return;
    _lastLoggedFailure = message;
    Log::Error(message + " (the same failure again is not logged)");
}

void LoadSaveService::Load() {
    if (!_enabled) return;
    const fs::path file = FilePath();
    if (IsFileNotFolder(file.parent_path())) {
        // No save can be inside a file: a first start, whose save says what is wrong.
        _lastLoad = LoadOutcome::New;
        Save();
        return;
    }
    ReadResult result = ReadFile(file);
    switch (result.status) {
        case ReadResult::Status::Loaded:
            _lastLoad = LoadOutcome::Loaded;
            _userData = std::move(*result.data);
            if (!result.wrongTypedKeys.empty()) {
                std::string keys;
                for (const auto& key : result.wrongTypedKeys) keys += (keys.empty() ? "" : ", ") + key;
                // The next save drops those values: keep the file as it was for a look later.
                std::error_code ec;
                fs::copy_file(file, WithSuffix(file, BadSuffix), fs::copy_options::overwrite_existing, ec);
                std::string kept = ec ? Str("no copy could be kept: ", ec.message())
                                      : Str("a copy is kept as ", NameFile, BadSuffix);
                Log::Warning(Str("Save file: keys of the wrong type read as defaults (", keys, "); ", kept));
            }
            return;
        case ReadResult::Status::Missing:
            _lastLoad = LoadOutcome::New;
            // Without a readable backup the tree in memory stays and the outcome remains New; with
            // one, the outcome becomes FromBackup.
            UseBackupOrKeep("the save file is missing");
            // The main file does not exist yet, so KeepBackup returns early and this save leaves
            // the backup alone.
            Save();
            return;
        case ReadResult::Status::Unreadable:
            // Recover runs before Save: once the bad file is moved away, the save has no main file
            // to turn into the backup, and the good backup survives.
            Recover(file, result.error);
            Save();
            return;
    }
}

// Moves the unreadable file aside before any save can replace it, then falls back.
void LoadSaveService::Recover(const fs::path& file, const std::string& reason) {
    const fs::path bad = WithSuffix(file, BadSuffix);
    std::string moved = Str("moved to ", NameFile, BadSuffix);
    if (::rename(file.c_str(), bad.c_str()) != 0) {
        const int error = errno;
        moved = Str("could not be moved aside: ", std::strerror(error));
        std::error_code ec;
        // When the rename fails, a copy still keeps the unreadable bytes, since the save that
        // follows replaces the file.
        fs::copy_file(file, bad, fs::copy_options::overwrite_existing, ec);
        if (!ec) moved += Str(", copied to ", NameFile, BadSuffix);
    }
    ReadResult backup = ReadFile(WithSuffix(file, BackupSuffix));
    if (backup.status == ReadResult::Status::Loaded) {
        _userData = std::move(*backup.data);
        _lastLoad = LoadOutcome::FromBackup;
        Log::Warning(Str("Save file unreadable (", reason, "); ", moved, "; loaded the backup"));
        return;
    }
    // The tree is reset here, unlike in the missing-file case, so nothing held in memory before
    // the load is carried over.
    _userData = nk::UserData{};
    _lastLoad = LoadOutcome::Defaults;
    std::string why = backup.status == ReadResult::Status::Missing
                          ? std::string("no backup")
                          : "backup unreadable (" + backup.error + ")";
    Log::Warning(Str("Save file unreadable (", reason, "); ", moved, "; ", why, "; loaded the defaults"));
}

// No file: a backup left by an interrupted recovery is better than the tree in memory.
void LoadSaveService::UseBackupOrKeep(const std::string& why) {
    ReadResult backup = ReadFile(WithSuffix(FilePath(), BackupSuffix));
    // A missing or unreadable backup changes neither the tree nor the outcome, and nothing is
    // logged.
    if (backup.status != ReadResult::Status::Loaded) return;
    _userData = std::move(*backup.data);
    _lastLoad = LoadOutcome::FromBackup;
    Log::Warning(Str("Save file: ", why, "; loaded the backup"));
}

}  // namespace nk
