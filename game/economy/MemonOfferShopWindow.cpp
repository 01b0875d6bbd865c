#include "game/economy/MemonOfferShopWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration MemonOfferShopWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<MemonOfferShopWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void MemonOfferShopWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
