#pragma once

namespace nk {

enum class TypeTalent {
    None = 0,
    IncreaseHpDoor = 1,
    IncreaseCountDamageTurret = 2,
    IncreaseMaxCountTurret = 3,
    IncreaseMaxCountSolarBattery = 4,
    IncreaseSpeedDamageTurret = 5,
    IncreaseBloodPerSecondSolarBattery = 6,
    IncreasePercentTerribleCrucifixion = 7,
    IncreasePercentDarkMirror = 8,
    IncreasePercentDurationTortureTable = 9,
    IncreaseATM = 10,
};

}  // namespace nk

namespace nk {
// The enumeration name ("IncreaseHpDoor"); "Unknown" outside the range.
const char* Name(TypeTalent type);
}  // namespace nk
