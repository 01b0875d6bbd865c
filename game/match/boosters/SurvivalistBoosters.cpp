/*
 * Turns survivalist boosters into game effects by one of two routes. Draco and Rennie subscribe to
 * KickedDoor in Activate and roll a chance at each kick, while the others act in GetUpgradeData,
 * where dynamic_cast picks the record types they change and the rest pass through. Records are
 * changed in place, so a record sent twice through a scaling booster is scaled twice.
 * GetTranslateData takes its numbers from the same constants that drive the effects, so changing a
 * constant changes both.
 */
#include "game/match/boosters/SurvivalistBoosters.h"

#include <limits>

#include "game/data/BlackMarkUpgradeData.h"
#include "game/data/DevilishShockerUpgradeData.h"
#include "game/data/DoorUpgradeData.h"
#include "game/data/ScreamOfHorrorUpgradeData.h"
#include "game/data/SinisterATM_UpgradeData.h"
#include "game/data/SolarBatteryUpgradeData.h"
#include "game/data/TerribleCrucifixionUpgradeData.h"
#include "game/data/TortureTableUpgradeData.h"
#include "game/data/TurretUpgradeData.h"
#include "game/frame/RandomExtensions.h"
#include "game/match/BoosterValuesBoss.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"

namespace nk {

TranslateObjectData BoosterText(int idName, int idDescription, std::vector<int> values) {
    TranslateObjectData data;
    data.IdName = idName;
    data.IdDescription = idDescription;
    data.IdsValues = std::move(values);
    return data;
}

namespace {

// int(factor x value) toward zero, saturating.
int Scaled(float factor, int value) {
    // The product is a float cut to an int: 1.5 x 25 = 37.5 gives 37, and 1.5 x 1 gives 1, no gain
    // at all.
    return SaturatingToInt(factor * static_cast<float>(value));
}

}  // namespace

int PercentAbove(float factor) {
    // Taking 1 off leaves only the gain: 1.5 gives 50, while a factor below 1 would give a
    // negative percent.
    const float percent = (factor - 1.0f) * 100.0f;
    return SaturatingToInt(percent);
}

int PercentOf(float chance) {
    const float percent = chance * 100.0f;
    return SaturatingToInt(percent);
}

// ---- Draco

void DracoBooster::Activate(Survivalist& survivalist) {
    // Ending the old subscription first keeps a second Activate from leaving this booster tied to
    // the former survivalist's kicks. The handler captures this, so it must not outlive the
    // booster.
    _subKicked.Dispose();
    _survivalist = Ref<Survivalist>(&survivalist);
    _subKicked = survivalist.KickedDoor.Subscribe([this](Boss&) { OnKicked(); });
}

void DracoBooster::OnKicked() {
    // The roll comes first, with a chance of 0.2; the survivalist and the door are looked up at
    // each kick, as either may be gone by then.
    if (!RandomExtensions::ChanceBool(_chanceReturnHP)) return;
    Survivalist* survivalist = _survivalist.Get();
    if (!survivalist) return;
    // A survivalist with a room uses that room's door even when it is null, so GetDoor serves only
    // one without a room. A wrecked door gets nothing back.
    Door* door = survivalist->Room ? survivalist->Room->Door.Get() : survivalist->GetDoor();
    if (door && !door->IsWrecked()) door->IncrementHpPercent(static_cast<float>(_countReturnHP));
}

void DracoBooster::Deactivate() {
    _subKicked.Dispose();
    _survivalist.Reset();
}

std::shared_ptr<BuildingUpgradeData> DracoBooster::GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) {
    return data;
}

TranslateObjectData DracoBooster::GetTranslateData() {
    return BoosterText(35, 36, {PercentOf(_chanceReturnHP), _countReturnHP});
}

// ---- Rennie

void RennieBooster::Activate(Survivalist& survivalist) {
    _subKicked.Dispose();
    _survivalist = Ref<Survivalist>(&survivalist);
    // The handler needs no captures: the kicker arrives as the argument and the odds are static,
    // so the stored survivalist plays no part in the stun.
    _subKicked = survivalist.KickedDoor.Subscribe([](Boss& boss) {
        if (RandomExtensions::ChanceBool(_chanceStun)) boss.StunWithDisplay(_durationSecondsStun);
    });
}

void RennieBooster::Deactivate() {
    _subKicked.Dispose();
    _survivalist.Reset();
}

std::shared_ptr<BuildingUpgradeData> RennieBooster::GetUpgradeData(
    std::shared_ptr<BuildingUpgradeData> data) {
    return data;
}

TranslateObjectData RennieBooster::GetTranslateData() {
    return BoosterText(37, 38, {PercentOf(_chanceStun), static_cast<int>(_durationSecondsStun)});
}

// ---- Jay

