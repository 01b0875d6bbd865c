// nightkeep: the game in a window, headless for a while, driven by a script, or as a screenshot.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/driver/DriverHooks.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/Platform.h"
#include "game/data/GlobalTimeService.h"
#include "game/frame/Boot.h"
#include "game/frame/DateTime.h"
#include "game/frame/LoadingGame.h"
#include "game/frame/SceneLoaderService.h"
#include "game/match/ExperimentalScene.h"
#include "game/match/NightLaunch.h"
#include "game/memons/FactoryLaunch.h"
#include "game/memons/arena/ArenaLaunch.h"
#include "game/ui/WindowBase.h"
#ifdef NK_HAVE_RENDER
#include "app/RenderModule.h"
#include "render/Frontend.h"
#endif

namespace {

constexpr int kUsageError = 2;
constexpr int kSaveFailed = 4;  // every save of a headless run failed
// The first screen comes after the loading one within this much game time, or something is wrong.
constexpr double kFirstScreenLimitSeconds = 30;

// The command line after parsing. CLI11 writes the flags, paths and names straight into it, while
// ReadNumbers fills the optional numbers and the night's number and answer. An empty optional
// means the option was not given, which differs from zero: --seconds 0 is a valid run that ends
// right after boot.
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
    nk::NightLaunch night;
    nk::ArenaLaunch arena;
    nk::FactoryLaunch factory;
};

