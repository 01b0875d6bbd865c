#include "game/memons/EndCombatWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration EndCombatWindow::_template{TemplatePath, [](GameObject& root) {
                                                          auto& window = root.AddComponent<EndCombatWindow>();
                                                          Build(root, window, TemplatePath, Shape::Window);
                                                      }};

void EndCombatWindow::Run(TypeCharacterByAgent winner) {
    Record("Run", {winner == TypeCharacterByAgent::Mine ? "Mine" : "Agent"});
}

}  // namespace nk
