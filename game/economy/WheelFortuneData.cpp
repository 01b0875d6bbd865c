/*
 * Loads the wheel's sectors from JSON and later overlays them with values from a balance table.
 * The two sources are treated differently: FromJson throws on the first bad entry, so no half-read
 * wheel is returned, while SetCloudData logs a bad row and goes on with the next. Both turn type
 * names into enum values through the same parser, and card sectors must name a boss in either
 * source.
 */
#include "game/economy/WheelFortuneData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/EnumNames.h"

namespace nk {

namespace {
// The order must match the values of SectorWheelFortuneType, because parsing and naming both use
// the enum value as the index here.
constexpr const char* kTypeNames[] = {"Rubies", "Cards", "SkipAds", "Attempts"};

// The table keeps a carriage return at the end of a row's last cell.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // The result is a view into the caller's text, so it is valid only as long as that text.
    return text;
}
}  // namespace

std::optional<SectorWheelFortuneType> ParseSectorWheelFortuneType(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (name == kTypeNames[i]) return static_cast<SectorWheelFortuneType>(i);
    return std::nullopt;
}

const char* Name(SectorWheelFortuneType type) {
    const int i = static_cast<int>(type);
    // An enum can hold a cast value outside the four, so the index is checked before it reaches
    // the array.
    return i >= 0 && i < 4 ? kTypeNames[i] : "Unknown";
}

const std::string& WheelFortuneData::GetIconByType(SectorWheelFortuneType type) const {
    // Static, so the reference returned for an unknown type stays valid after the call.
    static const std::string none;
    switch (type) {
        case SectorWheelFortuneType::Rubies: return IconRuby;
        case SectorWheelFortuneType::Cards: return IconCard;
        case SectorWheelFortuneType::SkipAds: return IconSkipAds;
        case SectorWheelFortuneType::Attempts: return IconAttempts;
    }
    return none;
}

const SectorWheelFortuneData& WheelFortuneData::GetSectorData(int number) const {
    // The negative check comes before the cast to size_t, which would turn -1 into a huge index.
    if (number < 0 || number >= static_cast<int>(SectorWheelFortuneDatas.size()))
        throw std::out_of_range(Str("the wheel has no sector ", number));
    return SectorWheelFortuneDatas[static_cast<size_t>(number)];
}

void WheelFortuneData::SetCloudData(const StringGrid& parsedBalance) {
    for (size_t i = 0; i < SectorWheelFortuneDatas.size() && i < kCountSectors; ++i) {
        // Sector 3, for example, reads row 38 + 3 = 41.
        const size_t row = static_cast<size_t>(kFirstBalanceRow) + i;
        if (row >= parsedBalance.size() || parsedBalance[row].size() < 2) {
            Log::Warning(Str("wheel: balance row ", row, " is missing; sector ", i, " keeps its values"));
            continue;
        }
        const auto& cells = parsedBalance[row];
        const auto type = ParseSectorWheelFortuneType(Trim(cells[0]));
        const auto count = CsvTable::TryParseInt(Trim(cells[1]));
        // Stays unset for other types, so a third cell in a Rubies row is ignored.
        std::optional<TypeBoss> boss;
        if (type == SectorWheelFortuneType::Cards && cells.size() > 2) boss = EnumNames::ParseTypeBoss(Trim(cells[2]));
        // The whole row is judged before the sector is touched, so a bad count cannot leave a new
        // type beside an old count.
        if (!type || !count || (type == SectorWheelFortuneType::Cards && (!boss || *boss == TypeBoss::None))) {
            Log::Warning(Str("wheel: balance row ", row, " does not read; sector ", i, " keeps its values"));
            continue;
        }
        SectorWheelFortuneData& sector = SectorWheelFortuneDatas[i];
        sector.Type = *type;
        sector.Count = *count;
        // A row of another type leaves the earlier boss in place, so TypeBoss means something only
        // while Type is Cards.
        if (boss) sector.TypeBoss = *boss;
    }
}

std::shared_ptr<WheelFortuneData> WheelFortuneData::Load(const std::string& assetPath) {
    // The text is loaded before FromJson is entered, so a load failure does not get the prefix
    // added there.
    return FromJson(Resources::LoadText(assetPath), assetPath);
}

std::shared_ptr<WheelFortuneData> WheelFortuneData::FromJson(const std::string& text, const std::string& source) {
    auto data = std::make_shared<WheelFortuneData>();
    try {
        auto root = nlohmann::json::parse(text);
        for (const auto& item : root.at("SectorWheelFortuneDatas")) {
            SectorWheelFortuneData sector;
            const std::string typeName = item.at("Type").get<std::string>();
            const auto type = ParseSectorWheelFortuneType(typeName);
            if (!type) throw std::runtime_error(Str("unknown sector type \"", typeName, "\""));
            sector.Type = *type;
            sector.Count = item.at("Count").get<int>();
            // The key may be left out and then reads as None, which the check below accepts for
            // every type but Cards.
            const std::string bossName = item.value("TypeBoss", std::string("None"));
            const auto boss = EnumNames::ParseTypeBoss(bossName);
            if (!boss) throw std::runtime_error(Str("unknown boss type \"", bossName, "\""));
            if (sector.Type == SectorWheelFortuneType::Cards && *boss == TypeBoss::None)
                throw std::runtime_error(Str("card sector ", data->SectorWheelFortuneDatas.size(), " names no boss"));
            sector.TypeBoss = *boss;
            sector.Chance = item.at("Chance").get<float>();
            // the picker refuses a weight of 0, and a negative one would steal from its neighbours
            if (!(sector.Chance > 0))
                throw std::runtime_error(Str("sector ", data->SectorWheelFortuneDatas.size(), " has no weight above 0"));
            data->SectorWheelFortuneDatas.push_back(sector);
        }
        // Checked after the loop, which takes as many entries as the array holds; seven or nine
        // both fail here.
        if (data->SectorWheelFortuneDatas.size() != kCountSectors)
            throw std::runtime_error(Str(data->SectorWheelFortuneDatas.size(), " sectors, not ", kCountSectors));
        data->IconRuby = root.at("IconRuby").get<std::string>();
        data->IconCard = root.at("IconCard").get<std::string>();
        data->IconSkipAds = root.at("IconSkipAds").get<std::string>();
        data->IconAttempts = root.at("IconAttempts").get<std::string>();
    } catch (const std::exception& e) {
        // Parse errors, missing keys and the checks above all leave as one exception type that
        // names the source.
        throw std::runtime_error(Str("wheel data \"", source, "\": ", e.what()));
    }
    return data;
}

}  // namespace nk
