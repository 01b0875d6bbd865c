#pragma once
#include <memory>
#include <vector>

namespace nk {

class TextAssetsStaticData;

// One bottle tier's tuning, in seconds and rubies.
struct DataTierBottle {
    int TimeWaitingOpenBottle = 0;
    int PriceOpenNow = 0;
    int CountAds = 0;
    int ReduceTimeOpen = 0;
    bool operator==(const DataTierBottle&) const = default;
};

// The bottle tiers of the other-balance table. Every lookup reads the table again, so a downloaded
// table changes the next answer.
class DataTierBottles {
public:
    static constexpr int StartPosX = 1;
    static constexpr int StartPosY = 14;
    static constexpr int MaxCountTier = 5;

    explicit DataTierBottles(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData);

    // Throws std::out_of_range for a tier outside 1..MaxCountTier, and a BalanceTableError for a
    // cell that is not an integer.
    DataTierBottle GetDataTierBottle(int numberTier) const;

    // Never filled; kept for the record's shape.
    std::vector<DataTierBottle> BottlesData;
    bool IsInit() const { return false; }

private:
    std::shared_ptr<TextAssetsStaticData> _textAssetsStaticData;
};

}  // namespace nk
