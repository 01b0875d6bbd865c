#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class GameCoreCamera;
class IUIFactoryService;
class Survivalist;

// The row of the night's survivalist portraits: it keeps the match camera and asks the UI factory
// for one portrait per survivalist, the player's first.
class SurvivalistIconGroup : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IUIFactoryService> uiFactoryService);

    void Run(nk::GameCoreCamera* gameCoreCamera);
    void AddIcon(Survivalist& survivalist);
    int CountIcons() const { return _countIcons; }

    nk::GameCoreCamera* GameCoreCamera = nullptr;

private:
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    int _countIcons = 0;
};

}  // namespace nk
