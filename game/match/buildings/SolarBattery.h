#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

class DisplayExtractedCurrency;

// The solar battery: energy for its owner, about once a second from the first step after it
// stands.
class SolarBattery final : public SimpleBuilding {
public:
    SolarBattery() : SimpleBuilding(TypeBuilding::SolarBattery) {}

    Ref<nk::DisplayExtractedCurrency> DisplayExtractedCurrency;

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    // The next level with the price an upgrade charges (the table's, energy included).
    std::shared_ptr<BuildingUpgradeData> GetNextUpgradeData() override;
    void OnDestroy() override;

    int GetCountEnergyPerSeconds() const { return _countEnergyPerSeconds; }

private:
    void Collect();

    int _countEnergyPerSeconds = 0;
    float _lastCollect = 0;
    Subscription _subEveryUpdate;
};

}  // namespace nk
