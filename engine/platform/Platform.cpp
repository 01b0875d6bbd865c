/*
 * Settles the data and temp folders and reads the clocks, with the overrides kept in one
 * function-local state. A folder is chosen at first use, the data folder from the environment and
 * the temp folder beneath it, and the choice then holds until a Set call replaces it. The assets
 * folder is kept by Resources instead.
 */
#include "engine/platform/Platform.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Resources.h"

namespace nk {
namespace fs = std::filesystem;
namespace {
struct PlatformState {
    fs::path dataDir;
    fs::path tempDir;
    std::function<int64_t()> clock;
};
PlatformState& State() {
    static PlatformState state;
    return state;
}
}  // namespace

std::string Platform::Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path Platform::DefaultDataDir() {
    // Env gives an empty string for unset and empty variables alike, so an empty NK_DATA_DIR falls
    // through to the next choice.
    if (auto dir = Env("NK_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return fs::path(xdg) / "nightkeep";
    if (auto home = Env("HOME"); !home.empty()) return fs::path(home) / ".local" / "share" / "nightkeep";
    return fs::current_path() / "nightkeep-data";
}

fs::path Platform::DataDir() {
    auto& state = State();
    if (state.dataDir.empty()) state.dataDir = DefaultDataDir();
    // With an error code a failed creation does not throw; the path is returned either way.
    std::error_code ec;
    fs::create_directories(state.dataDir, ec);
    return state.dataDir;
}

void Platform::SetDataDir(const fs::path& dir) { State().dataDir = dir; }

fs::path Platform::TempDir() {
    auto& state = State();
    // Fixed from the data folder of this moment: a later SetDataDir does not move a temp folder
    // already chosen.
    if (state.tempDir.empty()) state.tempDir = DataDir() / "tmp";
    std::error_code ec;
    fs::create_directories(state.tempDir, ec);
    return state.tempDir;
}

void Platform::SetTempDir(const fs::path& dir) { State().tempDir = dir; }

// The assets folder belongs to the resources of core; the platform only passes it on.
fs::path Platform::AssetsDir() { return Resources::AssetsDir(); }

void Platform::SetAssetsDir(const fs::path& dir) { Resources::SetAssetsDir(dir); }

int64_t Platform::NowUnixMicros() {
    auto& state = State();
    // An empty function passed to SetWallClock brings the system clock back.
    if (state.clock) return state.clock();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void Platform::SetWallClock(std::function<int64_t()> clock) { State().clock = std::move(clock); }

int64_t Platform::SteadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace nk
