#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/match/TypeCharacterByAgent.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class GameObject;
class Text;

// The end of an arena fight: the win panel with the cups it paid, or the loss panel, and the
// button back to the menu. Keeps its calls (for tests).
class EndCombatWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "EndCombatWindow";
    static constexpr int VictoryIdTranslate = 151;
    static constexpr int DefeatIdTranslate = 152;
    static constexpr int ToMenuIdTranslate = 155;

    void Run(TypeCharacterByAgent winner);
    // The exit button: leaves the arena for the menu.
    void ExitCombatScene();

    Ref<GameObject> _winPanel;
    Ref<GameObject> _losePanel;
    Ref<nk::Text> _countCupText;
    Ref<nk::Text> _title;

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
