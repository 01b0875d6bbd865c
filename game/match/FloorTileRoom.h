#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/IMouseHandler.h"
#include "game/data/DataConditionBuilding.h"
#include "game/data/TypeBuilding.h"

namespace nk {

class BuildingBase;
class IGameCoreService;
class IGameFactoryService;
class IStaticDataService;
class IUIFactoryService;
class LoopEmergence;
class Room;
class Survivalist;

// One building slot of a room. It holds at most one building; a tap on a free tile of the
// player's room opens the create-building window.
class FloorTileRoom final : public Component, public Injectable, public IMouseHandler {
public:
    static constexpr float MaxTapDistancePixels = 10.0f;

    // Set in the template: the tile's blinking plus.
    Ref<nk::LoopEmergence> LoopEmergencePlusIcon;

    // Free for building; the factory takes it, a removal frees it, a wreck leaves it taken.
    bool IsAvailableBuild = true;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IGameFactoryService> gameFactoryService,
                   std::shared_ptr<IStaticDataService> staticDataService);

    bool IsExistsBuilding() const;
    BuildingBase* GetBuilding() const;
    // The type of the building on the tile (None when empty).
    TypeBuilding GetTypeBuilding() const;
    // The building as a condition; none for an empty tile.
    std::optional<DataConditionBuilding> GetDataCondition() const;
    void RegisterBuilding(BuildingBase& buildingBase);
    void RegisterSurvivalist(Survivalist& survivalist);
    Survivalist* GetSurvivalist() const { return _survivalist.Get(); }
    // A uniformly drawn one of the room's other tiles nearest to this one (within 0.1); null
    // when the room has fewer than two tiles.
    FloorTileRoom* GetRandomClosestTile() const;
    void Run(nk::Room& room);
    nk::Room* GetRoom() const { return _room.Get(); }

    void OnMouseDown() override;
    void OnMouseUp() override;
    void BasicMouseDown();

private:
    void OnRemovedBuilding();
    void OnChangedCountCurrency(float value);
    void RecordPress();

    Ref<nk::Room> _room;
    Ref<Survivalist> _survivalist;
    Ref<BuildingBase> _buildingBase;
    Subscription _subRemoved;
    Subscription _subCoins, _subEnergy;
    bool _isMouseDown = false;
    Vector2 _startPos;
    bool _isMouseDownOnUI = false;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    std::shared_ptr<IStaticDataService> _staticDataService;
};

}  // namespace nk
