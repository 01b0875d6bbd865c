#pragma once

#include "engine/core/Resources.h"
#include "game/match/TypeCharacterByAgent.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// The end of an arena fight. Stands in until the arena screens are built: it keeps its calls for
// tests and closes with its button.
class EndCombatWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "EndCombatWindow";

    void Run(TypeCharacterByAgent winner);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
