#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CsvTable.h"
#include "game/economy/DailyRewardData.h"

namespace nk {

// The editor-set daily reward track: day n at index n - 1, and the icon of each reward type.
// Takes its types and counts from the other-balance table when the remote copy arrives.
class DailyRewardsServiceData {
public:
    static constexpr const char* AssetPath = "data/DailyRewardsServiceData.json";
    // The other-balance rows of days 1 to 6.
    static constexpr int kFirstBalanceRow = 49;

    std::vector<DailyRewardData> DailyRewardDatas;
    std::vector<std::string> DailyRewardIcons;  // by TypeDailyReward

    // The entry of day numberReward with its icon filled in; throws when there is no such day.
    DailyRewardData& GetRewardData(int numberReward);
    // Rows 49 to 54: type name, count and, for boss cards, the boss name. A row that does not
    // read keeps that day as it was.
    void SetCloudData(const StringGrid& parsedBalance);

    static std::shared_ptr<DailyRewardsServiceData> Load(const std::string& assetPath = AssetPath);
    static std::shared_ptr<DailyRewardsServiceData> FromJson(const std::string& text,
                                                             const std::string& source);
};

// Exact enumeration names only ("Rubies", "CardsBoss").
std::optional<TypeDailyReward> ParseTypeDailyReward(std::string_view name);
const char* Name(TypeDailyReward type);

}  // namespace nk
