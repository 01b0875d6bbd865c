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

std::string Errno(const char* what) {
    return Str(what, ": ", std::strerror(errno));
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    return fs::path(path.string() + suffix);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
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
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno("cannot create the temporary file");
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (!ok) error = Errno("cannot write the temporary file");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Errno("cannot sync the temporary file");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno("cannot close the temporary file");
    }
    return ok;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Keeps the current file as the backup. A hard link costs nothing; a copy where links are refused.
void KeepBackup(const fs::path& file, const fs::path& backup) {
    if (!Exists(file)) return;  // never drop a backup when there is nothing to replace it
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        Log::Warning(Str("Save: cannot replace the backup: ", std::strerror(errno)));
        return;
    }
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

LoadSaveService::ReadResult LoadSaveService::ReadFile(const fs::path& path) {
    ReadResult result;
    std::string bytes;
    int error = 0;
    if (!ReadBytes(path, bytes, error)) {
        if (error == ENOENT) {
            result.status = ReadResult::Status::Missing;
        } else {
            result.status = ReadResult::Status::Unreadable;
            result.error = Str("cannot read the file: ", std::strerror(error));
        }
        return result;
    }
    result.status = ReadResult::Status::Unreadable;
    auto document = SaveFileFormat::Unwrap(bytes, result.error);
    if (!document) return result;
    auto parsed = UserDataJson::Parse(*document);
    if (!parsed.data) {
        result.error = parsed.error;
        return result;
    }
    result.status = ReadResult::Status::Loaded;
    result.data = std::move(parsed.data);
    result.wrongTypedKeys = std::move(parsed.wrongTypedKeys);
    return result;
}

void LoadSaveService::Save() {
    if (!_enabled) return;
    const fs::path file = FilePath();
    const fs::path temp = WithSuffix(file, TempSuffix);
    const std::string bytes = SaveFileFormat::Wrap(UserDataJson::Serialize(_userData));
    std::string error;
    if (!WriteSynced(temp, bytes, error)) {
        ::unlink(temp.c_str());
        Log::Error(Str("Save failed, the previous save file stays: ", error));
        return;
    }
    KeepBackup(file, WithSuffix(file, BackupSuffix));
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Errno("cannot replace the save file");
        ::unlink(temp.c_str());
        Log::Error(Str("Save failed, the previous save file stays: ", error));
        return;
    }
    SyncFolder(file.parent_path());
}

void LoadSaveService::Load() {
    if (!_enabled) return;
    const fs::path file = FilePath();
    ReadResult result = ReadFile(file);
    switch (result.status) {
        case ReadResult::Status::Loaded:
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
            UseBackupOrKeep("the save file is missing");
            Save();
            return;
        case ReadResult::Status::Unreadable:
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
        moved = Errno("could not be moved aside");
        std::error_code ec;
        fs::copy_file(file, bad, fs::copy_options::overwrite_existing, ec);
        if (!ec) moved += Str(", copied to ", NameFile, BadSuffix);
    }
    ReadResult backup = ReadFile(WithSuffix(file, BackupSuffix));
    if (backup.status == ReadResult::Status::Loaded) {
        _userData = std::move(*backup.data);
        Log::Warning(Str("Save file unreadable (", reason, "); ", moved, "; loaded the backup"));
        return;
    }
    _userData = nk::UserData{};
    std::string why = backup.status == ReadResult::Status::Missing
                          ? std::string("no backup")
                          : "backup unreadable (" + backup.error + ")";
    Log::Warning(Str("Save file unreadable (", reason, "); ", moved, "; ", why, "; loaded the defaults"));
}

// No file: a backup left by an interrupted recovery is better than the tree in memory.
void LoadSaveService::UseBackupOrKeep(const std::string& why) {
    ReadResult backup = ReadFile(WithSuffix(FilePath(), BackupSuffix));
    if (backup.status != ReadResult::Status::Loaded) return;
    _userData = std::move(*backup.data);
    Log::Warning(Str("Save file: ", why, "; loaded the backup"));
}

}  // namespace nk
