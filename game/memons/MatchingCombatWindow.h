#pragma once
#include <string>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// The arena's matching window: the player's name at once, the opponent's after a delay of real
// time. Its layout stands in until the arena screens are built; it keeps its calls for tests.
class TeamCombatMatchingWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "MatchingCombatWindow";

    void Run(const std::string& myName, const std::string& enemyName, float delayShowEnemyName);
    void ShowEnemyName(const std::string& enemyName);

    const std::string& MyName() const { return _myName; }
    // Empty until shown.
    const std::string& ShownEnemyName() const { return _shownEnemyName; }

private:
    static const TemplateRegistration _template;
    std::string _myName;
    std::string _shownEnemyName;
};

}  // namespace nk
