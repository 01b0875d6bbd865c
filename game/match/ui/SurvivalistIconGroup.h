#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class GameCoreCamera;
class IUIFactoryService;
class Survivalist;

// Stands in for a level's group of survivalist portraits until the match HUD is built: it keeps
// the match camera and asks the UI factory for one portrait per survivalist. The real one
// replaces this file.
class SurvivalistIconGroup : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IUIFactoryService> uiFactoryService);

    void Run(nk::GameCoreCamera* gameCoreCamera) { GameCoreCamera = gameCoreCamera; }
    void AddIcon(Survivalist& survivalist);
    int CountIcons() const { return _countIcons; }

    nk::GameCoreCamera* GameCoreCamera = nullptr;

private:
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    int _countIcons = 0;
};

}  // namespace nk
