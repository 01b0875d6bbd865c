// nightkeep: the game in a window, headless for a while, driven by a script, or as a screenshot.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/driver/DriverHooks.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Screen.h"
#include "game/frame/Boot.h"
#ifdef NK_HAVE_RENDER
#include "render/Frontend.h"
#endif

namespace {

constexpr int kUsageError = 2;

struct Args {
    bool headless = false;
    std::string dataDir;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    bool offline = false;
    std::optional<int64_t> networkTime;
    std::string script;
    std::string screenshot;
    std::optional<double> after;
    std::optional<int> level;
};

bool RenderShot(nk::Engine& engine, const std::string& file) {
#ifdef NK_HAVE_RENDER
    std::string error;
    if (!nk::Frontend::RenderPng(engine, file, nk::Frontend::kDefaultWidth, nk::Frontend::kDefaultHeight, error)) {
        std::cerr << "screenshot: " << error << "\n";
        return false;
    }
    std::cout << "wrote " << file << "\n";
    return true;
#else
    (void)engine;
    std::cerr << "screenshot: this build has no render front end (built with NK_RENDER off)\n";
    (void)file;
    return false;
#endif
}

int Run(const Args& args) {
    if (!args.dataDir.empty()) nk::Platform::SetDataDir(args.dataDir);
    nk::Log::SetFile((nk::Platform::DataDir() / "nightkeep.log").string());
    // A given seed repeats a run; otherwise every launch draws differently.
    nk::Random::InitState(args.seed ? *args.seed : static_cast<uint64_t>(nk::Platform::NowUnixMicros()));
    auto& launch = nk::LaunchOptions::Current();
    launch.headless = args.headless;
    launch.dataDir = args.dataDir;
    launch.seed = args.seed;
    launch.offline = args.offline;
    launch.networkTime = args.networkTime;
    launch.level = args.level;
    nk::Log::ResetCounters();

    nk::Engine engine;
    if (args.networkTime) {
        // The clock starts at the given moment and runs with the game's real time, so a run
        // is the same every time.
        const int64_t start = *args.networkTime * 1000000;
        nk::Engine* e = &engine;
        nk::Platform::SetWallClock([start, e] { return start + e->UnscaledTimeMicros(); });
    }
#ifdef NK_HAVE_RENDER
    nk::Frontend::InstallHooks();
#endif
    const bool windowed = !args.headless && args.script.empty() && args.screenshot.empty();
    // A screenshot is laid out at the size it is drawn at.
    if (!args.screenshot.empty() && args.script.empty())
        nk::Screen::SetSize(
#ifdef NK_HAVE_RENDER
            nk::Frontend::kDefaultWidth, nk::Frontend::kDefaultHeight
#else
            540, 960
#endif
        );

    std::vector<std::string> scenes;
    auto sceneLog = engine.SceneLoaded.Subscribe([&](const std::string& name) {
        scenes.push_back(name);
        if (args.headless && args.script.empty()) std::cout << "scene: " << name << "\n";
    });

    // The driver counts component errors from here, boot included.
    nk::ScriptDriver driver(engine, std::cout, std::cerr);
    nk::BootGame(engine);
    if (args.level) {
        const auto& view = nk::DriverHooks::GetLevelView();
        if (!view) {
            std::cerr << "--level: the level debug view is not in this build yet\n";
            return kUsageError;
        }
        std::string error;
        if (!view(engine, *args.level, error)) {
            std::cerr << "--level " << *args.level << ": " << error << "\n";
            return kUsageError;
        }
    }

    if (!args.script.empty()) {
        std::ifstream in(args.script);
        if (!in) {
            std::cerr << "--script: cannot read " << args.script << "\n";
            return kUsageError;
        }
        int status = driver.Run(in);
        if (status == nk::ScriptDriver::kOk && !args.screenshot.empty() && !RenderShot(engine, args.screenshot))
            return 1;
        return status;
    }
    if (!args.screenshot.empty()) {
        engine.RunFor(args.after.value_or(0));
        return RenderShot(engine, args.screenshot) ? 0 : 1;
    }
    if (args.headless) {
        engine.RunFor(*args.seconds);
        std::cout << "ran " << *args.seconds << " s (" << engine.FrameCount() << " frames); scenes:";
        for (size_t i = 0; i < scenes.size(); ++i) std::cout << (i ? ", " : " ") << scenes[i];
        std::cout << "\n";
        return 0;
    }
    (void)windowed;
#ifdef NK_HAVE_RENDER
    if (!nk::Frontend::HasDisplay()) {
        std::cerr << "no display found. Play headless with a script of driver commands:\n"
                     "  nightkeep --headless --data-dir DIR --script FILE\n"
                     "or take a picture: nightkeep --screenshot shot.png --after 3\n";
        return 1;
    }
    return nk::Frontend::RunWindow(engine);
#else
    std::cerr << "this build has no window (built with NK_RENDER off); use --headless\n";
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Night Keep in a window, headless, from a script, or as a screenshot.", "nightkeep"};
    Args args;
    double seconds = 0, after = 0;
    uint64_t seed = 0;
    int64_t networkTime = 0;
    int level = 0;
    app.add_flag("--headless", args.headless, "Run without a window (needs --seconds, --script or --screenshot)");
    app.add_option("--data-dir", args.dataDir, "Data folder (else $NK_DATA_DIR, else the XDG data folder)");
    // A week of game time at most: more is a typo that would hang the run.
    const CLI::Range playTime(0.0, 604800.0);
    auto* secondsOpt = app.add_option("--seconds", seconds, "With --headless: run this long, then exit")
                           ->check(playTime);
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source");
    app.add_flag("--offline", args.offline, "No network: every request fails at once");
    auto* timeOpt = app.add_option("--network-time", networkTime, "The network clock's start, in Unix seconds")
                        ->check(CLI::NonNegativeNumber);
    app.add_option("--script", args.script, "Play a script of driver commands (headless)");
    app.add_option("--screenshot", args.screenshot, "Write a PNG of the screen (no display needed)");
    auto* afterOpt = app.add_option("--after", after, "With --screenshot: seconds of play before the picture")
                         ->check(playTime);
    auto* levelOpt = app.add_option("--level", level, "Open the debug view of that level")->check(CLI::PositiveNumber);
    app.footer(
        "Script commands: wait S, frames N, tap PATH, tap-text TEXT, tap-at X Y, drag FROM TO,\n"
        "joystick DX DY S, type PATH TEXT, expect PATH TEXT, print PATH, tree [PATH], scene, save,\n"
        "screenshot FILE, quit. Exit status: 0 done, 1 an expect failed, 2 a bad line, 3 a game error.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "nightkeep: " << e.what() << "\n\n" << app.help();
        return kUsageError;
    }
    if (*secondsOpt) args.seconds = seconds;
    if (*seedOpt) args.seed = seed;
    if (*timeOpt) args.networkTime = networkTime;
    if (*afterOpt) args.after = after;
    if (*levelOpt) args.level = level;

    if (args.headless && !args.seconds && args.script.empty() && args.screenshot.empty()) {
        std::cerr << "nightkeep: --headless needs --seconds, --script or --screenshot\n\n" << app.help();
        return kUsageError;
    }
    if (args.after && args.screenshot.empty()) {
        std::cerr << "nightkeep: --after goes with --screenshot\n\n" << app.help();
        return kUsageError;
    }
    try {
        return Run(args);
    } catch (const std::exception& e) {
        std::cerr << "nightkeep: " << e.what() << "\n";
        return 1;
    }
}
