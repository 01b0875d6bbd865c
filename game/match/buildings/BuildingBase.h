#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/IMouseHandler.h"
#include "game/data/DataConditionBuilding.h"
#include "game/data/TypeBuilding.h"
#include "game/match/TypeBoss.h"

namespace nk {

class Boss;
class BuildingDataBase;
class BuildingUpgradeData;
class FloorTileRoom;
class IGameCoreService;
class IStaticDataService;
class IStatsService;
class IUIFactoryService;
class Room;
class Survivalist;
class TriggerBuildingSelf;

// Every building of a room derives from it (the door and the bed too): owner and tile, level and
// health, paid and free upgrades, removal with its refund, boss hits and the wreck, the
// upgrade-available marker over the player's own buildings, and the tap that opens the upgrade
// window. A kind adds its effect in Run, UpdateByCurrentLevel and OnDestroy.
class BuildingBase : public Component, public Injectable, public IMouseHandler {
public:
    // A release farther than this from the press (screen pixels) is a drag, not a tap.
    static constexpr float MaxTapDistancePixels = 10.0f;

    // Set in the template.
    Ref<GameObject> AvalaibleUpgradeDisplay;
    Ref<nk::TriggerBuildingSelf> TriggerBuildingSelf;

    // The owner's room, set by the kind's Run.
    Ref<nk::Room> Room;
    ReactiveProperty<int> CurrentHp{0};
    int MaxHp = 100;
    bool IsCanRemoved = true;
    ReactiveProperty<bool> AvailableUpgrade{false};

    Event<> Wrecked;
    Event<> Removed;
    // Raised before a boss hit takes its damage (handlers may still change the boss), then after.
    Event<Boss&> PreKicked;
    Event<Boss&> Kicked;

    BuildingBase();
    ~BuildingBase() override;

    void InjectFrom(Container& container) override;
    void ConstructBase(std::shared_ptr<IStaticDataService> staticDataService,
                       std::shared_ptr<IUIFactoryService> uiFactoryService,
                       std::shared_ptr<IGameCoreService> gameCoreService,
                       std::shared_ptr<IStatsService> statsService);

    // Virtual operations, in slot order.
    virtual void Upgrade();
    // survivalist: the owner (may be null for a door or bed before its sleeper); floorTile: the tile
    // it stands on (null for the door and the bed).
    virtual void Run(Survivalist* survivalist, FloorTileRoom* floorTile);
    virtual void Remove();
    virtual void Wreck();
    virtual std::shared_ptr<BuildingUpgradeData> GetNextUpgradeData();
    virtual std::shared_ptr<BuildingUpgradeData> GetCurrentUpgradeData();
    virtual void UpdateByCurrentLevel();
    void OnDestroy() override;
    virtual void TakeDamage(Boss& boss);

    void FreeUpgrade();
    // Area damage: never wrecks, even below 0.
    void TakeDamageRange(int countDamage);

    bool IsHasNextLevel() const;
    int GetCurrentNumberLevel() const { return _currentLevel; }
    TypeBuilding GetTypeBuilding() const;
    // The owner is the player's survivalist.
    bool IsMine() const;
    bool IsWrecked() const { return _isWrecked; }
    // The type of the last boss whose hit reached the building (None before any).
    TypeBoss LastKickedBy() const { return _lastKickedBy; }
    // Where it stands and whose it is, for the night record: kind, room, tile, level, mine.
    nlohmann::ordered_json RecordPlace() const;
    DataConditionBuilding GetDataCondition() const;
    Survivalist* GetSurvivalist() const { return _survivalist.Get(); }
    FloorTileRoom* GetFloorTile() const { return _floorTile.Get(); }
    const std::shared_ptr<BuildingDataBase>& GetDataBuilding() const { return _dataBuilding; }
    GameObject* GetCurrentDisplay() const { return _currentDisplayObject.Get(); }

    // Watches the owner's coins and energy for the upgrade availability (tied to this building).
    void SubscribeChangedCurrency(Survivalist& survivalist);

    // Presses on the building's collider.
    void OnMouseDown() override;
    void OnMouseUp() override;
    // Records a press at once (no tutorial check, no frame's wait).
    void BasicMouseDown();

protected:
    // Replaces the visible model by an instance of the template (nothing once wrecked or gone).
    void ShowModel(const std::string& modelTemplate);
    void SetDataBuilding(std::shared_ptr<BuildingDataBase> data) { _dataBuilding = std::move(data); }
    void SetSurvivalist(Survivalist* survivalist);
    void SetCurrentLevel(int level) { _currentLevel = level; }
    // The kind's own wreck may bypass the once-only base one (the door); it still marks the flag.
    void MarkWrecked() { _isWrecked = true; }
    void UpdateAvailableUpgrade();
    // Asks for the navigation update when the building carries an obstacle.
    void AskNavMeshUpdate();
    void SetLastKickedBy(TypeBoss type) { _lastKickedBy = type; }

    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IStatsService> _statsService;

private:
    void RecordPress();

    Ref<Survivalist> _survivalist;
    Ref<FloorTileRoom> _floorTile;
    Subscription _subChangedCountCoins;
    Subscription _subChangedCountEnergy;
    int _currentLevel = 1;
    std::shared_ptr<BuildingDataBase> _dataBuilding;
    Ref<GameObject> _currentDisplayObject;
    bool _isWrecked = false;
    bool _isRemoved = false;
    TypeBoss _lastKickedBy = TypeBoss::None;
    bool _isMouseDown = false;
    bool _isMouseDownOnUI = false;
    Vector2 _startPos;
    uint64_t _pressTicket = 0;
};

}  // namespace nk
