#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Core.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"

// Counts every allocation of the benchmark binary, so a frame can be checked for none.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// GCC sees malloc behind a replaced operator new and warns about the matching free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

class Walker final : public Component {
public:
    void FixedUpdate() override {
        _phase += 0.05f;
        transform().SetPosition(Vector2{_x + std::sin(_phase), _y + std::cos(_phase)});
    }
    float _x = 0, _y = 0, _phase = 0;
};

// A steady frame of the largest house with walkers moving through trigger colliders: allocations
// per frame (the goal is none) and time.
void BM_SteadyLevelFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    HouseBuilder::Build(LevelLayout::ForLevel(8));
    for (int i = 0; i < 15; ++i) {
        auto* go = GameObject::Create("Walker");
        auto& w = go->AddComponent<Walker>();
        w._x = static_cast<float>(i % 5) * 3.0f;
        w._y = static_cast<float>(i / 5) * 3.0f;
        go->AddComponent<CircleCollider2D>(0.4f);
    }
    engine.RunFrames(50);
    long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine.Tick(Engine::kFixedStepMicros);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_SteadyLevelFrame);

}  // namespace
}  // namespace nk
