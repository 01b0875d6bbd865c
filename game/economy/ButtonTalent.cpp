#include "game/economy/ButtonTalent.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ButtonTalent::_template{TemplatePath, [](GameObject& root) {
                                                       auto& placeholder = root.AddComponent<ButtonTalent>();
                                                       Build(root, placeholder, TemplatePath, Shape::Element);
                                                   }};

void ButtonTalent::Run(int numberTalent, int numberNight) {
    Record("Run", {Text(numberTalent), Text(numberNight)}, {});
}

}  // namespace nk
