#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class IGameCoreService;

// On every level scene: starts the night once the scene's components start.
class StarterLevel final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService);
    void Start() override;

private:
    std::shared_ptr<IGameCoreService> _gameCoreService;
};

}  // namespace nk
