#pragma once
#include <stdexcept>
#include <string>

#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingUpgradeData.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BuildingBase.h"

namespace nk {

// Builds a kind for its owner on a tile of the owner's room through the real factory, paying
// its first price into the owner's wallet first, as the create window and the agents' queue do.
// Works with any of the match test worlds (they all resolve the factory and advance frames).
template <typename Kind, typename World>
Kind& BuildFor(World& world, Survivalist& owner, TypeBuilding type, FloorTileRoom& tile) {
    auto data = world.template Resolve<IStaticDataService>()->BuildingData()->GetBuildingDataByType(type);
    const PriceBuilding price = data->GetInitialData().GetPrice();
    owner.IncrementCoins(static_cast<float>(price.CountCoins));
    owner.IncrementEnergy(static_cast<float>(price.CountEnergy));
    auto factory = world.template Resolve<IGameFactoryService>();
    // Named owner: the player's survivalist of a test world need not be the night's.
    BuildingBase* building = factory->CreateAgentBuilding(owner, type, tile);
    auto* kind = dynamic_cast<Kind*>(building);
    if (!kind) throw std::logic_error("the factory made no building of the kind asked for");
    world.Frames(1);
    return *kind;
}

// The level record of a kind as its own type.
template <typename Record, typename World>
std::shared_ptr<Record> RecordOf(World& world, TypeBuilding type, int level,
                                 const Survivalist* owner = nullptr) {
    auto data = world.template Resolve<IStaticDataService>()->BuildingData()->GetBuildingDataByType(type);
    auto record = std::dynamic_pointer_cast<Record>(data->GetLevelData(level, owner));
    if (!record) throw std::logic_error("no record of that kind at level " + std::to_string(level));
    return record;
}

}  // namespace nk
