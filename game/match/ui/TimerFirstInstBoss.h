#pragma once

#include <cstdint>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the countdown before the bosses come until it is built: it shows its path, keeps its
// calls for tests and closes with its button. The real one replaces this file.
class TimerFirstInstBoss final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/TimerFirstInstBoss";

    void Run(int countSeconds);
    void Update() override;

private:
    int64_t _endMicros = -1;
    static const TemplateRegistration _template;
};

}  // namespace nk
