/*
 * Builds the balance tables as CSV text and the display data as JSON, then hands both to the real
 * loaders, so tests go through the same parsing as the game data classes. StaticData() passes the
 * six texts by position, and the Display functions supply the matching art entries. Calls create
 * new objects, so a test may change its copy without affecting another.
 */
#pragma once
// Small balance tables whose every cell tells where it sits, so a lookup that reads the wrong
// row or column shows up as a wrong number.
#include <memory>
#include <string>
#include <vector>

#include "game/data/DisplayBossesData.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/DisplaySurvivalistsData.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk::fixture {

// Puts line feeds between rows and none at the end, because the parser would turn a final one into
// an extra empty row.
inline std::string Join(const std::vector<std::string>& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "\n" : "") + rows[i];
    return text;
}

// Type t: last level 3 + t % 3; level 1 costs 100 + t coins and 90 energy, level 2 0 coins and
// 90 energy, levels 3 and up 200 + t coins and no energy.
inline int LastLevel(int t) {
    // Cycles through 3, 4 and 5, so it stays within the five level columns that the price rows
    // hold: type 3 gives 3, type 1 gives 4, type 2 gives 5.
    return 3 + t % 3;
}

// After two heading rows a type takes two rows, coins then energy, so type t sits at rows 2t and
// 2t + 1: the turret, type 3, at 6 and 7. Level N is in column 3 + N.
inline std::string Prices() {
    std::vector<std::string> rows = {"type,name,currency,last", "labels"};
    for (int t = 1; t <= 20; ++t) {
        std::string coins = std::to_string(t) + ",k,coins," + std::to_string(LastLevel(t));
        // The last level is written on the coins row alone; here its column stays empty so that
        // the level columns line up.
        std::string energy = std::to_string(t) + ",k,energy,";
        for (int level = 1; level <= 5; ++level) {
            coins += "," + std::to_string(level == 1 ? 100 + t : level == 2 ? 0 : 200 + t);
            energy += "," + std::string(level <= 2 ? "90" : "0");
        }
        rows.push_back(coins);
        rows.push_back(energy);
    }
    return Join(rows);
}

// Line L at level N holds L * 100 + N + 0.75.
inline std::string UpgradeValues() {
    std::vector<std::string> rows;
    for (int line = 0; line <= 12; ++line) {
        std::string row = std::to_string(line) + ",label,level 0";
        // Three cells come before level 1, so level N is in column 2 + N. The .75 shows whether a
        // reader keeps the fraction or cuts it.
        for (int level = 1; level <= 5; ++level) row += "," + std::to_string(line * 100 + level) + ".75";
        rows.push_back(row);
    }
    return Join(rows);
}

// Noki: health 100/200/300, damage 10/20/30, kicks 10/25/-1; Mara's rows differ on purpose.
inline std::string BossLevels() {
    return Join({"boss,value,,L1,L2,L3", "labels", "Noki,hp,,100,200,300", "Noki,dps,,10,20,30",
                 "Noki,kicks,,10,25,-1", "Mara,hp,,999,999,999", "Mara,dps,,99,99,99", "Mara,kicks,,9,9,-1"});
}

// The turret's level 2 needs door 2 and the door's level 3 needs turret 2; nothing else.
inline std::string Conditions() {
    std::vector<std::string> rows = {"type,name,L1,L2,L3,L4,L5", "labels"};
    for (int t = 1; t <= 20; ++t) {
        // A condition cell holds a building type and a level parted by a space, so "1 2" means
        // door level 2.
        std::string level2 = t == 3 ? "1 2" : "";
        std::string level3 = t == 1 ? "3 2" : "";
        rows.push_back(std::to_string(t) + ",k,label,," + level2 + "," + level3 + ",,");
    }
    return Join(rows);
}