// Draws the current frame to a file and reports the outcome on the console. A build without the
// front end still accepts --screenshot but gets false here, so the caller's exit status shows that
// no picture was made.
bool RenderShot(nk::Engine& engine, const std::string& file) {
#ifdef NK_HAVE_RENDER
    std::string error;
    if (!nk::RenderModule::RenderPng(engine, file, error)) {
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

// Runs until the first scene after the loading one is up and has had a frame of its own, or on a
// first start until the welcome window that waits for the player has faded in.
bool RunToFirstScreen(nk::Engine& engine, const std::vector<std::string>& scenes) {
    // The list is held by reference and grows while frames run, because Run's SceneLoaded
    // subscription appends to it. The loading scene is passed over, so a list with that name alone
    // still counts as nothing shown.
    auto shown = [&] {
        for (const auto& name : scenes)
            if (name != nk::kLoadingScene) return true;
        return false;
    };
    auto welcome = [] { return nk::LoadingGame::WaitingForContinue() != nullptr; };
    // The deadline counts from the clock's present reading, so time already spent before this call
    // does not use up the 30 seconds.
    const int64_t limit = engine.UnscaledTimeMicros() + nk::SecondsToMicros(kFirstScreenLimitSeconds);
    while (!shown() && !welcome() && engine.UnscaledTimeMicros() < limit) engine.RunFrames(1);
    // Only the welcome case needs the extra time: the window exists before it has faded in, and a
    // picture taken at once would catch it part of the way.
    if (!shown() && welcome()) engine.RunFor(nk::WindowBase::DefaultDurationEmerging);
    engine.RunFrames(1);
    // Asked again instead of remembering why the loop ended, so a screen that arrives during the
    // last frame still counts as success.
    return shown() || welcome();
}

// A headless run whose saves all failed did not do what it was asked: it says so and fails.
int WithSaveCheck(nk::Engine& engine, int status) {
    // The check only ever turns success into failure. A status of 0 becomes 4 when no save worked,
    // but a script that already ended with 1 keeps its 1, so the earlier cause is not hidden.
    auto failure = nk::SavesAllFailed(engine);
    if (!failure) return status;
    std::cerr << "nightkeep: no save could be written. " << *failure << "\n";
    return status != 0 ? status : kSaveFailed;
}

// Sets up the process-wide state, boots the game, applies the launch options, then takes the first
// mode that fits: script, screenshot, headless run, window. The result is the exit status of the
// program. The order of the setup matters, since the log path, the random source and the launch
// options must be in place before the engine boots.
int Run(const Args& args) {
    // This comes before the log is opened, because the log's path is built from DataDir on the
    // next line.
    if (!args.dataDir.empty()) nk::Platform::SetDataDir(args.dataDir);
    nk::Log::SetFile((nk::Platform::DataDir() / "nightkeep.log").string());
    // A given seed repeats a run; otherwise every launch draws differently, and the start line
    // names the seed drawn so that the run can be repeated.
    const uint64_t seed = args.seed ? *args.seed : static_cast<uint64_t>(nk::Platform::NowUnixMicros());
    // Seeded before the engine is made, so that draws during boot follow the seed too and a
    // repeated run matches from its start.
    nk::Random::InitState(seed);
    // Current gives the shared options by reference, so these assignments are what the rest of the
    // program reads. They are complete before BootGame runs.
    auto& launch = nk::LaunchOptions::Current();
    launch.headless = args.headless;
    launch.dataDir = args.dataDir;
    launch.seed = seed;
    launch.offline = args.offline;
    launch.networkTime = args.networkTime;
    launch.level = args.level;
    nk::Log::ResetCounters();

    nk::Engine engine;
    if (args.networkTime) {
        // The clock starts at the given moment and runs with the game's real time, so a run
        // is the same every time. The option is bounded to the clock's plausible years.
        const int64_t start = nk::SecondsToMicros(static_cast<double>(*args.networkTime));
        // With --network-time 1700000000, the clock reads 1700000002500000 microseconds once 2.5 s
        // of unscaled time have passed. The machine's own clock has no part in it.
        nk::Engine* e = &engine;
        nk::Platform::SetWallClock([start, e] { return start + e->UnscaledTimeMicros(); });
    }
#ifdef NK_HAVE_RENDER
    // The front end is opened only once a window or a picture is wanted: a headless run never
    // maps SDL.
    nk::RenderModule::InstallHooks();
    // IfLoaded and not Load: a quit request in a run that never drew anything must not open the
    // front end just to close it.
    nk::AppQuit::Set([] {
        if (const NkRenderModule* render = nk::RenderModule::IfLoaded()) render->requestClose();
    });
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

    // Names of the loaded scenes in order. The subscription is made before BootGame so that scenes
    // loaded during boot are in the list; RunToFirstScreen and the headless summary both read it.
    std::vector<std::string> scenes;
    auto sceneLog = engine.SceneLoaded.Subscribe([&](const std::string& name) {
        scenes.push_back(name);
        // Scripted runs stay quiet here, so that these lines do not mix with what the driver
        // prints to the same stream.
        if (args.headless && args.script.empty()) std::cout << "scene: " << name << "\n";
    });

    // The driver counts component errors from here, boot included.
    nk::ScriptDriver driver(engine, std::cout, std::cerr);
    nk::BootGame(engine);
    // The launch options act on a booted game, so they come after BootGame. One that cannot be
    // applied ends the run as a usage error before any mode starts.
    if (std::string error; args.night.Any() && !args.night.Install(engine, error)) {
        std::cerr << "nightkeep: " << error << "\n";
        return kUsageError;
    }
    // The second argument tells the arena whether a night was asked for in any of its three forms:
    // by number, as a boss night or as the tutorial.
    if (std::string error; args.arena.Any() &&
                           !args.arena.Install(engine, args.night.night || args.night.bossNight || args.night.tutorial, error)) {
        std::cerr << "nightkeep: " << error << "\n";
        return kUsageError;
    }
    // Called on every launch, with no Any test as for the two above. Its second argument is true
    // when a night or an arena fight was already asked for.
    if (std::string error; !args.factory.Install(
                               engine, args.night.night || args.night.bossNight || args.night.tutorial || args.arena.arena, error)) {
        std::cerr << "nightkeep: " << error << "\n";
        return kUsageError;
    }
    if (args.level) {
        // The view is a hook that may not be set, so it is tested before it is called.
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

    // A script comes first: with one given, --seconds and --after have no effect, and the script
    // alone decides how long the game runs.
    if (!args.script.empty()) {
        std::ifstream in(args.script);
        if (!in) {
            std::cerr << "--script: cannot read " << args.script << "\n";
            return kUsageError;
        }
        int status = driver.Run(in);
        // The picture shows the game as the script left it, and is drawn only if the script
        // succeeded. A failed drawing then turns the status into 1, while a failed script keeps
        // its own status.
        if (status == nk::ScriptDriver::kOk && !args.screenshot.empty() &&
            !RenderShot(engine, args.screenshot))
            status = 1;
        return WithSaveCheck(engine, status);
    }
    if (!args.screenshot.empty()) {
        // An explicit --after runs exactly that long, whatever is on screen by then. Without it
        // the game runs until a first screen is up; if none comes, that is only a warning, and the
        // picture is still drawn and alone decides the status.
        if (args.after) {
            engine.RunFor(*args.after);
        } else if (!RunToFirstScreen(engine, scenes)) {
            std::cerr << "screenshot: no screen came after the loading one within "
                      << kFirstScreenLimitSeconds << " s; the picture shows the loading screen\n";
        }
        return RenderShot(engine, args.screenshot) ? 0 : 1;
    }
    if (args.headless) {
        // The value is sure to be set here: main refuses --headless without --seconds, a script or
        // a screenshot, and the latter two have returned above. Loosening that check would leave
        // this reading an empty optional.
        engine.RunFor(*args.seconds);
        std::cout << "ran " << *args.seconds << " s (" << engine.FrameCount() << " frames); scenes:";
        for (size_t i = 0; i < scenes.size(); ++i) std::cout << (i ? ", " : " ") << scenes[i];
        std::cout << "\n";
        return WithSaveCheck(engine, 0);
    }
    (void)windowed;
#ifdef NK_HAVE_RENDER
    std::string error;
    // What remains is the windowed game. Unlike a screenshot, it opens the front end directly, so
    // that a load failure is reported before any window is tried.
    const NkRenderModule* render = nk::RenderModule::Load(error);
    if (!render) {
        std::cerr << error << "\n";
        return 1;
    }
    // Asked before runWindow, so that a machine without a display gets advice on the modes that
    // need none.
    if (!render->hasDisplay()) {
        std::cerr << "no display found. Play headless with a script of driver commands:\n"
                     "  nightkeep --headless --data-dir DIR --script FILE\n"
                     "or take a picture: nightkeep --screenshot shot.png --after 3\n";
        return 1;
    }
    return render->runWindow(&engine, nk::Frontend::kDefaultWidth, nk::Frontend::kDefaultHeight);
#else
    std::cerr << "this build has no window (built with NK_RENDER off); use --headless\n";
    return 1;
#endif
}

// The numeric options as typed; each is read once CLI11 has split the line, since its own
// messages speak of its internals.
struct NumberTexts {
    std::optional<std::string> seconds, seed, networkTime, after, level, night, answer;
};

// Checks the typed texts and stores them in args. It stops at the first bad one with the reason in
// error, and args may then be partly filled, so the caller must not run with it. Options that were
// not typed are left as they were.
bool ReadNumbers(const NumberTexts& texts, Args& args, std::string& error) {
    // A week of game time at most: more is a typo that would hang the run.
    constexpr double kPlayTimeLimit = 604800;
    // Assigns and tests in one step. The test asks whether the optional holds a value, not whether
    // the value is nonzero, so "0" passes as a valid length.
    if (texts.seconds &&
        !(args.seconds = nk::OptionValue::Seconds("--seconds", *texts.seconds, 0, kPlayTimeLimit, error)))
        return false;
    if (texts.after &&
        !(args.after = nk::OptionValue::Seconds("--after", *texts.after, 0, kPlayTimeLimit, error)))
        return false;
    if (texts.seed && !(args.seed = nk::OptionValue::Whole("--seed", *texts.seed, 0,
                                                           std::numeric_limits<uint64_t>::max(), error)))
        return false;
    if (texts.networkTime) {
        // What the game's clock takes from a server: a time outside it is no time it could meet.
        const int64_t first =
            nk::DateTime::FromDate(nk::GlobalTimeService::kFirstPlausibleYear, 1, 1).UnixSeconds();
        // Taken at the last second of 31 December, so that the whole final year is accepted.
        const int64_t last =
            nk::DateTime::FromDate(nk::GlobalTimeService::kLastPlausibleYear, 12, 31, 23, 59, 59)
                .UnixSeconds();
        const std::string years = std::to_string(nk::GlobalTimeService::kFirstPlausibleYear) + "-01-01 to " +
                                  std::to_string(nk::GlobalTimeService::kLastPlausibleYear) + "-12-31 UTC";
        auto value = nk::OptionValue::Whole("--network-time", *texts.networkTime,
                                            static_cast<uint64_t>(first), static_cast<uint64_t>(last), error,
                                            "a whole number of Unix seconds", years);
        if (!value) return false;
        // The cast back cannot overflow, since the accepted range ends at a bound that was itself
        // an int64_t.
        args.networkTime = static_cast<int64_t>(*value);
    }
    if (texts.level) {
        // Scenes are numbered from 1, so 0 is refused here and the level view is never asked for
        // it.
        auto value =
            nk::OptionValue::Whole("--level", *texts.level, 1, nk::SceneLoaderService::LastLevelScene, error);
        if (!value) return false;
        args.level = static_cast<int>(*value);
    }
    if (texts.night) {
        auto value = nk::OptionValue::Whole("--night", *texts.night, nk::NightLaunch::FirstNight,
                                            nk::NightLaunch::LastNight, error);
        if (!value) return false;
        args.night.night = static_cast<int>(*value);
    }
    if (texts.answer) {
        // Not a number, but read here all the same, so that a wrong word gets a message in the
        // program's own style.
        auto answer = nk::NightAnswers::Parse(*texts.answer);
        if (!answer) {
            error = "--answer must be accept or decline, not \"" + *texts.answer + "\"";
            return false;
        }
        args.night.answer = *answer;
    }
    return true;
}

}  // namespace

// Registers the options, lets CLI11 split the line, checks the numbers and then the combinations,
// and only then calls Run. A bad command line therefore ends with status 2 before the log is
// opened or the engine made.
int main(int argc, char** argv) {
    CLI::App app{"Night Keep in a window, headless, from a script, or as a screenshot.", "nightkeep"};
    Args args;
    NumberTexts numbers;
    app.set_version_flag("--version", nk::kGameVersion);
    app.add_flag("--headless", args.headless,
                 "Run without a window (needs --seconds, --script or --screenshot)");
    app.add_option("--data-dir", args.dataDir, "Data folder (else $NK_DATA_DIR, else the XDG data folder)")
        ->type_name("DIR");
    // Bound to a text and not to a number, like the other numeric options, so CLI11 accepts
    // whatever was typed and ReadNumbers judges it. The limits in these help texts are only words;
    // the ones that count are in ReadNumbers.
    app.add_option("--seconds", numbers.seconds, "With --headless: run this long (0 to 604800), then exit")
        ->type_name("SECONDS");
    app.add_option("--seed", numbers.seed,
                   "Seed of the random source (a whole number; else drawn, and logged)")
        ->type_name("N");
    app.add_flag("--offline", args.offline, "No network: every request fails at once");
    app.add_option("--network-time", numbers.networkTime,
                   "The network clock's start, in Unix seconds (years " +
                       std::to_string(nk::GlobalTimeService::kFirstPlausibleYear) + " to " +
                       std::to_string(nk::GlobalTimeService::kLastPlausibleYear) + ")")
        ->type_name("SECONDS");
    app.add_option("--script", args.script, "Play a script of driver commands (headless)")->type_name("FILE");
    app.add_option("--screenshot", args.screenshot,
                   "Write a PNG of the screen (no display needed); without --after, of the first screen")
        ->type_name("FILE");
    app.add_option("--after", numbers.after, "With --screenshot: seconds of play before the picture")
        ->type_name("SECONDS");
    app.add_option("--level", numbers.level,
                   "Open the debug view of that level (1 to " +
                       std::to_string(nk::SceneLoaderService::LastLevelScene) + ")")
        ->type_name("N");
    app.add_option("--night", numbers.night,
                   "Start survivalist night N (1 to 15) with the saved survivalist, as the lobby would")
        ->type_name("N");
    app.add_flag("--boss-night", args.night.bossNight,
                 "Start a boss night (night 15 in Level_8) with the saved boss (Noki if none)");
    app.add_flag("--tutorial", args.night.tutorial,
                 "Play night 1 as the first start's step-by-step tutorial");
    app.add_flag("--arena", args.arena.arena,
                 "Start an arena fight as the menu would, with the saved team and stock");
    app.add_flag("--place", args.arena.place,
                 "With --arena: place the saved combat team on the first open places and press start");
    app.add_flag("--memon-factory", args.factory.factory,
                 "Open the memon factory window over the menu, as the menu's button would");
    app.add_option("--record", args.night.recordFile,
                   "Write the night as JSON lines: one event a line, with its game time in ms")
        ->type_name("FILE");
    app.add_option("--answer", numbers.answer,
                   "Answer every window a night waits on at once: accept or decline")
        ->type_name("accept|decline");
    app.footer(
        "A night: nightkeep --night 3, or the title screen's Test night button; walk with the arrow\n"
        "keys or WASD. Unattended: nightkeep --headless --night 1 --seed 7 --seconds 140 --answer decline\n"
        "--record night.jsonl\n\n"
        "Script commands: wait S, frames N, tap PATH, tap-text TEXT, tap-at X Y, drag FROM TO,\n"
        "joystick DX DY S, type PATH TEXT, expect PATH TEXT, print PATH, tree [PATH], scene, save,\n"
        "screenshot FILE, quit. Exit status: 0 done, 1 an expect failed, 2 a bad line or option,\n"
        "3 a game error, 4 a headless run in which no save could be written.");
    try {
        // CLI11 reports --help and --version by throwing types derived from ParseError, so they
        // are caught first. Below the general handler they would be printed as errors and end with
        // status 2, whereas app.exit prints the text asked for and returns 0.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "nightkeep: " << e.what() << "\n\n" << app.help();
        return kUsageError;
    }
    if (std::string error; !ReadNumbers(numbers, args, error)) {
        std::cerr << "nightkeep: " << error << "\nRun nightkeep --help for every option.\n";
        return kUsageError;
    }

    // Run relies on this check when it reads the number of seconds. Without one of the three, a
    // headless run would have no end.
    if (args.headless && !args.seconds && args.script.empty() && args.screenshot.empty()) {
        std::cerr << "nightkeep: --headless needs --seconds, --script or --screenshot\n\n" << app.help();
        return kUsageError;
    }
    // Only the screenshot branch of Run reads --after, so on its own it would be ignored without a
    // word.
    if (args.after && args.screenshot.empty()) {
        std::cerr << "nightkeep: --after goes with --screenshot\n\n" << app.help();
        return kUsageError;
    }
    // The last stop for exceptions from boot or play: the message goes to the error stream and the
    // status is 1.
    try {
        return Run(args);
    } catch (const std::exception& e) {
        std::cerr << "nightkeep: " << e.what() << "\n";
        return 1;
    }
}
