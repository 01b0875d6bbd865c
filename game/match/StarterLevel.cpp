/*
 * Keeps the match core it gets by injection and starts the game through it. Injection has to come
 * before Start, which throws std::logic_error without a core.
 */
#include "game/match/StarterLevel.h"

#include <stdexcept>

#include "engine/di/Container.h"
#include "game/match/IGameCoreService.h"

namespace nk {

void StarterLevel::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>());
}

void StarterLevel::Construct(std::shared_ptr<IGameCoreService> gameCoreService) {
    _gameCoreService = std::move(gameCoreService);
}

void StarterLevel::Start() {
    if (!_gameCoreService)
        throw std::logic_error("StarterLevel needs the match core (build the level scene with injection)");
    _gameCoreService->StartGame();
}

}  // namespace nk
