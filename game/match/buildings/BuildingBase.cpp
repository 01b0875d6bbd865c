/*
 * Carries a building from its placement to its end. Run binds the owner and the tile and starts
 * watching the owner's currency; each change there, and each level gained, reruns
 * UpdateAvailableUpgrade. Boss hits enter through TakeDamage and may end in Wreck, while a sale
 * goes through Remove; _isWrecked and _isRemoved keep each ending from running twice. Both endings
 * raise their event before they ask for the object's destruction, so handlers still find the
 * building. A tap is split in two: RecordPress stores where it began, and OnMouseUp decides
 * whether it opens the window.
 */
#include "game/match/buildings/BuildingBase.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/Input.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingUpgradeData.h"
#include "game/data/EnumNames.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/frame/ExtensionsInput.h"
#include "game/match/Boss.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/TriggerBuildingSelf.h"
#include "game/match/tutorial/TutorialElement.h"
#include "game/match/tutorial/TutorialSteps.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

// The tile's own room has priority; the Room reference serves only a building without a tile. A
// place that can't be found stays -1 for the room, while an unknown tile index is left out of the
// record altogether.
NightRecord::Fields BuildingBase::RecordPlace() const {
    int room = -1, tile = -1;
    if (FloorTileRoom* floorTile = _floorTile.Get()) {
        if (nk::Room* tileRoom = floorTile->GetRoom()) {
            room = tileRoom->NumberRoom;
            for (size_t i = 0; i < tileRoom->TilesRoom.size(); ++i)
                if (tileRoom->TilesRoom[i].Get() == floorTile) tile = static_cast<int>(i);
        }
    } else if (nk::Room* own = Room.Get()) {
        room = own->NumberRoom;
    }
    NightRecord::Fields fields{{"kind", EnumNames::Name(GetTypeBuilding())}, {"room", room}};
    if (tile >= 0) fields["tile"] = tile;
    fields["level"] = _currentLevel;
    fields["mine"] = IsMine();
    return fields;
}

BuildingBase::BuildingBase() = default;
BuildingBase::~BuildingBase() = default;

void BuildingBase::InjectFrom(Container& container) {
    ConstructBase(container.Resolve<IStaticDataService>(), container.Resolve<IUIFactoryService>(),
                  container.Resolve<IGameCoreService>(), container.Resolve<IStatsService>());
}

void BuildingBase::ConstructBase(std::shared_ptr<IStaticDataService> staticDataService,
                                 std::shared_ptr<IUIFactoryService> uiFactoryService,
                                 std::shared_ptr<IGameCoreService> gameCoreService,
                                 std::shared_ptr<IStatsService> statsService) {
    _staticDataService = std::move(staticDataService);
    _uiFactoryService = std::move(uiFactoryService);
    _gameCoreService = std::move(gameCoreService);
    _statsService = std::move(statsService);
}

void BuildingBase::Upgrade() {
    // IsHasNextLevel also rejects a building without data, so _dataBuilding can be used unchecked
    // below.
    if (_isWrecked || !IsHasNextLevel()) return;
    // The caller checked affordability against the booster-adjusted view; the charge is the table
    // price. Re-check it so that the wallet never goes negative through an upgrade.
    const PriceBuilding price = _dataBuilding->GetPriceByLevel(_currentLevel + 1);
    Survivalist* owner = _survivalist.Get();
    // An owner with exactly the price may pay. Without an owner the check is skipped and the level
    // is gained with no charge.
    if (owner && (owner->CountCoins.Value() < static_cast<float>(price.CountCoins) ||
                  owner->CountEnergy.Value() < static_cast<float>(price.CountEnergy)))
        return;
    // The level rises before the charge, because a change of currency runs UpdateAvailableUpgrade,
    // which prices _currentLevel + 1. Going from level 3 to 4, it must already look at the price
    // of level 5.
    ++_currentLevel;
    if (owner) owner->GiveCurrency(price);
    UpdateByCurrentLevel();
    UpdateAvailableUpgrade();
    if (NightRecord::Enabled()) {
        NightRecord::Fields fields = RecordPlace();
        fields["coins"] = price.CountCoins;
        fields["energy"] = price.CountEnergy;
        NightRecord::Event("building_upgraded", fields);
    }
}

void BuildingBase::FreeUpgrade() {
    // An ad that ends after the building went (or reached its top) gives nothing.
    if (_isWrecked || _isRemoved || gameObject().IsDestroyPending() || !IsHasNextLevel()) return;
    ++_currentLevel;
    UpdateByCurrentLevel();
    UpdateAvailableUpgrade();
    if (NightRecord::Enabled()) {
        NightRecord::Fields fields = RecordPlace();
        fields["free"] = true;
        NightRecord::Event("building_upgraded", fields);
    }
}

