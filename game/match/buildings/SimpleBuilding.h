#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/TimerQueue.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingUpgradeData.h"
#include "game/match/buildings/BuildingBase.h"

namespace nk {

class Door;

// A building kind that so far only stands, levels up and can be kicked: its data and its model,
// no effect of its own yet.
class SimpleBuilding : public BuildingBase {
public:
    explicit SimpleBuilding(TypeBuilding typeBuilding) : _typeBuilding(typeBuilding) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;

    TypeBuilding GetKind() const { return _typeBuilding; }

protected:
    // The current level's record as the kind's own type (null when the data gives another).
    template <typename T>
    std::shared_ptr<T> LevelRecord() {
        if (!GetDataBuilding()) return nullptr;
        return std::dynamic_pointer_cast<T>(BuildingBase::GetCurrentUpgradeData());
    }
    // A game-time timer owned by this building: every period seconds from now on, on the fixed step.
    std::shared_ptr<TimerQueue::Entry> Every(float periodSeconds, std::function<void()> action);
    // The door of the owner's room (null when there is none).
    Door* RoomDoor() const;
    static void Cancel(std::shared_ptr<TimerQueue::Entry>& entry);
    // The owner's room, or the tile's before the owner lies in a bed.
    static nk::Room* RoomOf(Survivalist* owner, FloorTileRoom* tile);

    TypeBuilding _typeBuilding;
};

}  // namespace nk
