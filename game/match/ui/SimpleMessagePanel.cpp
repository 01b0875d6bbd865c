#include "game/match/ui/SimpleMessagePanel.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration SimpleMessagePanel::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SimpleMessagePanel>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void SimpleMessagePanel::Show(const std::string& message) {
    Record("Show", {message}, {});
}

}  // namespace nk
