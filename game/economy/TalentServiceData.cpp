/*
 * Reads the talent table from JSON, checks it, answers lookups by talent number and takes new
 * prices from a balance grid. Load fetches the text and FromJson parses it, passing each night
 * through CheckTree with one set of numbers shared by all nights. An error there throws, so a
 * half-read table is not returned. SetCloudData works on a table already filled, changes only
 * prices, and skips a bad row instead of throwing.
 */
#include "game/economy/TalentServiceData.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace nk {

namespace {
// The position in this array is the numeric value of the TypeTalent, so the order must match the
// enum. ParseTypeTalent and Name both stop at 10, and a further type needs those limits raised as
// well.
constexpr const char* kTypeNames[] = {"None",
                                      "IncreaseHpDoor",
                                      "IncreaseCountDamageTurret",
                                      "IncreaseMaxCountTurret",
                                      "IncreaseMaxCountSolarBattery",
                                      "IncreaseSpeedDamageTurret",
                                      "IncreaseBloodPerSecondSolarBattery",
                                      "IncreasePercentTerribleCrucifixion",
                                      "IncreasePercentDarkMirror",
                                      "IncreasePercentDurationTortureTable",
                                      "IncreaseATM"};

TypeTalent ParseTypeTalent(const std::string& name) {
    // Starts at 1, so the text "None" is refused like an unknown name; the match is exact,
    // including case.
    for (int i = 1; i <= 10; ++i)
        if (name == kTypeNames[i]) return static_cast<TypeTalent>(i);
    throw std::runtime_error(Str("unknown talent type \"", name, "\""));
}

// The tree window lays out at most three talents on one level of a night.
void CheckTree(const NightTalentData& night, std::set<int>& numbers) {
    // Holds the talents of this night whose depth is already known.
    std::map<int, int> depthByNumber;
    std::map<int, int> countByDepth;
    std::vector<int> sorted;
    for (const auto& talent : night.TalentDatas) {
        // Positive numbers also keep a talent from being numbered -1, the mark for no predecessor.
        if (talent.NumberTalent < 1) throw std::runtime_error(Str("talent number ", talent.NumberTalent, " is not positive"));
        // The set spans the nights read so far, so a number used in two nights is refused too;
        // lookups go by the number alone and could not tell the two apart.
        if (!numbers.insert(talent.NumberTalent).second)
            throw std::runtime_error(Str("talent ", talent.NumberTalent, " is listed twice"));
        if (talent.PriceRubies < 0) throw std::runtime_error(Str("talent ", talent.NumberTalent, " has a negative price"));
        sorted.push_back(talent.NumberTalent);
    }
    // Going upwards means a predecessor must be smaller to be found below. That rules out loops
    // and a talent that follows itself: talent 4 after 6 fails, because 6 has no depth yet.
    std::sort(sorted.begin(), sorted.end());
    for (int number : sorted) {
        // This finds an entry for certain, as the sorted numbers were taken from the same list.
        const auto it = std::find_if(night.TalentDatas.begin(), night.TalentDatas.end(),
                                     [number](const TalentData& t) { return t.NumberTalent == number; });
        int depth = 0;
        if (it->PreviousNumberTalent != -1) {
            const auto previous = depthByNumber.find(it->PreviousNumberTalent);
            if (previous == depthByNumber.end())
                throw std::runtime_error(Str("talent ", number, " follows ", it->PreviousNumberTalent,
                                             ", which is not a smaller talent of night ", night.NumberNight));
            // If 2 and 3 follow 1, and 4 follows 2, the depths of 1 to 4 are 0, 1, 1 and 2.
            depth = previous->second + 1;
        }
        depthByNumber[number] = depth;
        // Counts over the whole night, not per predecessor: two followers of talent 2 and two of
        // talent 3 on the same depth make four and are refused.
        if (++countByDepth[depth] > 3)
            throw std::runtime_error(Str("night ", night.NumberNight, " has more than three talents on one level"));
    }
}
}  // namespace

// A value outside the table gives "Unknown" rather than reading past the array, so a log line can
// be written for any value.
const char* Name(TypeTalent type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i <= 10 ? kTypeNames[i] : "Unknown";
}

// The pointer leads into the table's own vectors, so it holds only until talents or nights are
// added or removed. A price change through SetCloudData leaves it valid.
const TalentData* TalentServiceData::GetTalentData(int numberTalent) const {
    for (const auto& night : NightTalentDatas)
        for (const auto& talent : night.TalentDatas)
            if (talent.NumberTalent == numberTalent) return &talent;
    return nullptr;
}

