#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "game/data/StoneMiningType.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

class DisplayExtractedCurrency;

// A stone mine; its four grades share the template and differ by ore. Pays whole coins each
// second from one second after it stands.
class StoneMining final : public SimpleBuilding {
public:
    StoneMining() : SimpleBuilding(TypeBuilding::StoneMiningCopper) {}

    Ref<nk::DisplayExtractedCurrency> DisplayExtractedCurrency;

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void Run(Survivalist* survivalist, FloorTileRoom* floorTile, StoneMiningType stoneMiningType);
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    StoneMiningType GetStoneMiningType() const { return _stoneMiningType; }
    int GetCoinPerSecond() const { return _coinPerSecond; }

private:
    void Tick();

    int _coinPerSecond = 0;
    StoneMiningType _stoneMiningType = StoneMiningType::Copper;
    std::shared_ptr<TimerQueue::Entry> _subInterval;
};

}  // namespace nk
