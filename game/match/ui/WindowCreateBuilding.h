#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class FloorTileRoom;

// Stands in for the create-building window until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class WindowCreateBuilding final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/WindowCreateBuilding";

    void Open(FloorTileRoom& floorTileRoom);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
