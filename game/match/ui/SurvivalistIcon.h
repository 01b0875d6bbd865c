#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class GameCoreCamera;
class Survivalist;

// Stands in for a survivalist portrait until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class SurvivalistIcon final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/SurvivalistIconGC";

    void Run(Survivalist& survivalist, GameCoreCamera* gameCoreCamera);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