// The owner is stored before the subscription is made, as the currency handlers read it through
// _survivalist.
void BuildingBase::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    _survivalist = survivalist;
    _floorTile = floorTile;
    if (floorTile) floorTile->IsAvailableBuild = false;
    if (survivalist) SubscribeChangedCurrency(*survivalist);
    TutorialSteps::AddToBuilding(*this);
    AskNavMeshUpdate();
}

void BuildingBase::AskNavMeshUpdate() {
    // A building that carries an obstacle closes its tile: its coming and going shows from the
    // next update.
    if (_gameCoreService && gameObject().GetComponent<NavMeshObstacle>()) _gameCoreService->UpdateNavMesh();
}

// Changes the reference alone: the currency subscriptions stay as they were, so a new owner also
// needs SubscribeChangedCurrency.
void BuildingBase::SetSurvivalist(Survivalist* survivalist) {
    _survivalist = survivalist;
}

void BuildingBase::Remove() {
    // Once: a second press in the frame before the object goes must not refund again.
    if (_isWrecked || _isRemoved) return;
    _isRemoved = true;
    int refund = 0;
    if (Survivalist* owner = _survivalist.Get()) {
        // The record is asked for without a survivalist, unlike in GetCurrentUpgradeData, so
        // nothing of the owner's enters the refund.
        auto record = _dataBuilding->GetLevelData(_currentLevel, nullptr);
        refund = record->GetCommonData().RewardRemove;
        owner->IncrementCoins(static_cast<float>(refund));
    }
    if (NightRecord::Enabled()) {
        NightRecord::Fields fields = RecordPlace();
        fields["refund"] = refund;
        NightRecord::Event("building_removed", fields);
    }
    // The tile is released before Removed is raised, so a handler already sees it as free to build
    // on.
    if (FloorTileRoom* tile = _floorTile.Get()) tile->IsAvailableBuild = true;
    Removed.Raise();
    if (!gameObject().IsDestroyPending()) Destroy(&gameObject());
    AskNavMeshUpdate();
}

// Unlike Remove, it pays no refund and doesn't itself mark the tile as free.
void BuildingBase::Wreck() {
    if (_isWrecked) return;
    // Set before the event, so a handler that leads back here returns at once.
    _isWrecked = true;
    if (NightRecord::Enabled()) {
        NightRecord::Fields fields = RecordPlace();
        fields["by"] = EnumNames::Name(_lastKickedBy);
        NightRecord::Event("building_wrecked", fields);
    }
    Wrecked.Raise();
    // A handler of Wrecked may already have asked for the destruction.
    if (!gameObject().IsDestroyPending()) Destroy(&gameObject());
    AskNavMeshUpdate();
}

// Needs _dataBuilding to be set, and doesn't check for a next level: callers ask IsHasNextLevel
// first.
std::shared_ptr<BuildingUpgradeData> BuildingBase::GetNextUpgradeData() {
    return _dataBuilding->GetLevelData(_currentLevel + 1, _survivalist.Get());
}

std::shared_ptr<BuildingUpgradeData> BuildingBase::GetCurrentUpgradeData() {
    return _dataBuilding->GetLevelData(_currentLevel, _survivalist.Get());
}

void BuildingBase::UpdateByCurrentLevel() {}

// The currency handlers hold a plain this pointer, so they must be cut off before the building
// goes. A kind that overrides this has to call it.
void BuildingBase::OnDestroy() {
    _subChangedCountCoins.Dispose();
    _subChangedCountEnergy.Dispose();
}

void BuildingBase::TakeDamage(Boss& boss) {
    // A wrecked building is gone for the night, even while its object waits for the frame's end.
    if (_isWrecked) return;
    // A PreKicked handler may kill the boss, as the dark mirror can. The Ref tells whether it is
    // still there before its damage is read through the plain reference.
    Ref<Boss> kicker(boss);
    _lastKickedBy = boss.GetTypeBoss();
    PreKicked.Raise(boss);
    if (!kicker) return;
    // The damage is read after PreKicked, so a change made by a handler counts in this hit. With
    // 150 health and hits of 40 the building goes to 110, 70, 30 and -10, and the fourth hit
    // wrecks it.
    CurrentHp = CurrentHp.Value() - boss.GetCountDamage();
    Kicked.Raise(boss);
    if (CurrentHp.Value() <= 0) Wreck();
}

