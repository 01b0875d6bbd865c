#include "game/menu/SelectLevelPanel.h"

#include "engine/core/GameObject.h"
#include "game/ui/UIBuilder.h"

namespace nk {

const TemplateRegistration SelectLevelPanel::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<SelectLevelPanel>();
        Build(root, window, TemplatePath, Shape::Window);
        auto& buttons = root.AddChild("ParentButtonsSelectLevel");
        UIBuilder::Place(buttons, {0, -420}, {1000, 600});
        window.ParentButtonsSelectLevel = &buttons.transform();
    }};

}  // namespace nk
