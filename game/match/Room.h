#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/rx/Observable.h"
#include "game/data/DataConditionBuilding.h"
#include "game/data/TypeBuilding.h"

namespace nk {

class Bed;
class Boss;
class Collider2D;
class Door;
class FloorTileRoom;
class IGameCoreService;
class IGameFactoryService;
class IUIFactoryService;
class Survivalist;

// One room of the house: its bed, its door, its floor tiles and the trigger that covers it. It
// knows who is inside, who sleeps in the bed and whether bosses are inside, and answers the
// building rules that depend on the room.
class Room final : public Component, public Injectable {
public:
    // Set in the scene.
    Ref<nk::Bed> Bed;
    Ref<nk::Door> Door;
    std::vector<Ref<FloorTileRoom>> TilesRoom;
    Ref<Collider2D> RoomCollider;
    int NumberRoom = 0;

    // True once a survivalist lies in the bed; never false again.
    ReactiveProperty<bool> RoomBusy{false};
    // True while at least one boss is inside the room collider.
    ReactiveProperty<bool> BossInRoom{false};
    Ref<Survivalist> SurvivalistOnBed;
    // Inside the room collider, in order of entry (a survivalist that enters twice is listed twice).
    std::vector<Ref<Survivalist>> SurvivalistsInRoom;
    // Raised at the start of each boss kick of the room's door (the crucifixion listens).
    Event<Boss&> Cursed;
    // The door's Attacked, followed from Run on (false again once the door is gone).
    ReactiveProperty<bool> Attacked{false};

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IGameFactoryService> gameFactoryService);

    // Once, at the night's start.
    void Run();
    // The bed calls it when a survivalist lies down.
    void RegisterSurvivalist(Survivalist& survivalist);
    void DriveAwayExtraSurvivalists();
    // Null when no tile is free.
    FloorTileRoom* GetFreeTileClosestToTheDoor() const;
    FloorTileRoom* GetRandomFreeTile() const;
    FloorTileRoom* GetRandomTile() const;
    bool CheckConditionTargetBuilding(TypeBuilding typeBuilding, int targetLevel) const;
    // The bed's, the door's, then each built tile's, in tile order.
    std::vector<DataConditionBuilding> GetDataConditionBuildings() const;
    int GetCountBuilding(TypeBuilding targetTypeBuilding) const;
    void OnWrecked();

    bool IsBossInRoom(const Boss& boss) const;
    size_t CountBossesInRoom() const;
    bool HasRun() const { return _hasRun; }

    void OnDestroy() override;

private:
    void OnEnter(Collider2D& other);
    void OnExit(Collider2D& other);
    void RemoveBoss(Boss* boss);

    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    std::vector<Ref<Boss>> _bossesInRoom;
    Subscription _subTriggerEnter, _subTriggerExit;
    Subscription _subBedWrecked;
    Subscription _subDoorAttacked;
    Subscription _subDoorGone;
    CompositeDisposable _subBossDeaths;
    bool _hasRun = false;
};

}  // namespace nk
