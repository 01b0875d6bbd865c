/*
 * Loads the art lists of the building kinds from JSON and picks the entry for a kind and level.
 * FromJson fills one vector per kind, PlainList maps a type to its vector, and DisplayIndex turns
 * a level into a position in it. Turrets have their own entry type with a projectile, so both
 * lookups handle them before asking PlainList. Entries are returned as copies, so callers do not
 * depend on the lists staying unchanged.
 */
#include "game/data/DisplayBuildingsData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/EnumNames.h"

namespace nk {

// Returns a pointer to a member vector, which this object still owns. Null means no plain list;
// that includes Turret, whose vector has another element type. A new kind needs a case here as
// well as a ReadList call in FromJson.
const std::vector<DisplayBuildingData>* DisplayBuildingsData::PlainList(TypeBuilding type) const {
    switch (type) {
        case TypeBuilding::Bed:
            return &Bed;
        case TypeBuilding::Door:
            return &Door;
        case TypeBuilding::SolarBattery:
            return &SolarBattery;
        case TypeBuilding::ScreamHorror:
            return &ScreamHorror;
        case TypeBuilding::BlackMark:
            return &BlackMark;
        case TypeBuilding::SinisterATM:
            return &SinisterATM;
        case TypeBuilding::DevilishShocker:
            return &DevilishShocker;
        case TypeBuilding::TerribleCrucifixion:
            return &TerribleCrucifixion;
        case TypeBuilding::TortureTable:
            // The enumerator and the field are spelled differently, and the field's spelling is
            // also the JSON key read in FromJson.
            return &TortuleTable;
        case TypeBuilding::UncleanRepairStation:
            return &UncleanRepairStation;
        case TypeBuilding::StoneMiningCopper:
            return &StoneMiningCopper;
        case TypeBuilding::StoneMiningSilver:
            return &StoneMiningSilver;
        case TypeBuilding::StoneMiningGold:
            return &StoneMiningGold;
        case TypeBuilding::StoneMiningDiamond:
            return &StoneMiningDiamond;
        case TypeBuilding::DarkMirror:
            return &DarkMirror;
        case TypeBuilding::SealOfDarkness:
            return &SealOfDarkness;
        case TypeBuilding::HolyBlood:
            return &HolyBlood;
        case TypeBuilding::SilenceLambs:
            return &SilenceLambs;
        case TypeBuilding::DemonicAccelerator:
            return &DemonicAccelerator;
        default:
            return nullptr;
    }
}

std::optional<std::vector<DisplayBuildingData>> DisplayBuildingsData::GetListDisplay(
    TypeBuilding type) const {
    // Each turret is copied as its DisplayBuildingData part, so Projectile is not in the result.
    if (type == TypeBuilding::Turret)
        return std::vector<DisplayBuildingData>(DisplayTurret.begin(), DisplayTurret.end());
    // A known kind whose list has no entries gives an empty vector, not std::nullopt.
    if (const auto* list = PlainList(type)) return *list;
    return std::nullopt;
}

size_t DisplayBuildingsData::DisplayIndex(int numberLevel, size_t count) {
    // A level of 0 or less would index before the list: show the first entry instead.
    if (numberLevel <= 1) return 0;
    // With 5 entries, level 3 gives min(2, 4) = 2 and level 9 gives min(8, 4) = 4. A count of 0
    // would wrap count - 1 to the largest size_t, so callers check for an empty list first.
    return std::min(static_cast<size_t>(numberLevel - 1), count - 1);
}

DisplayBuildingData DisplayBuildingsData::GetDisplayBuilding(TypeBuilding type, int numberLevel) const {
    if (type == TypeBuilding::Turret) {
        if (DisplayTurret.empty()) throw std::logic_error("the display list of Turret is empty");
        // The return type is the plain entry, so the projectile is cut off here too; code that
        // needs it must read DisplayTurret.
        return DisplayTurret[DisplayIndex(numberLevel, DisplayTurret.size())];
    }
    const auto* list = PlainList(type);
    // A type without a list is a bad argument, while an empty list means the data has no entries
    // for a valid kind. std::invalid_argument derives from std::logic_error, so a handler for the
    // latter catches both.
    if (!list) throw std::invalid_argument(Str("no display list for building type ", static_cast<int>(type)));
    if (list->empty())
        throw std::logic_error(Str("the display list of ", EnumNames::Name(type), " is empty"));
    return (*list)[DisplayIndex(numberLevel, list->size())];
}

// The path is passed on as the source too, so parse errors name the asset.
std::shared_ptr<DisplayBuildingsData> DisplayBuildingsData::Load(const std::string& assetPath) {
    return FromJson(Resources::LoadText(assetPath), assetPath);
}

namespace {
// A template so that plain and turret entries share the reading of the common fields. Missing
// fields get 0 or an empty string; a field of the wrong JSON type throws.
template <typename Entry>
void ReadEntry(const nlohmann::json& item, Entry& entry) {
    entry.NumberLevel = item.value("NumberLevel", 0);
    entry.Object = item.value("Object", std::string());
    entry.Icon = item.value("Icon", std::string());
}

// An absent key leaves the list empty without an error, and the gap shows only when
// GetDisplayBuilding is asked for that kind. Entries keep their file order, which matters because
// levels are matched by position and not by NumberLevel.
void ReadList(const nlohmann::json& root, const char* field, std::vector<DisplayBuildingData>& list) {
    if (!root.contains(field)) return;
    for (const auto& item : root.at(field)) {
        DisplayBuildingData entry;
        ReadEntry(item, entry);
        list.push_back(std::move(entry));
    }
}
}  // namespace

std::shared_ptr<DisplayBuildingsData> DisplayBuildingsData::FromJson(const std::string& text,
                                                                     const std::string& source) {
    auto data = std::make_shared<DisplayBuildingsData>();
    try {
        auto root = nlohmann::json::parse(text);
        // Each key must match the data file exactly, since a misspelled one is treated as absent.
        ReadList(root, "SolarBattery", data->SolarBattery);
        ReadList(root, "Bed", data->Bed);
        ReadList(root, "Door", data->Door);
        ReadList(root, "ScreamHorror", data->ScreamHorror);
        ReadList(root, "BlackMark", data->BlackMark);
        ReadList(root, "SinisterATM", data->SinisterATM);
        ReadList(root, "DevilishShocker", data->DevilishShocker);
        ReadList(root, "TerribleCrucifixion", data->TerribleCrucifixion);
        ReadList(root, "TortuleTable", data->TortuleTable);
        ReadList(root, "UncleanRepairStation", data->UncleanRepairStation);
        ReadList(root, "StoneMiningCopper", data->StoneMiningCopper);
        ReadList(root, "StoneMiningSilver", data->StoneMiningSilver);
        ReadList(root, "StoneMiningGold", data->StoneMiningGold);
        ReadList(root, "StoneMiningDiamond", data->StoneMiningDiamond);
        ReadList(root, "DarkMirror", data->DarkMirror);
        ReadList(root, "SealOfDarkness", data->SealOfDarkness);
        ReadList(root, "HolyBlood", data->HolyBlood);
        ReadList(root, "SilenceLambs", data->SilenceLambs);
        ReadList(root, "DemonicAccelerator", data->DemonicAccelerator);
        // Turrets cannot go through ReadList, which builds plain entries and would lose the
        // projectile.
        if (root.contains("DisplayTurret")) {
            for (const auto& item : root.at("DisplayTurret")) {
                DisplayBuildingDataTurret entry;
                ReadEntry(item, entry);
                entry.Projectile = item.value("Projectile", std::string());
                data->DisplayTurret.push_back(std::move(entry));
            }
        }
    } catch (const std::exception& e) {
        // Parse and field errors are rethrown as one type with the source in front; the partly
        // filled object is released on the way out.
        throw std::runtime_error(Str("building display data \"", source, "\": ", e.what()));
    }
    return data;
}

}  // namespace nk
