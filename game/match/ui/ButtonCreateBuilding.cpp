#include "game/match/ui/ButtonCreateBuilding.h"

#include "engine/core/GameObject.h"
#include "game/data/BuildingDataBase.h"

namespace nk {

const TemplateRegistration ButtonCreateBuilding::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonCreateBuilding>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void ButtonCreateBuilding::Run(WindowCreateBuilding& windowCreateBuilding, FloorTileRoom& floorTileRoom,
                               std::shared_ptr<BuildingDataBase> buildingData, Survivalist& survivalist) {
    Record("Run",
           {buildingData ? Text(static_cast<int>(buildingData->GetTypeBuilding())) : std::string("none")},
           {&windowCreateBuilding, &floorTileRoom, buildingData.get(), &survivalist});
}

}  // namespace nk
