/*
 * Prepares the opponents of the next match and keeps them in a shared NextLevelGameData.
 * SelectNextLevelGame stores the night, and the two generate methods then build, shuffle and store
 * the lists, returning a copy as well. Both leave out the character the player currently has, so
 * the character and the night must be settled before they are called.
 */
#include "game/match/PreGameCoreService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"

namespace nk {

PreGameCoreService::PreGameCoreService(std::shared_ptr<IStatsService> statsService,
                                       std::shared_ptr<IStaticDataService> staticDataService)
    : _statsService(std::move(statsService)),
      _staticDataService(std::move(staticDataService)),
      _levelGameUserData(std::make_shared<NextLevelGameData>(_statsService)) {
    _levelGameUserData->_numberLevel = 1;
}

void PreGameCoreService::SetLevelGameUserData(std::shared_ptr<NextLevelGameData> value) {
    // The other methods use the record without a null check, so null is refused here.
    if (!value) throw std::invalid_argument("the pre-match record cannot be replaced by none");
    _levelGameUserData = std::move(value);
}

void PreGameCoreService::SelectNextLevelGame(int numberLevel) {
    _levelGameUserData->_numberLevel = numberLevel;
}

std::vector<SurvivalistType> PreGameCoreService::GenerateSurvivalistsNextLevel() {
    std::vector<SurvivalistType> survivalists = {SurvivalistType::Draco,  SurvivalistType::Rennie,
                                                 SurvivalistType::Jay,    SurvivalistType::Muzzle,
                                                 SurvivalistType::Boogie, SurvivalistType::Penny};
    // On the survivalist side the player's own character is taken out, leaving five of the six; on
    // the boss side all six remain.
    if (_levelGameUserData->TypeGame() == TypeCharacter::Survivalist)
        std::erase(survivalists, _statsService->CurrentSurvivalist());
    Shuffle(survivalists, Random::Source());
    _levelGameUserData->LastGeneratedSurvivalists = survivalists;
    return survivalists;
}

std::vector<TypeBoss> PreGameCoreService::GenerateBossNextLevel() {
    const bool bossSide = _levelGameUserData->TypeGame() == TypeCharacter::Boss;
    const int numberLevel = bossSide ? 15 : _levelGameUserData->_numberLevel;
    // This is a copy, so the erase and the shuffle below do not touch the level data.
    std::vector<TypeBoss> bosses = _staticDataService->GameLevelsData()->GetLevelData(numberLevel).TypeBosses;
    if (bossSide) {
        // At most one entry is removed: if the night lists the player's boss twice, one stays as
        // an opponent. A boss that is not listed removes nothing.
        auto mine = std::find(bosses.begin(), bosses.end(), _statsService->CurrentBoss());
        if (mine != bosses.end()) bosses.erase(mine);
    }
    Shuffle(bosses, Random::Source());
    _levelGameUserData->LastGeneratedBosses = bosses;
    return bosses;
}

}  // namespace nk
