#pragma once

#include <cstdint>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the countdown label until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class Timer final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/TimerEndGame";

    void Run(int timeSecond);
    // Ends the countdown (the night is over).
    void Stop();
    void Update() override;

private:
    int64_t _endMicros = -1;  // game time at which the countdown shows 0:00; -1 before Run
    bool _stopped = false;
    static const TemplateRegistration _template;
};

}  // namespace nk
