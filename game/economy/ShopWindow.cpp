#include "game/economy/ShopWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ShopWindow::_template{TemplatePath, [](GameObject& root) {
                                                     auto& placeholder = root.AddComponent<ShopWindow>();
                                                     Build(root, placeholder, TemplatePath, Shape::Window);
                                                 }};

void ShopWindow::Run(bool isOnlyOffers) {
    Record("Run", {Text(isOnlyOffers)}, {});
}

}  // namespace nk