void BuildingBase::TakeDamageRange(int countDamage) {
    // A building with 20 health that takes 50 stands at -30 until the next boss hit, which finds
    // it at or below 0 and wrecks it.
    CurrentHp = CurrentHp.Value() - countDamage;
}

bool BuildingBase::IsHasNextLevel() const {
    // With a top level of 10, level 9 gives true and level 10 false.
    return _dataBuilding && _currentLevel < _dataBuilding->GetMaxLevelNumber();
}

TypeBuilding BuildingBase::GetTypeBuilding() const {
    return _dataBuilding ? _dataBuilding->GetTypeBuilding() : TypeBuilding::None;
}

bool BuildingBase::IsMine() const {
    Survivalist* owner = _survivalist.Get();
    return owner && owner->IsMine();
}

DataConditionBuilding BuildingBase::GetDataCondition() const {
    return DataConditionBuilding(GetTypeBuilding(), _currentLevel);
}

void BuildingBase::SubscribeChangedCurrency(Survivalist& survivalist) {
    _subChangedCountCoins =
        survivalist.CountCoins.Subscribe([this](const float&) { UpdateAvailableUpgrade(); });
    _subChangedCountEnergy =
        survivalist.CountEnergy.Subscribe([this](const float&) { UpdateAvailableUpgrade(); });
}

void BuildingBase::UpdateAvailableUpgrade() {
    Survivalist* owner = _survivalist.Get();
    bool available = false;
    if (owner && IsHasNextLevel()) {
        const PriceBuilding price = _dataBuilding->GetPriceByLevel(_currentLevel + 1);
        available = owner->CountCoins.Value() >= static_cast<float>(price.CountCoins) &&
                    owner->CountEnergy.Value() >= static_cast<float>(price.CountEnergy);
    }
    // The marker shows only over the player's own buildings, while AvailableUpgrade is set for
    // other owners too. A null owner leaves available false, so owner isn't dereferenced here.
    if (GameObject* marker = AvalaibleUpgradeDisplay.Get()) marker->SetActive(available && owner->IsMine());
    AvailableUpgrade = available;
}

void BuildingBase::OnMouseDown() {
    // While the tutorial runs, the building it names opens only at its own step.
    if (auto* element = gameObject().GetComponent<TutorialElement>(); element && !element->OnMouseDownCheck()) return;
    // The press is taken a frame later, as the pointer's UI state settles by then.
    Engine::Current().NextFrame(*this, [this] { RecordPress(); });
}

void BuildingBase::BasicMouseDown() {
    RecordPress();
}

void BuildingBase::RecordPress() {
    // Whether the pointer was over the UI is kept from the press, so OnMouseUp judges the tap by
    // where it began.
    _isMouseDownOnUI = ExtensionsInput::CheckIsClickMouseOnUI();
    _isMouseDown = true;
    _startPos = Input::MousePosition();
}

void BuildingBase::OnMouseUp() {
    if (!_isMouseDown) return;
    const Vector2 d = Input::MousePosition() - _startPos;
    // A move of 6 by 8 pixels is exactly 10 and still a tap; 7 by 8 is about 10.6 and a drag.
    if (std::sqrt(d.x * d.x + d.y * d.y) > MaxTapDistancePixels) return;
    if (_isMouseDownOnUI) return;
    _isMouseDown = false;
    if (_uiFactoryService->IsBlockingRaycast()) return;
    Survivalist* owner = _survivalist.Get();
    if (!owner || !owner->IsMine()) return;
    _uiFactoryService->ShowBuildingUpgradeWindow(*this);
}

void BuildingBase::ShowModel(const std::string& modelTemplate) {
    if (_isWrecked || gameObject().IsDestroyPending()) return;
    // The old model is let go before the new one is made. A failed creation is logged with both
    // names and thrown on, so the caller learns of it.
    if (GameObject* current = _currentDisplayObject.Get()) Destroy(current);
    try {
        _currentDisplayObject = Resources::Instantiate(modelTemplate, &transform(), transform().Position());
    } catch (const std::exception& e) {
        GameObject* current = _currentDisplayObject.Get();
        Log::Error(Str("building model swap failed: template \"",
                       modelTemplate.empty() ? "null" : modelTemplate, "\", _currentDisplayObject \"",
                       current ? current->Name() : std::string("null"), "\", building \"",
                       gameObject().Name(), "\": ", e.what()));
        throw;
    }
}

void TriggerBuildingSelf::Run(BuildingBase& building) {
    _building = building;
}

}  // namespace nk
