#pragma once

#include <map>
#include <memory>

#include "engine/core/Resources.h"
#include "game/match/boosters/TypeBoosterLevelBoss.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class BoosterLevelBoss;
class Boss;

// Stands in for the level-booster choice panel until it is built: it shows its path, keeps its calls
// for tests and closes with its button. The real one replaces this file.
class SwitchPanelBoosterLevelBoss final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/PanelSwitchBoosterLevelBoss";

    void Run(Boss& mineBoss,
             const std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>>& boosters);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
