#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/di/Container.h"
#include "game/match/LevelScenes.h"
#include "game/match/match_test_core.h"
#include "support/GameHarness.h"

namespace nk {

class Bed;
class Door;
class NightRecord;
class Room;

// What the house, survivalist and boss worlds share: a harness, the services of a night around
// the test core, and a level's house run as the core runs it (the night is not started).
class MatchTestWorld {
public:
    MatchTestWorld(const MatchTestWorld&) = delete;
    MatchTestWorld& operator=(const MatchTestWorld&) = delete;

    Engine& GetEngine() { return _harness.GetEngine(); }
    GameHarness& Harness() { return _harness; }
    Container& GetContainer() { return *_container; }
    MatchTestCore& Core() { return *_core; }
    LevelScene& Scene() { return _scene; }
    NightRecord& Record();
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return _container->Resolve<T>();
    }

    void Advance(double seconds) { _harness.Advance(seconds); }
    void Frames(int count) { _harness.Frames(count); }
    double Now();
    // Frames until the condition holds or the time runs out; true when it held.
    bool AdvanceUntil(const std::function<bool()>& condition, double maxSeconds);

    Room& RoomNumber(int number);
    Bed& BedOf(int number);
    Door& DoorOf(int number);

protected:
    MatchTestWorld(int level, uint64_t seed);
    ~MatchTestWorld();

    template <typename T>
    static std::function<std::shared_ptr<T>(Container&)> Make() {
        return [](Container&) { return std::make_shared<T>(); };
    }
    // Binds the real data, statistics, shop, UI and game factories, scene loader, settings, ads
    // and translation, with the input and boosters bindInput binds and the test core; then starts
    // them and makes this engine's container.
    void StartServices(const std::function<void(Container&)>& bindInput);
    // Builds the level's house and runs its rooms, handing them to the core.
    void BuildScene();

    GameHarness _harness;
    std::shared_ptr<MatchTestCore> _core;
    std::unique_ptr<Container> _container;
    LevelScene _scene;
    int _level;
};

}  // namespace nk
