#include "game/match/ui/FlyingGiftCollectedWindow.h"

#include "engine/core/GameObject.h"
#include "game/data/FlyingGiftData.h"

namespace nk {

const TemplateRegistration FlyingGiftCollectedWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<FlyingGiftCollectedWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void FlyingGiftCollectedWindow::Run(const FlyingGiftData& flyingGiftData) {
    Record("Run", {Text(flyingGiftData.Count)}, {&flyingGiftData});
}

}  // namespace nk