void JayBooster::Activate(Survivalist& survivalist) {
    _survivalist = Ref<Survivalist>(&survivalist);
}

void JayBooster::Deactivate() {}

std::shared_ptr<BuildingUpgradeData> JayBooster::GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) {
    if (auto* door = dynamic_cast<DoorUpgradeData*>(data.get())) {
        // (10 + 100) / 100 = 1.1, so a door of 100 Hp gets 110; sending that same record again
        // would give 121.
        const float factor = (IncPercentMaxValue + 100.0f) / 100.0f;
        door->Hp = Scaled(factor, door->Hp);
    }
    return data;
}

TranslateObjectData JayBooster::GetTranslateData() {
    return BoosterText(39, 40, {});
}

// ---- Muzzle

std::shared_ptr<BuildingUpgradeData> MuzzleBooster::GetUpgradeData(
    std::shared_ptr<BuildingUpgradeData> data) {
    // Assigned rather than multiplied, so repeated calls still leave 3.
    if (auto* door = dynamic_cast<DoorUpgradeData*>(data.get()))
        door->MultiplyReflection = MultiplyReflection;
    return data;
}

TranslateObjectData MuzzleBooster::GetTranslateData() {
    return BoosterText(41, 42, {MultiplyReflection});
}

// ---- Boogie

std::shared_ptr<BuildingUpgradeData> BoogieBooster::GetUpgradeData(
    std::shared_ptr<BuildingUpgradeData> data) {
    if (auto* mark = dynamic_cast<BlackMarkUpgradeData*>(data.get()))
        mark->IncPercentRadiusTurret = Scaled(MultiplyIncPercent, mark->IncPercentRadiusTurret);
    else if (auto* scream = dynamic_cast<ScreamOfHorrorUpgradeData*>(data.get()))
        scream->DurationSeconds = Scaled(MultiplyIncPercent, scream->DurationSeconds);
    return data;
}

TranslateObjectData BoogieBooster::GetTranslateData() {
    return BoosterText(43, 44, {PercentAbove(MultiplyIncPercent)});
}

// ---- Penny

std::shared_ptr<BuildingUpgradeData> PennyBooster::GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) {
    // The room left is tested before adding, since signed overflow is undefined: a battery already
    // at the int maximum keeps its value.
    if (auto* battery = dynamic_cast<SolarBatteryUpgradeData*>(data.get());
        battery && battery->CountEnergyPerSecond <= std::numeric_limits<int>::max() - IncCountEnergy)
        battery->CountEnergyPerSecond += IncCountEnergy;
    return data;
}

TranslateObjectData PennyBooster::GetTranslateData() {
    return BoosterText(45, 46, {IncCountEnergy});
}

// ---- Leather

std::shared_ptr<BuildingUpgradeData> LeatherBooster::GetUpgradeData(
    std::shared_ptr<BuildingUpgradeData> data) {
    if (auto* turret = dynamic_cast<TurretUpgradeData*>(data.get())) turret->ChanceFire = ChanceFireBoss;
    return data;
}

TranslateObjectData LeatherBooster::GetTranslateData() {
    return BoosterText(47, 48, {PercentOf(ChanceFireBoss)});
}

// ---- Billy

std::shared_ptr<BuildingUpgradeData> BillyBooster::GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) {
    if (auto* atm = dynamic_cast<SinisterATM_UpgradeData*>(data.get()))
        atm->KoefExtractedCoins =
            Scaled(static_cast<float>(_multiplyExtractedCoins), atm->KoefExtractedCoins);
    else if (auto* shocker = dynamic_cast<DevilishShockerUpgradeData*>(data.get()))
        shocker->SlowdownPercent = Scaled(_multiplySlowdown, shocker->SlowdownPercent);
    return data;
}

TranslateObjectData BillyBooster::GetTranslateData() {
    return BoosterText(49, 50, {PercentAbove(_multiplySlowdown)});
}

// ---- Lucius

std::shared_ptr<BuildingUpgradeData> LuciusBooster::GetUpgradeData(
    std::shared_ptr<BuildingUpgradeData> data) {
    if (auto* cross = dynamic_cast<TerribleCrucifixionUpgradeData*>(data.get()))
        cross->DurationStan *= MultiplyCrucifixion;
    else if (auto* table = dynamic_cast<TortureTableUpgradeData*>(data.get()))
        table->DurationTrap *= MultiplyTortureTable;
    return data;
}

TranslateObjectData LuciusBooster::GetTranslateData() {
    // The order fills the text's slots: the torture table's 50 first, then the crucifixion's 20,
    // the reverse of the order in GetUpgradeData.
    return BoosterText(51, 52, {PercentAbove(MultiplyTortureTable), PercentAbove(MultiplyCrucifixion)});
}

}  // namespace nk
