#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/HeadlessRun.h"
#include "engine/Core.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Canvas.h"
#include "game/frame/Boot.h"
#include "game/match/Door.h"
#include "game/match/GameCoreService.h"
#include "game/match/Room.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"

namespace nk {
namespace {

// One whole boss night played headless with no drawing: night 15 in Level_8, six computer
// survivalists building through their order against the night's bosses, until the night ends
// (every survivalist dead, or its length + 10 s). Frames of 0.02 s, one fixed step each.
struct NightRun {
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::vector<double> frameMicros;
    bool ended = false;
    int navRebuilds = 0;  // full rebuilds of the mesh during the night
    int navSwitches = 0;  // doors and building tiles switched without one
    size_t uiNodes = 0;   // laid out in a frame, at most (looked at every 1000 frames)
};

NightRun PlayBossNight(uint64_t seed, bool fullLength) {
    const HeadlessRun headless("nk-bench-night", seed);

    NightRun run;
    {
        Engine engine;
        BootGame(engine);
        NightLaunch night;
        night.bossNight = true;
        night.answer = NightAnswer::Decline;
        std::string error;
        if (!night.Install(engine, error)) return run;
        auto core = engine.GetContainer()->Resolve<GameCoreService>();
        // to the night's first frame
        for (int i = 0; i < 1000 && !core->IsNightRunning(); ++i) engine.Tick(Engine::kFixedStepMicros);
        // With unbreakable doors the sleepers outlive the bosses' kicks: the whole 10 minutes + 10 s.
        if (fullLength)
            for (Room* room : core->Rooms())
                if (Door* door = room->Door.Get()) door->SetInvulnerability(100000);
        const int64_t start = engine.TimeMicros();
        NavMeshSurface* surface = engine.Local<NavigationSystem>().ActiveSurface();
        const int rebuilds = surface ? surface->Rebuilds() : 0, versions = surface ? surface->Version() : 0;
        run.frameMicros.reserve(32000);
        const auto wallStart = std::chrono::steady_clock::now();
        constexpr int64_t kLimitMicros = 900LL * 1000000;
        while (core->IsNightRunning() && engine.TimeMicros() - start < kLimitMicros) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Tick(Engine::kFixedStepMicros);
            const auto t1 = std::chrono::steady_clock::now();
            run.frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            if (run.frameMicros.size() % 1000 == 0) {
                size_t nodes = 0;
                for (Canvas* canvas : Canvas::ActiveCanvases()) nodes += canvas->Nodes().size();
                run.uiNodes = std::max(run.uiNodes, nodes);
            }
        }
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        run.gameSeconds = static_cast<double>(engine.TimeMicros() - start) / 1e6;
        run.ended = !core->IsNightRunning();
        if (surface == engine.Local<NavigationSystem>().ActiveSurface() && surface) {
            run.navRebuilds = surface->Rebuilds() - rebuilds;
            run.navSwitches = surface->Version() - versions - run.navRebuilds;
        }
    }
    return run;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Goals: 2000 x real time or better (a 10-minute night in 300 ms), a 99th-percentile frame of at
// most 0.5 ms, a peak of at most 150 MB.
// Argument 0: the night as it goes (the bosses kill the six sleepers, about 75 s); 1: doors that
// cannot break, so the night runs its whole length.
void WholeBossNightHeadless(benchmark::State& state) {
    NightRun last;
    uint64_t seed = 1;
    for (auto _ : state) {
        last = PlayBossNight(seed++, state.range(0) == 1);
        state.SetIterationTime(last.wallSeconds);
    }
    state.counters["game_s"] = last.gameSeconds;
    state.counters["x_real_time"] = last.wallSeconds > 0 ? last.gameSeconds / last.wallSeconds : 0;
    state.counters["frame_p50_us"] = Percentile(last.frameMicros, 0.50);
    state.counters["frame_p99_us"] = Percentile(last.frameMicros, 0.99);
    state.counters["frame_max_us"] = Percentile(last.frameMicros, 1.0);
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["nav_rebuilds"] = last.navRebuilds;
    state.counters["nav_switches"] = last.navSwitches;
    state.counters["ui_nodes"] = static_cast<double>(last.uiNodes);
    state.SetLabel(last.ended ? "the night ended" : "the night did not end within 900 s");
}
BENCHMARK(WholeBossNightHeadless)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace nk
