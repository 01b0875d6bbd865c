#include "game/match/tutorial/ButtonExitTutorial.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ButtonExitTutorial::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonExitTutorial>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

}  // namespace nk
