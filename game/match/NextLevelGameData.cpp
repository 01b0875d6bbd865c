/*
 * Works out the played side and the night that follows from it, asking the statistics service on
 * each call.
 */
#include "game/match/NextLevelGameData.h"

#include "game/data/IStatsService.h"

namespace nk {

NextLevelGameData::NextLevelGameData(std::shared_ptr<IStatsService> statsService)
    : _statsService(std::move(statsService)) {}

TypeCharacter NextLevelGameData::TypeGame() const {
    return _statsService ? _statsService->CurrentTypeCharacter() : TypeCharacter::Survivalist;
}

// The stored number is left alone: with 4 selected, the boss side reads 15 and the survivalist
// side reads 4 again.
int NextLevelGameData::GetNumberLevel() const {
    return TypeGame() == TypeCharacter::Boss ? 15 : _numberLevel;
}

}  // namespace nk
