#pragma once

#include "engine/core/Resources.h"
#include "game/match/TypeCharacter.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the night result window until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class WinLoseWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "WinLoseWindow";

    void Run(bool isWinner, TypeCharacter type, int collectedNumberMemon, int countMemons);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
