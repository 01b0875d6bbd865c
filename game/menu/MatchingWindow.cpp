#include "game/menu/MatchingWindow.h"

#include "engine/core/GameObject.h"
#include "game/ui/UIBuilder.h"

namespace nk {

const TemplateRegistration MatchingWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<MatchingWindow>();
        Build(root, window, TemplatePath, Shape::Window);
        auto& bosses = root.AddChild("ParentBossIcons");
        UIBuilder::Place(bosses, {0, 560}, {1000, 240});
        window.ParentBossIcons = &bosses.transform();
        auto& survivalists = root.AddChild("ParentSurvivalistIcons");
        UIBuilder::Place(survivalists, {0, -560}, {1000, 240});
        window.ParentSurvivalistIcons = &survivalists.transform();
    }};

}  // namespace nk
