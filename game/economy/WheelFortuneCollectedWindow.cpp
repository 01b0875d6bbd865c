#include "game/economy/WheelFortuneCollectedWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration WheelFortuneCollectedWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<WheelFortuneCollectedWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void WheelFortuneCollectedWindow::Run(const std::string& icon, int count, const std::string& iconBoss) {
    Record("Run", {icon, Text(count), iconBoss}, {});
}

}  // namespace nk
