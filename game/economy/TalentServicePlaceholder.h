#pragma once
#include <memory>
#include <vector>

#include "game/economy/ITalentService.h"

namespace nk {

// Stands in for the talent service until it is built: owns no talents, so records come back as
// they went in. It keeps every record it was asked about, for tests.
class TalentServicePlaceholder final : public ITalentService {
public:
    TalentServicePlaceholder() = default;

    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;

    std::vector<std::shared_ptr<BuildingUpgradeData>> UpgradeDataCalls;
};

}  // namespace nk
