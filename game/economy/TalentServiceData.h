#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/CsvTable.h"
#include "game/economy/TalentData.h"

namespace nk {

struct NightTalentData {
    int NumberNight = 0;
    std::vector<TalentData> TalentDatas;
};

// The editor-set talent table, nights in order. Takes its prices from the other-balance table
// when the remote copy arrives.
class TalentServiceData {
public:
    static constexpr const char* AssetPath = "data/TalentServiceData.json";
    // The other-balance rows holding a talent number (column 0) and its price (column 3).
    static constexpr int kFirstPriceRow = 58;
    static constexpr int kLastPriceRow = 76;

    std::vector<NightTalentData> NightTalentDatas;

    // The first talent with that number, nights in order; null when there is none.
    const TalentData* GetTalentData(int numberTalent) const;
    TalentData* GetTalentData(int numberTalent);
    // The first night holding that talent; null when there is none.
    const NightTalentData* GetNightByNumberTalent(int numberTalent) const;
    std::vector<TalentData> GetAllTalents() const;
    void SetCloudData(const StringGrid& parsedBalance);

    static std::shared_ptr<TalentServiceData> Load(const std::string& assetPath = AssetPath);
    static std::shared_ptr<TalentServiceData> FromJson(const std::string& text, const std::string& source);
};

}  // namespace nk
