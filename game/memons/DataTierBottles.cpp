/*
 * Looks up one bottle tier in the balance grid and turns its two durations from minutes into
 * seconds. The tier is checked before it is mapped to a row, so no row outside the tier block is
 * read.
 */
#include "game/memons/DataTierBottles.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/data/BalanceCells.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {

DataTierBottles::DataTierBottles(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData)
    : _textAssetsStaticData(std::move(textAssetsStaticData)) {}

DataTierBottle DataTierBottles::GetDataTierBottle(int numberTier) const {
    if (numberTier < 1 || numberTier > MaxCountTier)
        throw std::out_of_range("no bottle tier " + std::to_string(numberTier));
    const StringGrid& grid = _textAssetsStaticData->GetParsedOtherBalance();
    // Tier 1 reads row 15 and tier 5 reads row 19, in columns 1 to 4.
    const int row = StartPosY + numberTier;
    auto cell = [&](int offset) { return BalanceCells::Int(grid, BalanceTable::OtherBalance, row, StartPosX + offset); };
    // A remote table's absurd minute count saturates instead of overflowing.
    auto seconds = [](int minutes) {
        // Widened before multiplying: 40,000,000 minutes make 2,400,000,000 seconds, which is past
        // a 32-bit int and comes out as its maximum.
        const int64_t value = int64_t{minutes} * 60;
        return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    };
    DataTierBottle data;
    data.TimeWaitingOpenBottle = seconds(cell(0));
    data.PriceOpenNow = cell(1);
    data.CountAds = cell(2);
    data.ReduceTimeOpen = seconds(cell(3));
    return data;
}

}  // namespace nk
