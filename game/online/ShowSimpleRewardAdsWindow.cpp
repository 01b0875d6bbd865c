#include "game/online/ShowSimpleRewardAdsWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ShowSimpleRewardAdsWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ShowSimpleRewardAdsWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void ShowSimpleRewardAdsWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
