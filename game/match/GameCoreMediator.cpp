/*
 * Forwards debug actions to the game core service, which ignores a win when no night is running.
 */
#include "game/match/GameCoreMediator.h"

#include <stdexcept>

#include "engine/di/Container.h"
#include "game/match/IGameCoreService.h"
#include "game/match/Survivalist.h"

namespace nk {

void GameCoreMediator::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>());
}

void GameCoreMediator::Construct(std::shared_ptr<IGameCoreService> gameCoreService) {
    _gameCoreService = std::move(gameCoreService);
}

void GameCoreMediator::Win() {
    _gameCoreService->WinLevelSurvivalist();
}

void GameCoreMediator::IncEnergy() {
    // Without a survivalist of the player's, as on the boss side, the button does nothing; IncCoin
    // keeps to the same rule.
    if (Survivalist* mine = _gameCoreService->GetMineSurvivalist()) mine->IncrementEnergy(DebugIncrement);
}

void GameCoreMediator::IncCoin() {
    if (Survivalist* mine = _gameCoreService->GetMineSurvivalist()) mine->IncrementCoins(DebugIncrement);
}

}  // namespace nk
