#include "game/match/ui/FirstWinRewardWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration FirstWinRewardWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<FirstWinRewardWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void FirstWinRewardWindow::Run(int countRubies) {
    Record("Run", {Text(countRubies)}, {});
}

}  // namespace nk
