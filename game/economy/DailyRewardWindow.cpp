#include "game/economy/DailyRewardWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration DailyRewardWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<DailyRewardWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void DailyRewardWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
