#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace nk {

// Folders and the wall clock. Nothing outside platform/ reads the real clock.
class Platform {
public:
    // The persistent data folder: --data-dir, else $NK_DATA_DIR, else $XDG_DATA_HOME/nightkeep,
    // else ~/.local/share/nightkeep. Created on first use.
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    static std::filesystem::path DefaultDataDir();

    // A temporary folder of this run (inside the data folder's parent temp area).
    static std::filesystem::path TempDir();
    static void SetTempDir(const std::filesystem::path& dir);

    // Where the assets live: $NK_ASSETS, else next to the executable, else the source tree.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(const std::filesystem::path& dir);

    // Microseconds since the Unix epoch, UTC. Replaceable for tests.
    static int64_t NowUnixMicros();
    static void SetWallClock(std::function<int64_t()> clock);
    // Steady microseconds for real-time waits when the engine is driven by a window.
    static int64_t SteadyMicros();

    // Reads an environment variable; empty when unset.
    static std::string Env(const char* name);
};

}  // namespace nk
