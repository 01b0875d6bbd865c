#include "game/match/buildings/SimpleBuilding.h"

#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/StoneMining.h"

namespace nk {
namespace {
nk::Room* RoomOf(Survivalist* owner, FloorTileRoom* tile) {
    if (owner && owner->Room) return owner->Room.Get();
    return tile ? tile->GetRoom() : nullptr;
}
}  // namespace

void SimpleBuilding::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    Room = RoomOf(survivalist, floorTile);
    SetDataBuilding(_staticDataService->BuildingData()->GetBuildingDataByType(_typeBuilding));
    BuildingBase::Run(survivalist, floorTile);
    UpdateByCurrentLevel();
}

void SimpleBuilding::UpdateByCurrentLevel() {
    if (IsWrecked() || !GetDataBuilding()) return;
    auto record = GetDataBuilding()->GetLevelData(GetCurrentNumberLevel(), GetSurvivalist());
    if (record->DisplayData && !record->DisplayData->Object.empty()) ShowModel(record->DisplayData->Object);
}

void StoneMining::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    Run(survivalist, floorTile, _stoneMiningType);
}

void StoneMining::Run(Survivalist* survivalist, FloorTileRoom* floorTile, StoneMiningType stoneMiningType) {
    _stoneMiningType = stoneMiningType;
    _typeBuilding = static_cast<TypeBuilding>(static_cast<int>(stoneMiningType) + 4);
    Room = RoomOf(survivalist, floorTile);
    SetDataBuilding(_staticDataService->BuildingData()->GetStoneMiningByType(stoneMiningType));
    BuildingBase::Run(survivalist, floorTile);
    UpdateByCurrentLevel();
}

}  // namespace nk
