#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class Engine;
class IAdapterAnalyticsService;
class IPreGameCoreService;
class ISceneLoaderService;
class IStatsService;

// Prepares the first start's tutorial: night 1 with fresh opponents and the tutorial flag, so the
// next survivalist night runs as the tutorial.
class CheckFirstStartGame final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService, std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                   std::shared_ptr<IPreGameCoreService> preGameCoreService);
    void Construct(std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);
    void SetFirstStartTutorial();

    // `nightkeep --tutorial`: prepares the tutorial as the first start does and loads night 1.
    static void StartTutorialNight(Engine& engine);

private:
    std::shared_ptr<IPreGameCoreService> _preGameCoreService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<ISceneLoaderService> _sceneLoaderService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
};

}  // namespace nk
