#include "game/match/ui/FlyingGiftWindow.h"

#include "engine/core/GameObject.h"
#include "game/data/FlyingGiftData.h"

namespace nk {

const TemplateRegistration FlyingGiftWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<FlyingGiftWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void FlyingGiftWindow::Run(const FlyingGiftData& flyingGiftData) {
    Record("Run", {Text(flyingGiftData.Count)}, {&flyingGiftData});
}

}  // namespace nk
