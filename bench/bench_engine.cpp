/*
 * Measures what the engine's basic machinery costs per element: updating components, pending
 * timers and routines, and subscribers of a reactive value. Each benchmark builds its population
 * first, then times only the repeated step, and divides by the population in a counter.
 */
#include <benchmark/benchmark.h>

#include "engine/Core.h"

namespace nk {
namespace {

// Its Update does next to nothing, so the time measured is that of the engine's calls.
class Spinner final : public Component {
public:
    void Update() override { _angle += 1.0f; }

private:
    float _angle = 0;
};

// One frame with N active components that have Update.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    // An untimed first frame takes the one-off work of starting the new components.
    engine.RunFrames(1);
    for (auto _ : state) engine.Tick(Engine::kFixedStepMicros);
    state.SetItemsProcessed(state.iterations() * count);
    // The inverted rate is time per component: a frame of 1 ms with 10000 components shows as 100
    // ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000);

class Waiter final : public Component {
public:
    Routine Wait() { co_await WaitForSeconds(1e6); }
};

// A frame while N game-time timers and N routines wait far in the future.
void BM_FrameWithPendingTimersAndRoutines(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<Subscription> timers;
    auto* host = GameObject::Create("Host");
    auto& waiter = host->AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) {
        // Each pass adds one timer and one routine, hence the factor of 2 in the counter below.
        timers.push_back(Rx::Timer(1e6).Subscribe([] {}));
        waiter.StartCoroutine(waiter.Wait());
    }
    engine.RunFrames(1);
    for (auto _ : state) engine.Tick(Engine::kFixedStepMicros);
    state.counters["ns_per_element"] =
        benchmark::Counter(2.0 * count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithPendingTimersAndRoutines)->Arg(10000);

// One change of a reactive value with N subscribers.
void BM_ReactiveRaise(benchmark::State& state) {
    ReactiveProperty<int> value(0);
    const int count = static_cast<int>(state.range(0));
    int64_t sink = 0;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < count; ++i) subscriptions.push_back(value.Subscribe([&sink](const int& v) { sink += v; }));
    // Starts above the initial 0 and rises, so every call is a real change of value.
    int next = 1;
    for (auto _ : state) value.SetValue(next++);
    // Keeps the sum in use, so the compiler cannot drop the subscribers' work.
    benchmark::DoNotOptimize(sink);
    state.counters["ns_per_subscriber"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReactiveRaise)->Arg(10000);

}  // namespace
}  // namespace nk
