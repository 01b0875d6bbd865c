/*
 * Pays energy to the owner from a check made on each fixed step, and shows the amount in a popup.
 * UpdateByCurrentLevel sets the amount, Collect pays it and _lastCollect keeps the time of the
 * last payment.
 */
#include "game/match/buildings/SolarBattery.h"

#include "engine/core/Engine.h"
#include "engine/rx/Rx.h"
#include "game/data/SolarBatteryUpgradeData.h"
#include "game/match/DisplayExtractedCurrency.h"
#include "game/match/Survivalist.h"

namespace nk {

void SolarBattery::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    // Created once and kept if Run is called again.
    if (!DisplayExtractedCurrency)
        DisplayExtractedCurrency =
            Ref<nk::DisplayExtractedCurrency>(nk::DisplayExtractedCurrency::Create(transform()));
    SimpleBuilding::Run(survivalist, floorTile);
    // On the fixed step: the payments follow game time, whatever the frames.
    _subEveryUpdate = Rx::EveryFixedUpdate().Subscribe([this] { Collect(); });
}

void SolarBattery::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    if (auto record = LevelRecord<SolarBatteryUpgradeData>())
        _countEnergyPerSeconds = record->CountEnergyPerSecond;
}

// Builds a copy of the next level's record with both prices replaced. The copy matters: writing
// into the record itself could change data that others hold. A missing record or one of another
// kind is returned as it is.
std::shared_ptr<BuildingUpgradeData> SolarBattery::GetNextUpgradeData() {
    auto record = BuildingBase::GetNextUpgradeData();
    auto own = std::dynamic_pointer_cast<SolarBatteryUpgradeData>(record);
    if (!own || !GetDataBuilding()) return record;
    // Its records carry no energy price; what an upgrade charges is the table's.
    auto shown = std::make_shared<SolarBatteryUpgradeData>(*own);
    const PriceBuilding price = GetDataBuilding()->GetPriceByLevel(GetCurrentNumberLevel() + 1);
    shown->PriceCoins = price.CountCoins;
    shown->PriceEnergy = price.CountEnergy;
    return shown;
}

void SolarBattery::Collect() {
    Survivalist* owner = GetSurvivalist();
    if (!owner || IsWrecked()) return;
    const float now = static_cast<float>(static_cast<double>(Engine::Current().TimeMicros()) / 1e6);
    // Strictly more than one second: after a payment at 12.5 the step at 13.5 pays nothing and the
    // next one does. As _lastCollect starts at 0, a battery built after the first second of game
    // time pays on its first step.
    if (!(now > _lastCollect + 1.0f)) return;
    _lastCollect = now;
    owner->IncrementEnergy(static_cast<float>(_countEnergyPerSeconds));
    if (nk::DisplayExtractedCurrency* popup = DisplayExtractedCurrency.Get())
        popup->ShowExtractedCurrency(TypeGameCoreCurrency::Energy, _countEnergyPerSeconds);
}

void SolarBattery::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subEveryUpdate.Dispose();
}

}  // namespace nk
