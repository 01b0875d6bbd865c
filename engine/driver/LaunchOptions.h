#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace nk {

// How the game was started (the command line of nightkeep), for the game's boot to read.
struct LaunchOptions {
    bool headless = false;
    std::string dataDir;                  // empty: the platform's default
    std::optional<uint64_t> seed;         // the one random source's seed
    bool offline = false;                 // no network: every request fails at once
    std::optional<int64_t> networkTime;   // Unix seconds the network clock starts from
    std::optional<int> level;             // the level debug view

    static LaunchOptions& Current();
};

}  // namespace nk
