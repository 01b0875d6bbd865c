/*
 * Pays the owner coins from a repeating one-second timer and shows each payment in a popup. The
 * grade passed to Run selects both the building kind and the data record; the shorter Run uses the
 * grade already stored.
 */
#include "game/match/buildings/StoneMining.h"

#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/StoneMiningUpgradeData.h"
#include "game/match/DisplayExtractedCurrency.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"

namespace nk {

void StoneMining::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    Run(survivalist, floorTile, _stoneMiningType);
}

void StoneMining::Run(Survivalist* survivalist, FloorTileRoom* floorTile, StoneMiningType stoneMiningType) {
    if (!DisplayExtractedCurrency)
        DisplayExtractedCurrency =
            Ref<nk::DisplayExtractedCurrency>(nk::DisplayExtractedCurrency::Create(transform()));
    _stoneMiningType = stoneMiningType;
    // The kind is found by arithmetic, grade 2 giving kind 6, so the grades must keep the same
    // order and spacing in both enums.
    _typeBuilding = static_cast<TypeBuilding>(static_cast<int>(stoneMiningType) + 4);
    // Repeats the steps of SimpleBuilding::Run instead of calling it, because the data is looked
    // up by grade and not by kind. Room and data must be set before BuildingBase::Run and the
    // level refresh.
    Room = RoomOf(survivalist, floorTile);
    SetDataBuilding(_staticDataService->BuildingData()->GetStoneMiningByType(stoneMiningType));
    BuildingBase::Run(survivalist, floorTile);
    UpdateByCurrentLevel();
    _subInterval = Every(1.0f, [this] { Tick(); });
}

void StoneMining::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    // Whole coins only: the record's fraction is dropped.
    if (auto record = LevelRecord<StoneMiningUpgradeData>())
        _coinPerSecond = static_cast<int>(record->CoinPerSecond);
}

void StoneMining::Tick() {
    Survivalist* owner = GetSurvivalist();
    // The timer keeps running while the mine is wrecked; only the payment is skipped.
    if (!owner || IsWrecked()) return;
    owner->IncrementCoins(static_cast<float>(_coinPerSecond));
    if (nk::DisplayExtractedCurrency* popup = DisplayExtractedCurrency.Get())
        popup->ShowExtractedCurrency(TypeGameCoreCurrency::Coin, _coinPerSecond);
}

void StoneMining::OnDestroy() {
    SimpleBuilding::OnDestroy();
    Cancel(_subInterval);
}

}  // namespace nk
