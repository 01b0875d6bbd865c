#include "game/economy/TalentNightInWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration TalentNightInWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<TalentNightInWindow>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void TalentNightInWindow::Run(int positionNight) {
    Record("Run", {Text(positionNight)}, {});
}

}  // namespace nk
