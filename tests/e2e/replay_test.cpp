/*
 * Plays one script twice in the same process and requires identical text from both plays. PlayOnce
 * boots the game with a fixed seed and a clock driven by the engine's own time, runs the script
 * and joins its output, the status and every object's place into one string. Screen, the wall
 * clock and the launch options are global, so each play sets them anew before booting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/Platform.h"
#include "game/frame/Boot.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Every object with its exact world position, rotation and scale, in creation order.
std::string Positions(const Engine& engine) {
    // %a writes a float exactly, in hexadecimal, so a difference in the last bit shows, which a
    // rounded decimal could hide.
    std::ostringstream out;
    char line[256];
    for (const GameObject* go : engine.Objects()) {
        const Transform& t = go->transform();
        Vector3 p = t.Position();
        Vector2 s = t.LossyScale();
        std::snprintf(line, sizeof line, " %a %a %a r%a s%a,%a %d\n", p.x, p.y, p.z, t.Rotation(), s.x, s.y,
                      go->ActiveInHierarchy() ? 1 : 0);
        out << go->Path() << line;
    }
    return out.str();
}

// Boots the real game headless with a fixed seed and clock, plays the script, and returns what
// the script printed followed by every object's place.
std::string PlayOnce(const std::string& script) {
    Screen::Reset();
    GameHarness game(42);
    Engine& engine = game.GetEngine();
    constexpr int64_t kStart = 1767225600LL * 1000000;  // a fixed network moment
    // Engine time is added to the fixed start, so the machine's time plays no part. The lambda
    // refers to engine, which belongs to game, so the clock is taken away again before this
    // function returns.
    Platform::SetWallClock([&engine] { return kStart + engine.UnscaledTimeMicros(); });
    auto& launch = LaunchOptions::Current();
    launch = LaunchOptions{};
    launch.headless = true;
    launch.offline = true;
    launch.seed = 42;
    BootGame(engine);

    std::ostringstream out, err;
    int status = 0;
    {
        ScriptDriver driver(engine, out, err);
        status = driver.RunText(script);
    }
    std::string played = out.str() + "-- status " + std::to_string(status) + " " + err.str() + "\n" + Positions(engine);
    Platform::SetWallClock(nullptr);
    return played;
}

TEST(Replay, TheSameSeedAndScriptReplayByteForByte) {
    const std::string script =
        "wait 0.5\n"
        "tap RootUI/WelcomeWindow/Panel/ButtonContinue\n"
        "wait 3\n"
        "tree\n"
        "save\n"
        "tap-at 540 1500\n"
        "wait 1.5\n"
        "tap-at 300 900\n"
        "frames 37\n"
        "tree\n"
        "save\n";
    const std::string first = PlayOnce(script);
    const std::string second = PlayOnce(script);
    // Two plays that failed alike would also be equal, so success is checked first.
    ASSERT_NE(first.find("-- status 0"), std::string::npos) << first.substr(0, 2000);
    EXPECT_NE(first.find("\"StatsUserData\""), std::string::npos) << first.substr(0, 3000);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace nk
