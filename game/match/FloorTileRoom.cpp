/*
 * Lets the player tap a floor tile to open the building window, and keeps track of the building
 * that stands on it. A press is recorded with its position and whether it was on the UI, and the
 * release decides whether it was a tap by the tile's own player. Registering a building or a
 * survivalist subscribes the tile to its changes: a removal frees the tile, and a change of
 * currency starts or stops the plus icon. The tile can also pick a random nearest neighbour from
 * its room's list.
 */
#include "game/match/FloorTileRoom.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/ui/Input.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/frame/ExtensionsInput.h"
#include "game/match/IGameCoreService.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/tutorial/TutorialElement.h"
#include "game/match/tutorial/TutorialSteps.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/LoopEmergence.h"

namespace nk {

void FloorTileRoom::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>(), container.Resolve<IUIFactoryService>(),
              container.Resolve<IGameFactoryService>(), container.Resolve<IStaticDataService>());
}

void FloorTileRoom::Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                              std::shared_ptr<IUIFactoryService> uiFactoryService,
                              std::shared_ptr<IGameFactoryService> gameFactoryService,
                              std::shared_ptr<IStaticDataService> staticDataService) {
    _gameCoreService = std::move(gameCoreService);
    _uiFactoryService = std::move(uiFactoryService);
    _gameFactoryService = std::move(gameFactoryService);
    _staticDataService = std::move(staticDataService);
}

// A wrecked building no longer counts, even while the ref to it is still alive. The getters below
// go through this test, so they report an empty tile in that case.
bool FloorTileRoom::IsExistsBuilding() const {
    BuildingBase* building = _buildingBase.Get();
    return building && !building->IsWrecked();
}

BuildingBase* FloorTileRoom::GetBuilding() const {
    return IsExistsBuilding() ? _buildingBase.Get() : nullptr;
}

TypeBuilding FloorTileRoom::GetTypeBuilding() const {
    BuildingBase* building = GetBuilding();
    return building ? building->GetTypeBuilding() : TypeBuilding::None;
}

// An empty tile gives nullopt, so callers can tell it from a building's condition.
std::optional<DataConditionBuilding> FloorTileRoom::GetDataCondition() const {
    BuildingBase* building = GetBuilding();
    if (!building) return std::nullopt;
    return building->GetDataCondition();
}

// The tile follows one building at a time: a second call replaces both the ref and the
// subscription.
void FloorTileRoom::RegisterBuilding(BuildingBase& buildingBase) {
    _buildingBase = buildingBase;
    _subRemoved = buildingBase.Removed.Subscribe([this] { OnRemovedBuilding(); });
}

void FloorTileRoom::OnRemovedBuilding() {
    _buildingBase.Reset();
    _subRemoved.Dispose();
}

// Coins and energy share one handler, since a change in either may alter what can be bought.
void FloorTileRoom::RegisterSurvivalist(Survivalist& survivalist) {
    _survivalist = survivalist;
    _subCoins = survivalist.CountCoins.Subscribe([this](const float& v) { OnChangedCountCurrency(v); });
    _subEnergy = survivalist.CountEnergy.Subscribe([this](const float& v) { OnChangedCountCurrency(v); });
}

// The new amount is ignored; the building data is asked about the survivalist as a whole. Only the
// player's own survivalist moves the icon.
void FloorTileRoom::OnChangedCountCurrency(float) {
    Survivalist* survivalist = _survivalist.Get();
    if (!survivalist || !survivalist->IsMine()) return;
    LoopEmergence* plus = LoopEmergencePlusIcon.Get();
    if (!plus || !_staticDataService) return;
    if (_staticDataService->BuildingData()->CanBuySomething(*survivalist))
        plus->StartLoop();
    else
        plus->StopLoop();
}

// Gives a random one of the nearest tiles, where distances within 0.1 count as equal. Distances
// 1.0, 2.0 and 1.05 leave the first and the third to choose from. Returns null without a room or
// another living tile.
FloorTileRoom* FloorTileRoom::GetRandomClosestTile() const {
    Room* room = _room.Get();
    if (!room || room->TilesRoom.size() < 2) return nullptr;
    std::vector<FloorTileRoom*> closest;
    float m = std::numeric_limits<float>::max();
    const Vector3 self = transform().Position();
    for (const auto& tile : room->TilesRoom) {
        FloorTileRoom* t = tile.Get();
        if (!t || t == this) continue;
        const float d = Vector3::Distance(self, t->transform().Position());
        if (d < m - 0.1f) {
            // A clearly nearer tile throws away the ties gathered so far.
            closest.assign(1, t);
            m = d;
        } else if (std::fabs(d - m) <= 0.1f) {
            closest.push_back(t);
        }
    }
    if (closest.empty()) return nullptr;
    return closest[static_cast<size_t>(Random::Range(0, static_cast<int>(closest.size())))];
}

void FloorTileRoom::Run(nk::Room& room) {
    _room = room;
    TutorialSteps::AddToTile(*this, room.NumberRoom);
}

void FloorTileRoom::OnMouseDown() {
    // While the tutorial runs, a tile it names acts only at its own step.
    if (auto* element = gameObject().GetComponent<TutorialElement>(); element && !element->OnMouseDownCheck()) return;
    // Taken a frame later, once the pointer's UI state has settled.
    Engine::Current().NextFrame(*this, [this] { RecordPress(); });
}

// Records the press at once, without the tutorial check and the one-frame wait of OnMouseDown.
void FloorTileRoom::BasicMouseDown() {
    RecordPress();
}

// Stores what OnMouseUp needs to judge the release.
void FloorTileRoom::RecordPress() {
    _isMouseDownOnUI = ExtensionsInput::CheckIsClickMouseOnUI();
    _isMouseDown = true;
    _startPos = Input::MousePosition();
}

void FloorTileRoom::OnMouseUp() {
    // A press that began on the UI is used up here, so releasing it over the tile opens nothing.
    if (_isMouseDownOnUI) {
        _isMouseDownOnUI = false;
        return;
    }
    if (!_isMouseDown) return;
    const Vector2 d = Input::MousePosition() - _startPos;
    // The straight distance between press and release decides: a shift of 3 and 4 pixels counts as
    // 5. Anything beyond the limit is a drag, not a tap.
    if (std::sqrt(d.x * d.x + d.y * d.y) > MaxTapDistancePixels) return;
    _isMouseDown = false;
    if (!_uiFactoryService || _uiFactoryService->IsBlockingRaycast()) return;
    Survivalist* sleeper = _survivalist.Get();
    // Building needs the tile to be open for it and a registered survivalist that belongs to the
    // player; another's room does not react.
    if (!IsAvailableBuild || !sleeper || !sleeper->IsMine()) return;
    _uiFactoryService->ShowCreateBuildingWindow(*this);
}

}  // namespace nk