TalentData* TalentServiceData::GetTalentData(int numberTalent) {
    // Reuses the const search; casting const away is allowed because this overload runs on a table
    // that is not const.
    return const_cast<TalentData*>(std::as_const(*this).GetTalentData(numberTalent));
}

const NightTalentData* TalentServiceData::GetNightByNumberTalent(int numberTalent) const {
    for (const auto& night : NightTalentDatas)
        for (const auto& talent : night.TalentDatas)
            if (talent.NumberTalent == numberTalent) return &night;
    return nullptr;
}

// Returns copies in table order, not sorted by number; changing them leaves the table as it was.
std::vector<TalentData> TalentServiceData::GetAllTalents() const {
    std::vector<TalentData> all;
    for (const auto& night : NightTalentDatas) all.insert(all.end(), night.TalentDatas.begin(), night.TalentDatas.end());
    return all;
}

void TalentServiceData::SetCloudData(const StringGrid& parsedBalance) {
    // A row that does not read or names no talent of the table keeps the stored price: a bad
    // download must not make a talent free or unbuyable.
    for (int row = kFirstPriceRow; row <= kLastPriceRow; ++row) {
        const auto r = static_cast<size_t>(row);
        // The price is in column 3, so a row needs at least four cells; a grid that ends early is
        // handled row by row in the same way.
        if (r >= parsedBalance.size() || parsedBalance[r].size() < 4) {
            Log::Warning(Str("talents: balance row ", row, " is missing; prices kept"));
            continue;
        }
        const auto number = CsvTable::TryParseInt(parsedBalance[r][0]);
        const auto price = CsvTable::TryParseInt(parsedBalance[r][3]);
        // A row with 7 in column 0 and 40 in column 3 sets the price of talent 7 to 40. The talent
        // is found by this number, not by the row's position.
        TalentData* talent = number ? GetTalentData(*number) : nullptr;
        if (!talent || !price || *price < 0) {
            Log::Warning(Str("talents: balance row ", row, " does not name a talent and a price; kept"));
            continue;
        }
        talent->PriceRubies = *price;
    }
}

// The path also serves as the source name in FromJson's error messages.
std::shared_ptr<TalentServiceData> TalentServiceData::Load(const std::string& assetPath) {
    return FromJson(Resources::LoadText(assetPath), assetPath);
}

std::shared_ptr<TalentServiceData> TalentServiceData::FromJson(const std::string& text, const std::string& source) {
    auto data = std::make_shared<TalentServiceData>();
    // Parse errors, absent keys, wrong value types and CheckTree's own errors all end in the
    // handler below, which adds the source to the message.
    try {
        const auto root = nlohmann::json::parse(text);
        std::set<int> numbers;
        for (const auto& nightItem : root.at("NightTalentDatas")) {
            NightTalentData night;
            night.NumberNight = nightItem.at("NumberNight").get<int>();
            for (const auto& item : nightItem.at("TalentDatas")) {
                TalentData talent;
                talent.NumberTalent = item.at("NumberTalent").get<int>();
                // Fields read with at() are required. value() fills in its default only when the
                // key is absent; a key present with the wrong type still throws.
                talent.PreviousNumberTalent = item.value("PreviousNumberTalent", -1);
                talent.TypeTalent = ParseTypeTalent(item.at("TypeTalent").get<std::string>());
                talent.Value = item.at("Value").get<float>();
                talent.PriceRubies = item.at("PriceRubies").get<int>();
                talent.IconTalent = item.value("IconTalent", std::string());
                talent.SpriteRibbon = item.value("SpriteRibbon", std::string());
                talent.IsRewardAds = item.value("IsRewardAds", false);
                night.TalentDatas.push_back(std::move(talent));
            }
            // The check has to come before the move, which leaves night without its talents.
            CheckTree(night, numbers);
            data->NightTalentDatas.push_back(std::move(night));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(Str("talent data \"", source, "\": ", e.what()));
    }
    return data;
}

}  // namespace nk

namespace nk {
// Inside this struct TypeTalent is the field, not the enum type, so Name receives this talent's
// own type.
std::string TalentData::Description() const {
    return Str(Name(TypeTalent), " ", Value);
}
}  // namespace nk
