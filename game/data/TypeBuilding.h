/*
 * Numbers the kinds of building. None is -1 and no kind uses 0, so a zero-initialised value
 * matches no name in the list.
 */
#pragma once

namespace nk {
enum class TypeBuilding {
    None = -1,
    Door = 1,
    Bed = 2,
    Turret = 3,
    SolarBattery = 4,
    UncleanRepairStation = 5,
    StoneMiningCopper = 6,
    StoneMiningSilver = 7,
    StoneMiningGold = 8,
    StoneMiningDiamond = 9,
    TerribleCrucifixion = 10,
    ScreamHorror = 11,
    SinisterATM = 12,
    DevilishShocker = 13,
    DarkMirror = 14,
    SealOfDarkness = 15,
    TortureTable = 16,
    BlackMark = 17,
    HolyBlood = 18,
    DemonicAccelerator = 19,
    SilenceLambs = 20,
};
}  // namespace nk
