// A downloaded balance table: the first byte picks which of the six it replaces, the rest is its
// text. The validator must report, never throw; and a set it passes must read without a failed
// lookup wherever the game reads it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/data/BalanceTableError.h"
#include "game/data/BalanceTableTexts.h"
#include "game/data/BalanceTableValidator.h"
#include "game/data/TextAssetsStaticData.h"

namespace {
using namespace nk;

const TextAssetsStaticData& BuiltIn() {
    static const std::shared_ptr<TextAssetsStaticData> data = TextAssetsStaticData::LoadBuiltIn();
    return *data;
}

// The upgrade-value lines the building data of each kind reads.
std::vector<int> ValueLines(int t) {
    if (t == 1) return {2};
    if (t == 2) return {3};
    if (t == 3) return {4, 5};
    if (t == 4) return {7};
    if (t >= 6 && t <= 9) return {t - 4 + 7};
    return {};
}

// The lookups the validator vouches for, as the game makes them.
void ReadAsTheGame(const BalanceTableTexts& texts) {
    TextAssetsStaticData data(texts.BuildingUpgrade, texts.BuildingPrices, texts.BossData, texts.ConditionsBuilding,
                              texts.BalanceNight, texts.OtherBalance);
    for (int t = 1; t <= 20; ++t) {
        const auto type = static_cast<TypeBuilding>(t);
        const int last = data.GetLastLevel(type);
        for (int level = 1; level <= last; ++level) {
            data.GetBuildingPrice(type, level);
            data.GetConditionBuilding(type, level);
            for (int line : ValueLines(t)) data.GetBuildingUpgradeValues(line, level);
        }
    }
    // The validator wants the boss levels to end within a thousand.
    for (int level = 1; level <= 1000; ++level)
        if (data.GetBossLevelData(TypeBoss::Noki, level).CountKicksNextLevel == -1) break;
    for (int night = 1; night <= BalanceTableValidator::CountNights; ++night) data.GetLevelDataLine(night);
    data.GetMultiplyDamageBoss();
    data.GetNumberVersionNightBalance();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto table = kAllBalanceTables[data[0] % 6];
    const std::string candidate(reinterpret_cast<const char*>(data) + 1, size - 1);
    BalanceValidationReport report = BalanceTableValidator::ValidateReplacement(BuiltIn(), table, candidate);
    if (!report.IsValid()) return 0;
    auto texts = BalanceTableTexts::FromStaticData(BuiltIn());
    texts.Of(table) = candidate;
    try {
        ReadAsTheGame(texts);
    } catch (const BalanceTableError&) {
        std::abort();  // passed, yet a lookup the game makes fails
    }
    return 0;
}
