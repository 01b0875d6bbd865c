#pragma once

#include <functional>

#include "engine/core/Resources.h"
#include "game/match/boosters/TypeBoosterLevelBoss.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

struct ActiveStateBoosterBossData;
class ButtonActivateBooster;

// Stands in for the level-booster button panel until it is built: it shows its path, keeps its calls
// for tests and closes with its button. The real one replaces this file.
class PanelBoosterLevelBoss final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/PanelLevelBooster";

    ButtonActivateBooster* CreateActivateButton(TypeBoosterLevelBoss typeBooster,
                                                std::function<void()> actionBooster,
                                                const ActiveStateBoosterBossData& activateStateData,
                                                int numberLevel);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
