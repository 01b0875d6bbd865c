#include "game/memons/MatchingCombatWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration TeamCombatMatchingWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<TeamCombatMatchingWindow>();
        Build(root, window, TemplatePath, Shape::Window);
    }};

void TeamCombatMatchingWindow::Run(const std::string& myName, const std::string& enemyName,
                                   float delayShowEnemyName) {
    Record("Run", {myName, enemyName, Text(delayShowEnemyName)});
    _myName = myName;
    Engine& engine = Engine::Current();
    // Real time: the name comes even while the game is paused.
    engine.RealTimers().Schedule(*this, engine.UnscaledTimeMicros() + SecondsToMicros(delayShowEnemyName),
                                 [this, enemyName] { ShowEnemyName(enemyName); });
    if (WindowBase* window = GetWindowBase()) window->Show();
}

void TeamCombatMatchingWindow::ShowEnemyName(const std::string& enemyName) {
    Record("ShowEnemyName", {enemyName});
    _shownEnemyName = enemyName;
}

}  // namespace nk
