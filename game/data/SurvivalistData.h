#pragma once
#include <memory>
#include <string>

#include "game/data/DisplaySurvivalistsData.h"
#include "game/data/RepairDoorData.h"

namespace nk {

// What every survivalist shares: walking speed, door repair and the art of each type.
class SurvivalistData {
public:
    float Speed = 3;
    nk::RepairDoorData RepairDoorData;

    explicit SurvivalistData(std::shared_ptr<DisplaySurvivalistsData> displaySurvivalistsData);

    const DisplaySurvivalistData& GetDisplayData(SurvivalistType type) const;
    std::string GetDescriptionBoss() const;

private:
    std::shared_ptr<DisplaySurvivalistsData> _displaySurvivalistsData;
};

}  // namespace nk
