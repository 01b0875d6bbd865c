#include <benchmark/benchmark.h>

#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/memons/BotTeamGenerator.h"

namespace nk {
namespace {

class BenchTeam final : public IMemonCombatTeam {
public:
    class Cell final : public ICombaterInArea {
    public:
        std::optional<CombaterInAreaData> Data;
        std::optional<CombaterInAreaData> GetCombaterInAreaData() const override {
            return Data ? std::optional(Data->Clone()) : std::nullopt;
        }
    };
    const ICombaterInArea* GetCombaterByPlace(int row, int col) const override { return &cells[col][row]; }
    std::array<std::array<Cell, 5>, 2> cells;
};

CombaterInAreaData Memon(int hp, int defense, int damage) {
    CombaterInAreaData record;
    record.LifeCombat.emplace(hp, defense);
    record.Damage = damage;
    record.NumberMemon = 3;
    return record;
}

// A full arena side: eight tier-2 memons and two totems.
BenchTeam FullTeam(int damage) {
    BenchTeam team;
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 5; ++row) team.cells[col][row].Data = Memon(510, 480, damage);
    for (auto [col, row] : {std::pair{0, 2}, std::pair{1, 2}}) {
        CombaterInAreaData totem;
        totem.TypeCombater = TypeCombater::Totem;
        totem.TotemType = col == 0 ? TotemType::Health : TotemType::Defense;
        team.cells[col][row].Data = totem;
    }
    return team;
}

// One bot team for a full side, each outcome asked for in turn; tries per call are counted.
void BM_BotTeamFullSide(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const BenchTeam team = FullTeam(48);
    TotemFactory factory;
    RandomGenerator source(42);
    BotTeamGenerator generator(source, factory);
    int tries = 0;
    const int id = Log::AddListener([&](LogLevel, const std::string& line) {
        if (line.rfind("Number end iteration: ", 0) == 0) ++tries;
    });
    bool needWin = false;
    for (auto _ : state) {
        needWin = !needWin;
        benchmark::DoNotOptimize(generator.Generate(team, needWin));
    }
    Log::RemoveListener(id);
    state.counters["tries_per_team"] = static_cast<double>(tries) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotTeamFullSide)->Unit(benchmark::kMicrosecond);

// No winner in any try: nobody can hurt anybody (a stalemate seen in the first turn) or the
// health totems outpace a damage of 1 until the turn limit.
void BM_BotTeamTwentyTriesWithoutAWinner(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    BenchTeam team = FullTeam(static_cast<int>(state.range(0)));
    if (state.range(0) > 0) {
        // Every memon beside a health totem, out of reach of the other side's weak shots.
        for (int col = 0; col < 2; ++col)
            for (int row = 0; row < 5; ++row) {
                CombaterInAreaData totem;
                totem.TypeCombater = TypeCombater::Totem;
                totem.TotemType = TotemType::Health;
                team.cells[col][row].Data =
                    (row == 2) ? std::optional(Memon(510, 0, 1)) : std::optional(totem);
            }
    }
    TotemFactory factory;
    RandomGenerator source(42);
    BotTeamGenerator generator(source, factory);
    for (auto _ : state) benchmark::DoNotOptimize(generator.Generate(team, true));
}
BENCHMARK(BM_BotTeamTwentyTriesWithoutAWinner)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nk
