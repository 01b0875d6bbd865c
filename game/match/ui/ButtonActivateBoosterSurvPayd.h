#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class Survivalist;

// Stands in for the paid survivalist booster buttons until it is built: it shows its path, keeps its
// calls for tests and closes with its button. The real one replaces this file.
class ButtonActivateBoosterSurvPayd final : public PlaceholderWindow {
public:
    static constexpr const char* VampirismTemplatePath = "GamePlay/UI/BoosterPaidVampirismButton";
    static constexpr const char* DemonPatronTemplatePath = "GamePlay/UI/BoosterPaidDemonPatronButton";

    void Run(Survivalist& survivalist);

private:
    static const TemplateRegistration _template0;
    static const TemplateRegistration _template1;
};

}  // namespace nk
