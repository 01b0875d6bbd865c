#pragma once

#include "engine/core/Resources.h"
#include "game/match/TypeCharacter.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for a character tile until it is built: it shows its path, keeps its calls for tests and
// closes with its button. The real one replaces this file.
class ButtonSwitchCharacter final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "SwitchButtonCharacter";

    void Run(TypeCharacter typeCharacter, int numberCharacter);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
