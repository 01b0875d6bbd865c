/*
 * Loads the daily reward table from JSON and lets a balance grid override parts of it. The two
 * sources are treated differently: any bad JSON entry rejects the whole table with an exception,
 * while a bad grid row is logged and its day keeps its values. Lookups go by position, so the
 * loader insists that days are numbered from 1 without gaps.
 */
#include "game/economy/DailyRewardsServiceData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/EnumNames.h"

namespace nk {

namespace {
// The position of a name is the numeric value of its TypeDailyReward, since both functions below
// cast between the two. A new type needs its name at the matching place and the limit of 4 raised
// in both.
constexpr const char* kTypeNames[] = {"Rubies", "SkipAds", "CardsBoss", "Attempts"};

// The table keeps a carriage return at the end of a row's last cell.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}
}  // namespace

// The match is exact and case-sensitive, so callers with table cells trim them first.
std::optional<TypeDailyReward> ParseTypeDailyReward(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (name == kTypeNames[i]) return static_cast<TypeDailyReward>(i);
    return std::nullopt;
}

const char* Name(TypeDailyReward type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 4 ? kTypeNames[i] : "Unknown";
}

// Returns a reference into the table and writes Icon into that entry on the way. Day 3 is entry 2;
// its icon is picked by reward type, not by day, and is left empty if the icon list is too short.
DailyRewardData& DailyRewardsServiceData::GetRewardData(int numberReward) {
    // Must come before the subtraction: day 0 would turn into a huge index once cast to size_t.
    if (numberReward < 1 || numberReward > static_cast<int>(DailyRewardDatas.size()))
        throw std::out_of_range(Str("no daily reward for day ", numberReward));
    DailyRewardData& data = DailyRewardDatas[static_cast<size_t>(numberReward - 1)];
    const auto icon = static_cast<size_t>(data.TypeReward);
    data.Icon = icon < DailyRewardIcons.size() ? DailyRewardIcons[icon] : std::string();
    return data;
}

void DailyRewardsServiceData::SetCloudData(const StringGrid& parsedBalance) {
    // Changes existing entries only, the first six at most; extra rows never add a day.
    for (size_t i = 0; i < DailyRewardDatas.size() && i < 6; ++i) {
        const size_t row = static_cast<size_t>(kFirstBalanceRow) + i;
        // Three cells are the minimum, as cells 1 and 2 are read for every row; cell 3 matters
        // only for boss cards.
        if (row >= parsedBalance.size() || parsedBalance[row].size() < 3) {
            Log::Warning(
                Str("daily reward: balance row ", row, " is missing; day ", i + 1, " keeps its values"));
            continue;
        }
        const auto& cells = parsedBalance[row];
        const auto type = ParseTypeDailyReward(Trim(cells[1]));
        const auto count = CsvTable::TryParseInt(cells[2]);
        std::optional<TypeBoss> boss;
        if (type == TypeDailyReward::CardsBoss && cells.size() > 3)
            boss = EnumNames::ParseTypeBoss(Trim(cells[3]));
        // Everything is checked before the first write, so a day is either updated or left as it
        // was, never half changed.
        if (!type || !count || (type == TypeDailyReward::CardsBoss && !boss)) {
            Log::Warning(
                Str("daily reward: balance row ", row, " does not read; day ", i + 1, " keeps its values"));
            continue;
        }
        DailyRewardData& data = DailyRewardDatas[i];
        data.TypeReward = *type;
        data.Count = *count;
        // For other reward types the stored TypeBoss stays; the service reads it only when paying
        // out boss cards.
        if (boss) data.TypeBoss = *boss;
    }
}

std::shared_ptr<DailyRewardsServiceData> DailyRewardsServiceData::Load(const std::string& assetPath) {
    return FromJson(Resources::LoadText(assetPath), assetPath);
}

std::shared_ptr<DailyRewardsServiceData> DailyRewardsServiceData::FromJson(const std::string& text,
                                                                           const std::string& source) {
    auto data = std::make_shared<DailyRewardsServiceData>();
    try {
        auto root = nlohmann::json::parse(text);
        for (const auto& item : root.at("DailyRewardDatas")) {
            DailyRewardData entry;
            entry.NumberDay_f = item.at("NumberDay_f").get<int>();
            const std::string typeName = item.at("TypeReward").get<std::string>();
            const auto type = ParseTypeDailyReward(typeName);
            if (!type) throw std::runtime_error(Str("unknown reward type \"", typeName, "\""));
            entry.TypeReward = *type;
            entry.Count = item.at("Count").get<int>();
            // TypeBoss is the one optional key and reads as "None" when absent; the other keys go
            // through at, which throws if they are missing.
            const std::string bossName = item.value("TypeBoss", std::string("None"));
            const auto boss = EnumNames::ParseTypeBoss(bossName);
            if (!boss) throw std::runtime_error(Str("unknown boss type \"", bossName, "\""));
            entry.TypeBoss = *boss;
            data->DailyRewardDatas.push_back(std::move(entry));
        }
        for (const auto& icon : root.at("DailyRewardIcons"))
            data->DailyRewardIcons.push_back(icon.get<std::string>());
        // GetRewardData finds a day by its index, so entry 0 must be day 1, entry 1 day 2, and so
        // on; a gap or duplicate would pay out the wrong day.
        for (size_t i = 0; i < data->DailyRewardDatas.size(); ++i)
            if (data->DailyRewardDatas[i].NumberDay_f != static_cast<int>(i) + 1)
                throw std::runtime_error(Str("entry ", i, " is not day ", i + 1));
    } catch (const std::exception& e) {
        // Parse errors, missing keys and the checks above all end up here, so the caller gets one
        // exception type that names the source.
        throw std::runtime_error(Str("daily reward data \"", source, "\": ", e.what()));
    }
    return data;
}

}  // namespace nk
