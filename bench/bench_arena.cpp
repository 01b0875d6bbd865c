/*
 * Times whole arena fights and compares game time with real time. Each iteration boots a fresh
 * game, fills both sides, starts the combat and ticks the engine until the fight leaves its Fight
 * phase or a limit is reached. PlayFight measures only that ticking and passes it on as manual
 * time, so booting and setting up are not in the result.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

#include "bench/HeadlessRun.h"
#include "engine/Core.h"
#include "engine/di/Container.h"
#include "game/data/ILoadSaveService.h"
#include "game/frame/Boot.h"
#include "game/memons/arena/ArenaScene.h"
#include "game/memons/arena/Combat.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/memons/arena/MemonCombatTeam.h"

namespace nk {
namespace {

// All fields keep their zero values when the arena scene has no combat, so ended is false both
// then and at the time limit.
struct FightRun {
    double gameSeconds = 0;
    double wallSeconds = 0;
    bool ended = false;
};

// One whole arena fight headless with no drawing: ten memons a side (every place opened), the
// bot side given in full, frames of 0.02 s, until a side is wiped out.
FightRun PlayFight(uint64_t seed) {
    // Declared ahead of the engine's block, so the data folder is removed only after the engine is
    // gone, on the early return too.
    const HeadlessRun headless("nk-bench-arena", seed);

    FightRun run;
    {
        Engine engine;
        BootGame(engine);
        engine.GetContainer()->Resolve<ILoadSaveService>()->UserData().StatsUserData.CurrentLevelUser = 20;
        engine.LoadSceneImmediate(ArenaScene::Name);
        engine.Tick(Engine::kFixedStepMicros);
        ArenaScene scene = ArenaScene::Find();
        if (!scene.combat) return run;
        std::vector<std::optional<CombaterInAreaData>> bot;
        for (int place = 0; place < 10; ++place) {
            // Five places a row: place 7 is column 2 of row 1.
            CombaterInArea* area = scene.mine->FindCombater(place % 5, place / 5);
            MemonData memon;
            memon.Number = place + 1;
            memon.Hp = 500;
            memon.Defense = 300;
            memon.Dps = 25;
            area->HardSetMemonInPlace(memon);
            CombaterInAreaData record;
            record.LifeCombat.emplace(520, 280);
            record.Damage = 24;
            record.NumberMemon = place + 3;
            bot.emplace_back(record);
        }
        // Handed over before Run, which starts the fight.
        scene.enemy->_fixedMembers = bot;
        scene.combat->Run();
        // Both clocks start after Run, so they cover the same ticks.
        const int64_t start = engine.TimeMicros();
        const auto wallStart = std::chrono::steady_clock::now();
        constexpr int64_t kLimitMicros = 600LL * 1000000;
        // The combat is tested again before each tick, as a tick may take it away.
        while (scene.combat && scene.combat->CurrentPhase() == Combat::Phase::Fight &&
               engine.TimeMicros() - start < kLimitMicros)
            engine.Tick(Engine::kFixedStepMicros);
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        run.gameSeconds = static_cast<double>(engine.TimeMicros() - start) / 1e6;
        run.ended = scene.combat && scene.combat->CurrentPhase() == Combat::Phase::Ended;
    }
    return run;
}

// A full ten-a-side fight: about 20 volleys of ten bullets a side.
void WholeArenaFightHeadless(benchmark::State& state) {
    FightRun last;
    uint64_t seed = 1;
    for (auto _ : state) {
        last = PlayFight(seed++);
        state.SetIterationTime(last.wallSeconds);
    }
    state.counters["game_s"] = last.gameSeconds;
    // A fight of 60 game seconds played in 0.5 s gives 120; a run that never started gives 0.
    state.counters["x_real_time"] = last.wallSeconds > 0 ? last.gameSeconds / last.wallSeconds : 0;
    state.SetLabel(last.ended ? "the fight ended" : "the fight did not end within 600 s");
}
BENCHMARK(WholeArenaFightHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace nk
