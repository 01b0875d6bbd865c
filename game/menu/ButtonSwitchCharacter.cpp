#include "game/menu/ButtonSwitchCharacter.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ButtonSwitchCharacter::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonSwitchCharacter>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void ButtonSwitchCharacter::Run(TypeCharacter typeCharacter, int numberCharacter) {
    Record("Run", {Text(static_cast<int>(typeCharacter)), Text(numberCharacter)}, {});
}

}  // namespace nk
