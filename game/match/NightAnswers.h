#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Owner.h"

namespace nk {

class Component;
class Engine;

enum class NightAnswer { None, Accept, Decline };

// The player's answer to every window that waits for the player during a night, for nights played
// unattended (`nightkeep --answer accept|decline`): the door-recovery offer, the reincarnation
// offer, the level-booster choice, the first-win and result windows. One per engine; without an
// answer set, the windows wait for the player.
//
// A window that waits asks once it is shown:
//   NightAnswers::Ask(*this, [this](NightAnswer answer) { ... });
// With an answer set, the callback runs in a later frame (after delaySeconds of real time, so a
// paused night is answered too) while the window lives.
class NightAnswers {
public:
    explicit NightAnswers(Engine&) {}

    void SetAnswer(NightAnswer answer) { _answer = answer; }
    NightAnswer Answer() const { return _answer; }

    static void Ask(Component& window, std::function<void(NightAnswer)> answer, double delaySeconds = 0);
    // "accept" or "decline".
    static std::optional<NightAnswer> Parse(std::string_view text);
    static const char* Name(NightAnswer answer);

private:
    NightAnswer _answer = NightAnswer::None;
};

}  // namespace nk
