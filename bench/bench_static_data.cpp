// Balance tables: the one-time parse of the shipped tables, the validation a download goes
// through, and the per-call cost of the lookups the match makes at every level refresh.
#include <benchmark/benchmark.h>

#include "game/data/BalanceTableValidator.h"
#include "game/data/BuildingsData.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/economy/TalentServicePlaceholder.h"

namespace nk {
namespace {

// The texts are loaded once, outside the timing. Each iteration constructs a new object from them,
// so no parsed result carries over from the previous one.
void BM_ParseShippedTables(benchmark::State& state) {
    auto shipped = TextAssetsStaticData::LoadBuiltIn();
    for (auto _ : state) {
        TextAssetsStaticData data(shipped->TextAssetBuildingUpgrade, shipped->TextAssetBuildingPrices,
                                  shipped->TextAssetBossData, shipped->TextAssetCondionsBuilding,
                                  shipped->TextAssetBalanceNight, shipped->TextAssetOtherBalance);
        // Asking for values from the different tables keeps their parsing inside the timing,
        // whether it happens in the constructor or at the first lookup.
        benchmark::DoNotOptimize(data.GetBuildingUpgradeValues(2, 1));
        benchmark::DoNotOptimize(data.GetLastLevel(TypeBuilding::Turret));
        benchmark::DoNotOptimize(data.GetBossLevelData(TypeBoss::Noki, 1));
        benchmark::DoNotOptimize(data.GetConditionBuilding(TypeBuilding::Turret, 2));
        benchmark::DoNotOptimize(data.GetMultiplyDamageBoss());
        benchmark::DoNotOptimize(data.GetParsedOtherBalance().size());
    }
}
BENCHMARK(BM_ParseShippedTables);

// The texts are gathered before the loop, so only the validation is timed.
void BM_ValidateShippedTables(benchmark::State& state) {
    auto texts = BalanceTableTexts::FromStaticData(*TextAssetsStaticData::LoadBuiltIn());
    for (auto _ : state) benchmark::DoNotOptimize(BalanceTableValidator::Validate(texts).IsValid());
}
BENCHMARK(BM_ValidateShippedTables);

// The tables and services are set up once; an iteration pays for fetching one level's record and
// its common data.
void BM_TurretLevelRecord(benchmark::State& state) {
    auto text = TextAssetsStaticData::LoadBuiltIn();
    BuildingsData buildings(text, DisplayBuildingsData::Load(), std::make_shared<TalentServicePlaceholder>());
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildings.TurretData->GetLevelData(level, nullptr)->GetCommonData());
        // Cycles through levels 1 to 10: 9 gives 10, then 10 % 10 + 1 gives 1, so the lookup never
        // stays on one level.
        level = level % 10 + 1;
    }
}
BENCHMARK(BM_TurretLevelRecord);

void BM_NightRecord(benchmark::State& state) {
    GameLevelsData nights(TextAssetsStaticData::LoadBuiltIn());
    int night = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nights.GetLevelData(night).TypeBosses.size());
        // Same cycle over nights 1 to 15: 14 gives 15, and 15 wraps to 1.
        night = night % 15 + 1;
    }
}
BENCHMARK(BM_NightRecord);

}  // namespace
}  // namespace nk
