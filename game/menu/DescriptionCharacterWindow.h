#pragma once

#include "engine/core/Resources.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the character description window until it is built: it shows its path, keeps its calls
// for tests and closes with its button. The real one replaces this file.
class DescriptionCharacterWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "DescriptionCharacterWindow";

    void Run(SurvivalistType survivalistType);
    void Run(TypeBoss typeBoss);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
