#pragma once
#include <memory>

#include "game/economy/ITalent.h"
#include "game/economy/TypeTalent.h"

namespace nk {

// The talent object of a type; null for None or a value outside the enumeration.
std::unique_ptr<ITalent> MakeTalent(TypeTalent type);

// Text ids of the talent descriptions.
namespace TalentTexts {
constexpr int HpDoor = 119;
constexpr int DamageTurret = 120;
constexpr int SpeedTurret = 121;
constexpr int MaxCountTurret = 122;
constexpr int MaxCountSolarBattery = 123;
constexpr int Atm = 124;
constexpr int EnergySolarBattery = 125;
constexpr int ChanceCrucifixion = 254;
constexpr int DarkMirror = 127;
constexpr int DurationTortureTable = 128;
}  // namespace TalentTexts

}  // namespace nk
