#include "game/match/tutorial/WindowExitTutorial.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration WindowExitTutorial::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<WindowExitTutorial>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void WindowExitTutorial::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
