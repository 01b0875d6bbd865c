/*
 * Converts game enums to their text names and, for bosses and survivalists, back again. One
 * constant table per enum serves both directions, so a name that is written can be read back
 * unchanged. The public methods only choose the table; the two templates do the searching.
 */
#include "game/data/EnumNames.h"

#include <utility>

namespace nk {

namespace {
// The boss display loader parses these names from its JSON, so changing a string here also means
// changing the data.
constexpr std::pair<TypeBoss, const char*> kBosses[] = {
    {TypeBoss::None, "None"},
    {TypeBoss::Noki, "Noki"},
    {TypeBoss::Mara, "Mara"},
    {TypeBoss::Mason, "Mason"},
    {TypeBoss::Ven, "Ven"},
    {TypeBoss::Freddie, "Freddie"},
    {TypeBoss::DorisKersh, "DorisKersh"},
    {TypeBoss::Dan, "Dan"},
    {TypeBoss::Chuck, "Chuck"},
    {TypeBoss::Pin, "Pin"},
};

// The survivalist display loader depends on these strings in the same way.
constexpr std::pair<SurvivalistType, const char*> kSurvivalists[] = {
    {SurvivalistType::None, "None"},     {SurvivalistType::Draco, "Draco"},
    {SurvivalistType::Rennie, "Rennie"}, {SurvivalistType::Jay, "Jay"},
    {SurvivalistType::Muzzle, "Muzzle"}, {SurvivalistType::Boogie, "Boogie"},
    {SurvivalistType::Penny, "Penny"},   {SurvivalistType::Leather, "Leather"},
    {SurvivalistType::Billy, "Billy"},   {SurvivalistType::Lucius, "Lucius"},
};

// Used only for turning a value into its name; there is no parser for this enum.
constexpr std::pair<StoneMiningType, const char*> kOres[] = {
    {StoneMiningType::None, "None"},       {StoneMiningType::Copper, "Copper"},
    {StoneMiningType::Silver, "Silver"},   {StoneMiningType::Gold, "Gold"},
    {StoneMiningType::Diamond, "Diamond"},
};

// An enumerator added to TypeBuilding needs a row here, or its name comes out empty in messages
// such as those of DisplayBuildingsData.
constexpr std::pair<TypeBuilding, const char*> kBuildings[] = {
    {TypeBuilding::None, "None"},
    {TypeBuilding::Door, "Door"},
    {TypeBuilding::Bed, "Bed"},
    {TypeBuilding::Turret, "Turret"},
    {TypeBuilding::SolarBattery, "SolarBattery"},
    {TypeBuilding::UncleanRepairStation, "UncleanRepairStation"},
    {TypeBuilding::StoneMiningCopper, "StoneMiningCopper"},
    {TypeBuilding::StoneMiningSilver, "StoneMiningSilver"},
    {TypeBuilding::StoneMiningGold, "StoneMiningGold"},
    {TypeBuilding::StoneMiningDiamond, "StoneMiningDiamond"},
    {TypeBuilding::TerribleCrucifixion, "TerribleCrucifixion"},
    {TypeBuilding::ScreamHorror, "ScreamHorror"},
    {TypeBuilding::SinisterATM, "SinisterATM"},
    {TypeBuilding::DevilishShocker, "DevilishShocker"},
    {TypeBuilding::DarkMirror, "DarkMirror"},
    {TypeBuilding::SealOfDarkness, "SealOfDarkness"},
    {TypeBuilding::TortureTable, "TortureTable"},
    {TypeBuilding::BlackMark, "BlackMark"},
    {TypeBuilding::HolyBlood, "HolyBlood"},
    {TypeBuilding::DemonicAccelerator, "DemonicAccelerator"},
    {TypeBuilding::SilenceLambs, "SilenceLambs"},
};

// Takes the array by reference so that its length N is deduced and the loop covers the whole
// table. A value without a row gives an empty string, so the result is never null.
template <typename E, size_t N>
const char* Find(const std::pair<E, const char*> (&table)[N], E value) {
    for (const auto& [e, name] : table)
        if (e == value) return name;
    return "";
}

// The match is exact and case-sensitive: "Mara" is found, "mara" is not. "None" is an ordinary row
// and gives the None value, which differs from std::nullopt for an unknown name.
template <typename E, size_t N>
std::optional<E> Parse(const std::pair<E, const char*> (&table)[N], std::string_view name) {
    for (const auto& [e, text] : table)
        if (name == text) return e;
    return std::nullopt;
}
}  // namespace

const char* EnumNames::Name(TypeBoss type) {
    return Find(kBosses, type);
}
const char* EnumNames::Name(SurvivalistType type) {
    return Find(kSurvivalists, type);
}
const char* EnumNames::Name(StoneMiningType type) {
    return Find(kOres, type);
}
const char* EnumNames::Name(TypeBuilding type) {
    return Find(kBuildings, type);
}

// Callers must check the result before using it, as the display loaders do when they reject an
// unknown name.
std::optional<TypeBoss> EnumNames::ParseTypeBoss(std::string_view name) {
    return Parse(kBosses, name);
}
std::optional<SurvivalistType> EnumNames::ParseSurvivalistType(std::string_view name) {
    return Parse(kSurvivalists, name);
}

}  // namespace nk
