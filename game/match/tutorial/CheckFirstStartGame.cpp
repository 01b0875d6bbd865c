/*
 * Sets up the tutorial night through the pre-game service. Both entry points share Prepare:
 * SetFirstStartTutorial uses the injected service and leaves loading the scene to others, while
 * the static StartTutorialNight takes its services from the engine's container and loads the level
 * itself.
 */
#include "game/match/tutorial/CheckFirstStartGame.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "game/data/IStatsService.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/online/IAdapterAnalyticsService.h"

namespace nk {
namespace {
// Generates the survivalists and the boss, selects level 1 and raises the tutorial flag. It loads
// nothing, so it has to run before the scene that reads these choices is loaded.
void Prepare(IPreGameCoreService& preGame) {
    preGame.GenerateSurvivalistsNextLevel();
    preGame.GenerateBossNextLevel();
    preGame.SelectNextLevelGame(1);
    preGame.SetTutorial(true);
}
}  // namespace

void CheckFirstStartGame::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>(), container.Resolve<ISceneLoaderService>(),
              container.Resolve<IPreGameCoreService>());
    Construct(container.Resolve<IAdapterAnalyticsService>());
}

void CheckFirstStartGame::Construct(std::shared_ptr<IStatsService> statsService,
                                    std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                                    std::shared_ptr<IPreGameCoreService> preGameCoreService) {
    _statsService = std::move(statsService);
    _sceneLoaderService = std::move(sceneLoaderService);
    _preGameCoreService = std::move(preGameCoreService);
}

void CheckFirstStartGame::Construct(std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService) {
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
}

void CheckFirstStartGame::SetFirstStartTutorial() {
    // Does nothing when the service was not injected, unlike the static path, which throws if
    // there is no container.
    if (_preGameCoreService) Prepare(*_preGameCoreService);
}

void CheckFirstStartGame::StartTutorialNight(Engine& engine) {
    Container* container = engine.GetContainer();
    if (!container) throw std::logic_error("the tutorial starts only in a booted game");
    // Preparation comes first, because the loader takes whichever level is selected at the time of
    // the call.
    Prepare(*container->Resolve<IPreGameCoreService>());
    container->Resolve<ISceneLoaderService>()->LoadCurrentSelectedLevel();
}

}  // namespace nk
