/*
 * Creates one placeholder booster for each of nine survivalist types and returns it on request,
 * logging the requested type first.
 */
#include "game/match/boosters/BoostersServicePlaceholder.h"

namespace nk {

BoostersServicePlaceholder::BoostersServicePlaceholder() {
    for (auto type : {SurvivalistType::Draco, SurvivalistType::Rennie, SurvivalistType::Jay,
                      SurvivalistType::Boogie, SurvivalistType::Penny, SurvivalistType::Leather,
                      SurvivalistType::Muzzle, SurvivalistType::Billy, SurvivalistType::Lucius})
        _boosterSurvivalistByType[type] = std::make_shared<SurvivalistBoosterPlaceholder>(type);
}

std::shared_ptr<ISurvivalistBooster> BoostersServicePlaceholder::GetSurvivalistBooster(SurvivalistType type) {
    // Logs the type as asked for, even when the booster returned is Draco's.
    SurvivalistBoosterCalls.push_back(type);
    return PlaceholderBooster(type);
}

// Does the lookup without logging, so a test can inspect a booster and leave
// SurvivalistBoosterCalls unchanged.
std::shared_ptr<SurvivalistBoosterPlaceholder> BoostersServicePlaceholder::PlaceholderBooster(
    SurvivalistType type) const {
    auto it = _boosterSurvivalistByType.find(type);
    // The constructor registers Draco, so the iterator is valid after this fallback.
    if (it == _boosterSurvivalistByType.end()) it = _boosterSurvivalistByType.find(SurvivalistType::Draco);
    return it->second;
}

}  // namespace nk
