#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/platform/Platform.h"

namespace nk {

// A fresh data folder, the seeded source and headless, offline launch options for one booted
// game in a benchmark; the folder goes and the log speaks again when it ends.
class HeadlessRun {
public:
    HeadlessRun(const std::string& name, uint64_t seed)
        : _dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(seed))) {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
        std::filesystem::create_directories(_dir, ec);
        Platform::SetDataDir(_dir);
        Platform::SetTempDir(_dir / "tmp");
        Log::SetEchoToStderr(false);
        Random::InitState(seed);
        auto& launch = LaunchOptions::Current();
        launch = LaunchOptions{};
        launch.headless = true;
        launch.offline = true;
        launch.seed = seed;
    }
    ~HeadlessRun() {
        Log::SetEchoToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

private:
    std::filesystem::path _dir;
};

}  // namespace nk
