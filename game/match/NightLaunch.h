#pragma once
#include <optional>
#include <string>

#include "game/match/NightAnswers.h"

namespace nk {

class Engine;

// A night started from the command line, without the menu: `--night N`, `--boss-night`,
// `--record FILE`, `--answer accept|decline`.
struct NightLaunch {
    static constexpr int FirstNight = 1;
    static constexpr int LastNight = 15;

    std::optional<int> night;  // survivalist night 1 to 15
    bool bossNight = false;    // the boss side with the saved boss
    bool tutorial = false;     // night 1 as the first start's tutorial
    std::string recordFile;    // the night as JSON lines; empty for none
    NightAnswer answer = NightAnswer::None;

    bool Any() const { return night || bossNight || tutorial || !recordFile.empty() || answer != NightAnswer::None; }

    // After the boot: opens the record and sets the answers; a night asked for starts, as the
    // lobby would start it, as soon as the title screen is up. False with a message when it
    // cannot (a record file that cannot be written, both sides asked for).
    bool Install(Engine& engine, std::string& error) const;

    // Selects the night and its opponents as the lobby does and loads its level scene: the saved
    // survivalist (Draco when the saved character is a boss) on night n, or the saved boss (Noki
    // when the saved character is a survivalist) on the boss side.
    static void StartSurvivalistNight(Engine& engine, int night);
    static void StartBossNight(Engine& engine);
};

}  // namespace nk
