/*
 * Gives a waiting window the preset answer in place of a player. Ask looks up the current engine's
 * answer and schedules the callback with the window as owner. Without an engine, or with no answer
 * set, it returns and the callback is dropped unused.
 */
#include "game/match/NightAnswers.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/match/NightRecord.h"

namespace nk {

void NightAnswers::Ask(Component& window, std::function<void(NightAnswer)> answer, double delaySeconds) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    NightAnswers* answers = engine->FindLocal<NightAnswers>();
    if (!answers || answers->_answer == NightAnswer::None) return;
    // The answer is fixed at the time of asking, so a SetAnswer during the delay does not change
    // it.
    const NightAnswer given = answers->_answer;
    auto run = [given, answer = std::move(answer), name = window.Name()] {
        // Recorded before the callback runs, so this event precedes any that the callback itself
        // writes.
        NightRecord::Event("window_answered", {{"window", name}, {"answer", Name(given)}});
        answer(given);
    };
    // dropped with the window: a window closed by other means is not answered
    if (delaySeconds <= 0)
        engine->NextFrame(window, std::move(run));
    else
        engine->RealTimers().Schedule(window, engine->UnscaledTimeMicros() + SecondsToMicros(delaySeconds),
                                      std::move(run));
}

std::optional<NightAnswer> NightAnswers::Parse(std::string_view text) {
    if (text == "accept") return NightAnswer::Accept;
    if (text == "decline") return NightAnswer::Decline;
    return std::nullopt;
}

const char* NightAnswers::Name(NightAnswer answer) {
    switch (answer) {
        case NightAnswer::Accept: return "accept";
        case NightAnswer::Decline: return "decline";
        case NightAnswer::None: break;
    }
    return "none";
}

}  // namespace nk
