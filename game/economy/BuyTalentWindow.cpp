#include "game/economy/BuyTalentWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration BuyTalentWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<BuyTalentWindow>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void BuyTalentWindow::Run(int numberTalent) {
    Record("Run", {Text(numberTalent)}, {});
}

void BuyTalentWindow::ReflectionX() {
    Record("ReflectionX", {}, {});
}

}  // namespace nk
