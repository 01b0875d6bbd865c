#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class GameObject;
class Text;

// The arena's matching window: the player's name at once, a pulsing magnifier while the opponent
// is "looked for", and the opponent's name after a delay of real time (so it comes while the game
// is paused too). The code never closes it: the arena scene replaces it. It keeps its calls for tests.
class TeamCombatMatchingWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "MatchingCombatWindow";
    static constexpr int TitleIdTranslate = 28;
    static constexpr int LookingIdTranslate = 180;

    void Run(const std::string& myName, const std::string& enemyName, float delayShowEnemyName);
    void ShowEnemyName(const std::string& enemyName);

    const std::string& MyName() const { return _myName; }
    // Empty until shown.
    const std::string& ShownEnemyName() const { return _shownEnemyName; }

    Ref<nk::Text> _myNameText;
    Ref<nk::Text> _enemyNameText;
    Ref<GameObject> _panelEnemyName;
    Ref<GameObject> _loadingIcon;

private:
    static const TemplateRegistration _template;
    std::string _myName;
    std::string _shownEnemyName;
};

}  // namespace nk
