#include <benchmark/benchmark.h>

#include "engine/Core.h"
#include "tests/support/CountingNew.h"
#include "tests/support/SteadyLevel.h"

namespace nk {
namespace {

class Still final : public Component {};

// One object made and one destroyed each frame among N others: the cost must not grow with N.
void BM_CreateAndDestroyAFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("Still")->AddComponent<Still>();
    engine.RunFrames(2);
    for (auto _ : state) {
        GameObject* go = GameObject::Create("Passing");
        go->AddComponent<Still>();
        Destroy(go);
        engine.Tick(Engine::kFixedStepMicros);
    }
}
BENCHMARK(BM_CreateAndDestroyAFrame)->Arg(1000)->Arg(10000);

// A frame with N disabled components that never start (closed-door obstacles, hidden windows).
void BM_FrameWithDisabledComponents(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("Off")->AddComponent<Still>().SetEnabled(false);
    engine.RunFrames(2);
    for (auto _ : state) engine.Tick(Engine::kFixedStepMicros);
}
BENCHMARK(BM_FrameWithDisabledComponents)->Arg(10000);

// The steady level frame of the allocation test: allocations per frame (the goal is none) and time.
void BM_SteadyLevelFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    steady::BuildSteadyLevel();
    engine.RunFrames(2000);
    const long long before = AllocationsSoFar();
    long long frames = 0;
    for (auto _ : state) {
        engine.Tick(Engine::kFixedStepMicros);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_SteadyLevelFrame);

}  // namespace
}  // namespace nk
