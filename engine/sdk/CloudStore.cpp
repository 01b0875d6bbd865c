#include "engine/sdk/CloudStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace nk {
namespace fs = std::filesystem;

std::optional<CloudSdkResult> ParseCloudSdkResult(const std::string& text) {
    std::string word;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    if (word == "success" || word == "ok") return CloudSdkResult::Success;
    if (word == "failed") return CloudSdkResult::Failed;
    if (word == "canceled" || word == "cancelled") return CloudSdkResult::Canceled;
    if (word == "timeout") return CloudSdkResult::Timeout;
    return std::nullopt;
}

fs::path CloudStore::Folder() {
    auto dir = Platform::DataDir() / "cloud";
    std::error_code ec;
    // A failure is not reported here; it surfaces when WriteSafely cannot create its file.
    fs::create_directories(dir, ec);
    return dir;
}

CloudSdkResult CloudStore::ResultSetting(const char* key, CloudSdkResult fallback) {
    const std::string text = Settings::GetString(key);
    if (text.empty()) return fallback;
    if (auto parsed = ParseCloudSdkResult(text)) return *parsed;
    static std::set<std::string> warned;  // one warning a process for each bad variable
    // insert reports true only the first time a key is added, which limits the warning.
    if (warned.insert(key).second)
        Log::Warning(Str("Settings: ", Settings::EnvironmentName(key), " \"", text,
                         "\" is not one of success, failed, canceled, timeout; the default is used"));
    return fallback;
}

double CloudStore::SecondsSetting(const char* key, double fallback, double most) {
    const double value = Settings::GetNumber(key, fallback);
    // NaN would slip past the comparison with 0, hence the finite test. With a fallback of 0.2 and
    // a most of 60, -5 gives 0.2 and 90 gives 60.
    if (!std::isfinite(value) || value < 0) return fallback;
    return std::min(value, most);
}

bool CloudStore::WriteSafely(const fs::path& file, const std::string& bytes, std::string& error) {
    // The temporary file sits beside its target, as rename cannot cross file systems.
    fs::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Str("cannot create ", temp.string(), ": ", std::strerror(errno));
        return false;
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    // One write may take fewer bytes than asked, so the loop advances by what was taken; an
    // interrupted call is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Str("cannot write ", temp.string(), ": ", std::strerror(errno));
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The sync must come before the rename, or a crash could leave the new name on data that never
    // reached the disk.
    if (ok && ::fsync(fd) != 0) {
        error = Str("cannot sync ", temp.string(), ": ", std::strerror(errno));
        ok = false;
    }
    // Closed after a failure too, so the descriptor is not leaked; testing ok keeps the first
    // error's text.
    if (::close(fd) != 0 && ok) {
        error = Str("cannot close ", temp.string(), ": ", std::strerror(errno));
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = Str("cannot replace ", file.string(), ": ", std::strerror(errno));
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// A file that cannot be opened gives an empty string with error set, not nullopt. On success error
// is left untouched, so callers pass it in empty and test it before using the bytes.
std::optional<std::string> CloudStore::Read(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = Str("cannot read ", file.string());
        return std::string();
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace nk
