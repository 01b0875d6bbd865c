/*
 * Passes art lookups to the shared display data, which must be set because it is used unchecked;
 * the description is a fixed text.
 */
#include "game/data/SurvivalistData.h"

namespace nk {

SurvivalistData::SurvivalistData(std::shared_ptr<DisplaySurvivalistsData> displaySurvivalistsData)
    : _displaySurvivalistsData(std::move(displaySurvivalistsData)) {}

const DisplaySurvivalistData& SurvivalistData::GetDisplayData(SurvivalistType type) const {
    return _displaySurvivalistsData->GetDisplayData(type);
}

std::string SurvivalistData::GetDescriptionBoss() const {
    return "Description";
}

}  // namespace nk
