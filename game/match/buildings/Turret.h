#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/match/buildings/BuildingBase.h"

namespace nk {

class AudioSource;
class Boss;
class DisplayExtractedCurrency;
class FloorTileRoom;
class Survivalist;
class TriggerBuildingDamage;
class TurretProjectile;

// The survivalists' weapon: shoots homing projectiles at the first boss inside its range, at
// its level's rate, scaled from outside by buildings and boosters.
class Turret final : public BuildingBase {
public:
    static constexpr const char* TemplatePath = "GamePlay/Building/Turret";
    // What the template starts with (no data gives a turret's health).
    static constexpr int Health = 250;
    // GetDistanceNearBoss with no boss in range.
    static constexpr float NoBossDistance = 10000.0f;

    // Set in the template, in this order.
    std::string _projectileTemplate;
    Ref<TriggerBuildingDamage> TriggerDamage;
    Ref<nk::DisplayExtractedCurrency> DisplayExtractedCurrency;
    Ref<AudioSource> _launchSound;
    // A template-settable factor; Freddie's aura sets it while the turret stands inside it.
    float MultiplyDamageFredie = 1;

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;

    // Multiplies the range factor; the range is factor x the level's radius.
    void MultiplyRadiusDamage(float k);
    void SetMultiplyRadius(float k) { MultiplyRadiusDamage(k); }
    void SetMultiplySpeed(float k);
    void SetMultiplyDamageFreddie(float v) { MultiplyDamageFredie = v; }
    void SetCountExtractedCoinPerLevel(int n) { _countExtractedCoinPerLevel = n; }
    void Stun(float durationSeconds);

    float GetDistanceNearBoss() const;
    float GetCurrentRadius() const;

    float GetCountDamage() const { return _countDamage; }
    float GetChanceFire() const { return _chanceFire; }
    float GetSpeed() const { return _speed; }
    float GetMultiplySpeedDamage() const { return _multiplySpeedDamage; }
    float GetMultiplyRadius() const { return _multiplyRadius; }
    int GetCountExtractedCoinPerLevel() const { return _countExtractedCoinPerLevel; }
    bool IsStunned() const { return _isStunned; }
    bool IsAttacking() const { return _subEveryUpdate.Active(); }
    // The bosses in range, in the order they came in.
    std::vector<Boss*> GetCurrentBosses() const;
    // Seconds between shots.
    float GetShotInterval() const;

    void OnDestroy() override;

private:
    void OnEnterBoss(Boss& boss);
    void OnExitBoss(Boss& boss);
    void StartAttack();
    void StopAttack();
    void AttackStep();
    void DropGoneBosses();
    void LaunchProjectile(const std::string& sprite, Boss& target, float chanceFire);

    float _countDamage = 0;
    Subscription _subEveryUpdate;
    Subscription _subTarget;
    Subscription _subEnter, _subExit;
    float _lastTimeLaunchProjectile = 0;
    std::string _currentSpriteProjectile;
    float _chanceFire = 0;
    int _countExtractedCoinPerLevel = 0;
    std::vector<Ref<Boss>> _currentBosses;
    // The range factor the buildings multiply (the black mark widens it).
    float _multiplyRadius = 1;
    bool _isStunned = false;
    float _speed = 1;
    float _multiplySpeedDamage = 1;
};

}  // namespace nk
