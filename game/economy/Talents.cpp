/*
 * Holds the talents, each of which changes one kind of upgrade record and ignores the others.
 * MakeTalent picks the class for a type, InitTalent gives it its amount, and GetUpgradeData then
 * edits a matching record in place and hands back the same pointer. The whole-number talents share
 * WholeTalent, which does the type test and leaves only the sum to Apply. The others keep a
 * fraction or a factor and so implement the interface themselves. GetTranslateObjectData supplies
 * the text id with the numbers to put in it.
 */
#include "game/economy/Talents.h"

#include <cmath>

#include "game/data/CsvTable.h"
#include "game/data/DarkMirrorUpgradeData.h"
#include "game/data/DoorUpgradeData.h"
#include "game/data/SinisterATM_UpgradeData.h"
#include "game/data/SolarBatteryUpgradeData.h"
#include "game/data/TerribleCrucifixionUpgradeData.h"
#include "game/data/TortureTableUpgradeData.h"
#include "game/data/TurretUpgradeData.h"

namespace nk {

namespace {

// Every cut to a whole number here goes through the table's own rule, so talents and table values
// agree.
int Truncate(float value) { return CsvTable::TruncateToInt(value); }

// value + percent %, truncated to a whole number.
int AddPercent(int value, int percent) {
    return Truncate(static_cast<float>(percent + 100) / 100.0f * static_cast<float>(value));
}

TranslateObjectData Description(int id, std::vector<int> values) {
    TranslateObjectData data;
    data.IdDescription = id;
    data.IdsValues = std::move(values);
    return data;
}

// A talent that changes records of kind R and keeps a whole amount.
template <typename R>
class WholeTalent : public ITalent {
public:
    // The initial amount holds until InitTalent replaces it; 0 changes nothing, whether it is used
    // as a percent or as a count.
    explicit WholeTalent(int textId, int initial = 0) : _textId(textId), _kept(initial) {}
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override {
        // The cast gives null for another kind of record and for a null pointer, and both pass
        // through untouched. A match is changed in place, so applying the talent twice to one
        // record compounds: 100 at 50 % becomes 150, then 225. Pass a copy when the base values
        // must survive.
        if (auto* record = dynamic_cast<R*>(data.get())) Apply(*record);
        return data;
    }
    // The fraction is dropped before use, so 12.7 acts as 12 and the description shows 12 as well.
    void InitTalent(float valuePercent) override { _kept = Truncate(valuePercent); }
    TranslateObjectData GetTranslateObjectData() const override { return Description(_textId, {_kept}); }

protected:
    virtual void Apply(R& record) = 0;
    int _textId;
    int _kept;
};

class IncreaseHpDoorTalent final : public WholeTalent<DoorUpgradeData> {
public:
    IncreaseHpDoorTalent() : WholeTalent(TalentTexts::HpDoor) {}
    void Apply(DoorUpgradeData& r) override { r.Hp = AddPercent(r.Hp, _kept); }
};

class IncreaseCountDamageTurretTalent final : public WholeTalent<TurretUpgradeData> {
public:
    IncreaseCountDamageTurretTalent() : WholeTalent(TalentTexts::DamageTurret) {}
    void Apply(TurretUpgradeData& r) override { r.Damage = AddPercent(r.Damage, _kept); }
};

class IncreaseMaxCountTurret final : public WholeTalent<TurretUpgradeData> {
public:
    IncreaseMaxCountTurret() : WholeTalent(TalentTexts::MaxCountTurret) {}
    // Here the kept amount is a count to add, not a percent: a limit of 3 with 2 kept becomes 5.
    void Apply(TurretUpgradeData& r) override { r.MaxCount += _kept; }
};

class IncreaseMaxCountSolarBattery final : public WholeTalent<SolarBatteryUpgradeData> {
public:
    IncreaseMaxCountSolarBattery() : WholeTalent(TalentTexts::MaxCountSolarBattery) {}
    void Apply(SolarBatteryUpgradeData& r) override { r.MaxCount += _kept; }
};

// Speed is a rate in shots per second: a whole-number cut would make any talent under +100 %
// do nothing at speed 1, so the speed keeps its fraction.
class IncreaseSpeedDamageTurretTalent final : public WholeTalent<TurretUpgradeData> {
public:
    IncreaseSpeedDamageTurretTalent() : WholeTalent(TalentTexts::SpeedTurret) {}
    void Apply(TurretUpgradeData& r) override {
        // The percent is still whole, only the result is not: speed 1 with 50 kept gives 1 * 150 /
        // 100 = 1.5.
        r.Speed = r.Speed * static_cast<float>(_kept + 100) / 100.0f;
    }
};

class IncreaseBloodPerSecondSolarTalent final : public WholeTalent<SolarBatteryUpgradeData> {
public:
    IncreaseBloodPerSecondSolarTalent() : WholeTalent(TalentTexts::EnergySolarBattery) {}
    void Apply(SolarBatteryUpgradeData& r) override { r.CountEnergyPerSecond += _kept; }
};

namespace TalentIcons {
class IncreaseATM final : public WholeTalent<SinisterATM_UpgradeData> {
public:
    // Starts at 1, so it already adds 1 before InitTalent is called; InitTalent replaces that 1
    // and does not add to it.
    IncreaseATM() : WholeTalent(TalentTexts::Atm, 1) {}
    void Apply(SinisterATM_UpgradeData& r) override { r.KoefExtractedCoins += _kept; }
};
}  // namespace TalentIcons

// The value is a factor on the stun chance (1.2 = 20 % more); the text shows the percent.
class IncreasePercentTerribleCrucifixionTalent final : public ITalent {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override {
        if (auto* r = dynamic_cast<TerribleCrucifixionUpgradeData*>(data.get())) r->Chance *= IncPercentChance;
        return data;
    }
    // Takes the factor itself, not a percent: pass 1.2, not 20. The starting 1 leaves the chance
    // as it is.
    void InitTalent(float valuePercent) override { IncPercentChance = valuePercent; }
    TranslateObjectData GetTranslateObjectData() const override {
        // Rounded, not cut: 1.15 as a float lies just under 1.15, so the product is about
        // 14.999998 and a cut would show 14 where 15 is meant.
        const int percent = static_cast<int>(std::lround((IncPercentChance - 1.0f) * 100.0f));
        return Description(TalentTexts::ChanceCrucifixion, {percent});
    }
    float IncPercentChance = 1;
};

class IncreasePercentDarkMirrorTalent final : public ITalent {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override {
        // The amount is added to the record's own, not multiplied in; the starting 0 changes
        // nothing.
        if (auto* r = dynamic_cast<DarkMirrorUpgradeData*>(data.get())) r->DecHpPercentBoss += _value;
        return data;
    }
    void InitTalent(float valuePercent) override { _value = valuePercent; }
    TranslateObjectData GetTranslateObjectData() const override {
        return Description(TalentTexts::DarkMirror, {1, 2});
    }

private:
    float _value = 0;
};

// The trap lasts as much longer as the talent says, so the effect matches its text.
class IncreaseTimeTortureTable final : public ITalent {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override {
        if (auto* r = dynamic_cast<TortureTableUpgradeData*>(data.get())) r->DurationTrap *= _multiplier;
        return data;
    }
    // Takes a percent and stores a factor: 50 becomes 1.5, so a trap of 10 lasts 15, and the
    // description turns 1.5 back into 50.
    void InitTalent(float valuePercent) override { _multiplier = (valuePercent + 100.0f) / 100.0f; }
    TranslateObjectData GetTranslateObjectData() const override {
        return Description(TalentTexts::DurationTortureTable,
                           {static_cast<int>(std::lround((_multiplier - 1.0f) * 100.0f))});
    }

private:
    // Before InitTalent the talent already lengthens the trap by half.
    float _multiplier = 1.5f;
};

}  // namespace

// Each call makes a separate object that still holds its starting amount, so the caller has to
// follow up with InitTalent.
std::unique_ptr<ITalent> MakeTalent(TypeTalent type) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a type is added.
    switch (type) {
        case TypeTalent::IncreaseHpDoor: return std::make_unique<IncreaseHpDoorTalent>();
        case TypeTalent::IncreaseCountDamageTurret: return std::make_unique<IncreaseCountDamageTurretTalent>();
        case TypeTalent::IncreaseMaxCountTurret: return std::make_unique<IncreaseMaxCountTurret>();
        case TypeTalent::IncreaseMaxCountSolarBattery: return std::make_unique<IncreaseMaxCountSolarBattery>();
        case TypeTalent::IncreaseSpeedDamageTurret: return std::make_unique<IncreaseSpeedDamageTurretTalent>();
        case TypeTalent::IncreaseBloodPerSecondSolarBattery:
            return std::make_unique<IncreaseBloodPerSecondSolarTalent>();
        case TypeTalent::IncreasePercentTerribleCrucifixion:
            return std::make_unique<IncreasePercentTerribleCrucifixionTalent>();
        case TypeTalent::IncreasePercentDarkMirror: return std::make_unique<IncreasePercentDarkMirrorTalent>();
        case TypeTalent::IncreasePercentDurationTortureTable: return std::make_unique<IncreaseTimeTortureTable>();
        case TypeTalent::IncreaseATM: return std::make_unique<TalentIcons::IncreaseATM>();
        case TypeTalent::None: break;
    }
    return nullptr;
}

}  // namespace nk
