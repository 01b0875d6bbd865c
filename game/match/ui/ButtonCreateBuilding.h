#pragma once

#include <memory>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class BuildingDataBase;
class FloorTileRoom;
class Survivalist;
class WindowCreateBuilding;

// Stands in for a create-building button until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class ButtonCreateBuilding final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/ButtonCreateBuilding";

    void Run(WindowCreateBuilding& windowCreateBuilding, FloorTileRoom& floorTileRoom,
             std::shared_ptr<BuildingDataBase> buildingData, Survivalist& survivalist);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
