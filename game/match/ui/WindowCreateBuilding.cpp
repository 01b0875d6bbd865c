#include "game/match/ui/WindowCreateBuilding.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration WindowCreateBuilding::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<WindowCreateBuilding>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void WindowCreateBuilding::Open(FloorTileRoom& floorTileRoom) {
    Record("Open", {}, {&floorTileRoom});
}

}  // namespace nk
