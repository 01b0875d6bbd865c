#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/match/boosters/ISurvivalistBooster.h"

namespace nk {

class Boss;
class Survivalist;

// Percent shown in a booster's text: int((factor - 1) x 100) in single precision.
int PercentAbove(float factor);
// int(chance x 100) in single precision.
int PercentOf(float chance);
// A booster's text: its name, its description and the values in its "*" slots.
TranslateObjectData BoosterText(int idName, int idDescription, std::vector<int> values);

// Each kick on its survivalist's door may give the door back 2 % of its health.
class DracoBooster final : public ISurvivalistBooster {
public:
    void Activate(Survivalist& survivalist) override;
    void Deactivate() override;
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    Survivalist* GetSurvivalist() const { return _survivalist.Get(); }

    static constexpr float _chanceReturnHP = 0.2f;
    static constexpr int _countReturnHP = 2;

private:
    void OnKicked();
    Ref<Survivalist> _survivalist;
    Subscription _subKicked;
};

// Each kick on its survivalist's door may stun the kicker.
class RennieBooster final : public ISurvivalistBooster {
public:
    void Activate(Survivalist& survivalist) override;
    void Deactivate() override;
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    Survivalist* GetSurvivalist() const { return _survivalist.Get(); }

    static constexpr float _chanceStun = 0.1f;
    static constexpr float _durationSecondsStun = 2;

private:
    Ref<Survivalist> _survivalist;
    Subscription _subKicked;
};

// Stronger doors.
class JayBooster final : public ISurvivalistBooster {
public:
    void Activate(Survivalist& survivalist) override;
    void Deactivate() override;
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    Survivalist* GetSurvivalist() const { return _survivalist.Get(); }

    static constexpr float IncPercentMaxValue = 10;

private:
    Ref<Survivalist> _survivalist;
};

// Doors reflect three times the damage.
class MuzzleBooster final : public ISurvivalistBooster {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    static constexpr int MultiplyReflection = 3;
};

// Black marks and screams of horror work half as much again.
class BoogieBooster final : public ISurvivalistBooster {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    static constexpr float MultiplyIncPercent = 1.5f;
};

// Solar batteries give one more energy a second.
class PennyBooster final : public ISurvivalistBooster {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    static constexpr int IncCountEnergy = 1;
};

// Turrets may set bosses on fire.
class LeatherBooster final : public ISurvivalistBooster {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    static constexpr float ChanceFireBoss = 0.2f;
};

// Richer cash machines and stronger shockers.
class BillyBooster final : public ISurvivalistBooster {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    static constexpr int _multiplyExtractedCoins = 2;
    static constexpr float _multiplySlowdown = 1.5f;
};

// Longer crucifixion stuns and torture-table traps.
class LuciusBooster final : public ISurvivalistBooster {
public:
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    TranslateObjectData GetTranslateData() override;
    static constexpr float MultiplyCrucifixion = 1.2f;
    static constexpr float MultiplyTortureTable = 1.5f;
};

}  // namespace nk