// Night n: n + 50, n % 4, n minutes, 10 + n, n, a label, its bosses; [2][9] 150, [6][9] 7.
inline std::string Nights() {
    std::vector<std::string> rows = {"night,max,reinc,min,win,lose,label,bosses,,"};
    // The heading takes row 0, so night n sits at row n. Bosses are n % 9 + 1, which stays within
    // 1 to 9, except night 1 with its list of three.
    for (int n = 1; n <= 15; ++n) {
        std::string row = "Night " + std::to_string(n) + "," + std::to_string(n + 50) + "," +
                          std::to_string(n % 4) + "," + std::to_string(n) + "," + std::to_string(10 + n) +
                          "," + std::to_string(n) + ",bosses," +
                          (n == 1 ? std::string("1-1-2") : std::to_string(n % 9 + 1));
        // The extra cells land in columns 8 and 9 of rows 2 and 6, so the other rows are shorter.
        if (n == 2) row += ",multiplier,150";
        if (n == 6) row += ",version,7";
        rows.push_back(row);
    }
    return Join(rows);
}

// Cell [x][y] holds "x.y".
inline std::string OtherBalance() {
    std::vector<std::string> rows;
    for (int x = 0; x < 80; ++x) {
        std::string row;
        // Row 12, column 3 reads "12.3", for example.
        for (int y = 0; y < 6; ++y) row += (y ? "," : "") + std::to_string(x) + "." + std::to_string(y);
        rows.push_back(row);
    }
    return Join(rows);
}

inline std::shared_ptr<TextAssetsStaticData> StaticData() {
    // All six arguments are strings, so a wrong order would compile and show up as wrong lookups.
    return std::make_shared<TextAssetsStaticData>(UpgradeValues(), Prices(), BossLevels(), Conditions(),
                                                  Nights(), OtherBalance());
}

// Two entries per building kind, icons "<field>_<n>"; three for the turret.
inline std::shared_ptr<DisplayBuildingsData> DisplayBuildings() {
    // These are the JSON keys the loader looks up, so their spelling has to match it;
    // "TortuleTable" is the key found for TypeBuilding::TortureTable.
    const char* fields[] = {"SolarBattery",
                            "Bed",
                            "Door",
                            "ScreamHorror",
                            "BlackMark",
                            "SinisterATM",
                            "DevilishShocker",
                            "TerribleCrucifixion",
                            "TortuleTable",
                            "UncleanRepairStation",
                            "StoneMiningCopper",
                            "StoneMiningSilver",
                            "StoneMiningGold",
                            "StoneMiningDiamond",
                            "DarkMirror",
                            "SealOfDarkness",
                            "HolyBlood",
                            "SilenceLambs",
                            "DemonicAccelerator"};
    std::string json = "{";
    for (const char* field : fields) {
        std::string f = field;
        json += "\"" + f + "\": [{\"NumberLevel\": 1, \"Object\": \"" + f + "/1\", \"Icon\": \"" + f +
                "_1\"}, {\"NumberLevel\": 2, \"Object\": \"" + f + "/2\", \"Icon\": \"" + f + "_2\"}],";
    }
    // The entries above each end with a comma, so the turret's list has to come last to keep the
    // JSON valid.
    json += "\"DisplayTurret\": [";
    for (int i = 1; i <= 3; ++i)
        json += std::string(i > 1 ? "," : "") + "{\"NumberLevel\": " + std::to_string(i) +
                ", \"Object\": \"Turret/" + std::to_string(i) + "\", \"Icon\": \"Turret_" +
                std::to_string(i) + "\", \"Projectile\": \"shot_" + std::to_string(i) + "\"}";
    json += "]}";
    return DisplayBuildingsData::FromJson(json, "fixture");
}

inline std::shared_ptr<DisplayBossesData> DisplayBosses() {
    // Mara stands first and Noki second, so a lookup of Noki proves a real search and a fallback
    // to the first entry shows as "mara".
    return DisplayBossesData::FromJson(
        R"({"Bosses": [{"BossType": "Mara", "IconAll": "mara"}, {"BossType": "Noki", "IconAll": "noki"}]})",
        "fixture");
}

inline std::shared_ptr<DisplaySurvivalistsData> DisplaySurvivalists() {
    return DisplaySurvivalistsData::FromJson(
        R"({"Survivalists": [{"SurvivalistType": "Jay", "IconAll": "jay"}, {"SurvivalistType": "Draco", "IconAll": "draco"}]})",
        "fixture");
}

}  // namespace nk::fixture
