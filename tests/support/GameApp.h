#pragma once
#include <memory>

#include "engine/di/Container.h"
#include "game/frame/EntryPointGame.h"
#include "support/GameHarness.h"

namespace nk {

// The real installer booted headless on a fresh harness. The clock is offline unless the
// options say otherwise, so tests never reach the network.
class GameApp {
public:
    // What the data folder holds at the boot: the save of a player who has started the game before
    // (so past the first start's welcome window, and otherwise the defaults), or nothing, as on a
    // first start.
    enum class Start { Returning, First };

    explicit GameApp(EntryPointGame::Options options = {}, uint64_t seed = 1, Start start = Start::Returning);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    GameHarness& Harness() { return _harness; }
    Engine& GetEngine() { return _harness.GetEngine(); }
    Container& GetContainer() { return *_container; }
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return _container->Resolve<T>();
    }

private:
    GameHarness _harness;  // declared first: the container goes before the engine
    std::unique_ptr<Container> _container;
};

}  // namespace nk
