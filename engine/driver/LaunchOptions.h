#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nk {

// How the game was started (the command line of nightkeep), for the game's boot to read.
struct LaunchOptions {
    bool headless = false;
    std::string dataDir;                 // empty: the platform's default
    std::optional<uint64_t> seed;        // the one random source's seed, given or drawn
    bool offline = false;                // no network: every request fails at once
    std::optional<int64_t> networkTime;  // Unix seconds the network clock starts from
    std::optional<int> level;            // the level debug view

    static LaunchOptions& Current();
};

// The numbers of the command line, read whole. On a bad value they return nothing and say, for a
// player to act on, what the option takes: `--level must be a whole number from 1 to 8, not "0"`,
// `--seed: not a number ("abc"); it must be a whole number from 0 to ...`.
namespace OptionValue {
// `what` names the kind of number ("a whole number", "a whole number of Unix seconds"); `note`
// is added after the range when given ("2020-01-01 to 2100-12-31").
std::optional<uint64_t> Whole(std::string_view option, std::string_view text, uint64_t min, uint64_t max,
                              std::string& error, std::string_view what = "a whole number",
                              std::string_view note = {});
std::optional<double> Seconds(std::string_view option, std::string_view text, double min, double max,
                              std::string& error);
}  // namespace OptionValue

}  // namespace nk
