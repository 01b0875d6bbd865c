#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class IGameCoreService;

// Debug buttons of a level scene: win at once, or give the player's survivalist resources.
class GameCoreMediator final : public Component, public Injectable {
public:
    static constexpr float DebugIncrement = 200000;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService);

    void Win();
    void IncEnergy();
    void IncCoin();

private:
    std::shared_ptr<IGameCoreService> _gameCoreService;
};

}  // namespace nk
