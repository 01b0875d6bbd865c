#include "game/online/SendFeedbackWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration SendFeedbackWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SendFeedbackWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void SendFeedbackWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
