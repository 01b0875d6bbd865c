#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/TimerQueue.h"
#include "game/data/TranslateObjectData.h"
#include "game/match/boosters/ActiveStateBoosterBossData.h"
#include "game/match/boosters/BoostersBossWorld.h"
#include "game/match/boosters/TypeBoosterLevelBoss.h"

namespace nk {

class Boss;
class ButtonActivateBooster;
class CircleTrigger;
class Collider2D;
class Door;
class IUIFactoryService;
class Turret;

// A boss level booster, shared for the run: applied to the boss that chose it, passive or through
// a button, sometimes through a circle around the boss.
class BoosterLevelBoss {
public:
    static constexpr const char* CircleTriggerPath = "CircleTrigger";
    // The circle keeps its template's radius.
    static constexpr float TemplateRadius = -1;

    BoosterLevelBoss(TypeBoosterLevelBoss typeBooster, int numberLevel)
        : TypeBooster(typeBooster), NumberLevel(numberLevel) {}
    virtual ~BoosterLevelBoss() = default;
    BoosterLevelBoss(const BoosterLevelBoss&) = delete;
    BoosterLevelBoss& operator=(const BoosterLevelBoss&) = delete;

    TypeBoosterLevelBoss TypeBooster;
    int NumberLevel;

    virtual void Apply(Boss& /*boss*/) {}
    virtual void SetFactories(std::shared_ptr<IUIFactoryService> uiFactoryService) {
        _uiFactoryService = std::move(uiFactoryService);
    }
    virtual void OnExitCircleTrigger(Collider2D& collider);
    virtual void OnEnterCircleTrigger(Collider2D& collider);
    virtual std::optional<TranslateObjectData> GetTranslateData() { return std::nullopt; }

    // A circle for _durationAction seconds, gone sooner with the button.
    void ActionActiveBoosterTriggerCircle(float radius);
    void InstCircleTrigger(float radius);
    // Whatever is still inside is told it left, then the circle goes.
    void DestroyCircleTrigger();

    Boss* GetBoss() const { return _boss.Get(); }
    CircleTrigger* GetCircleTrigger() const { return _circleTrigger.Get(); }
    ButtonActivateBooster* GetButton() const { return _button.Get(); }
    const ActiveStateBoosterBossData& GetDataActiveBooster() const { return _dataActiveBooster; }

protected:
    // The level-booster button of this booster's slot; a press runs the action while the boss lives.
    void CreateButton(std::function<void(Boss&)> press);
    static std::shared_ptr<TimerQueue::Entry> Schedule(Boss& boss, float seconds,
                                                       std::function<void()> action);
    static void Cancel(std::shared_ptr<TimerQueue::Entry>& entry);
    // Remembers the boss until its end, when every reference the booster keeps is cleared.
    void Hold(Boss& boss);
    void Forget();

    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    Ref<CircleTrigger> _circleTrigger;
    Ref<Boss> _boss;
    float _durationAction = 0;
    float _durationCooldown = 0;
    ActiveStateBoosterBossData _dataActiveBooster;
    Ref<ButtonActivateBooster> _button;

private:
    Subscription _subEnter, _subExit, _subButtonGone, _subBossGone;
    std::shared_ptr<TimerQueue::Entry> _circleTimer;
    unsigned _serial = 0;
};

class BoosterLevelMultiplyMaxHp final : public BoosterLevelBoss {
public:
    BoosterLevelMultiplyMaxHp(TypeBoosterLevelBoss type, int level, float multiply)
        : BoosterLevelBoss(type, level), _multiply(multiply) {}
    void Apply(Boss& boss) override;
    std::optional<TranslateObjectData> GetTranslateData() override;

private:
    float _multiply;
};

class BoosterLevelMultiplyDamage final : public BoosterLevelBoss {
public:
    BoosterLevelMultiplyDamage(TypeBoosterLevelBoss type, int level, float multiply)
        : BoosterLevelBoss(type, level), _multiply(multiply) {}
    void Apply(Boss& boss) override;
    std::optional<TranslateObjectData> GetTranslateData() override;

private:
    float _multiply;
};

// A button: for a few seconds the boss attacks faster.
class MultiplySpeedDamageSometimes final : public BoosterLevelBoss {
public:
    MultiplySpeedDamageSometimes(TypeBoosterLevelBoss type, int level, float active, float cooldown,
                                 float multiply);
    void Apply(Boss& boss) override;
    std::optional<TranslateObjectData> GetTranslateData() override;
    bool IsEffectRunning() const { return static_cast<bool>(_restore); }

private:
    float _multiplySpeedDamage;
    std::shared_ptr<TimerQueue::Entry> _restore;
};

// A button: for a few seconds turrets near the boss shoot slower.
class BoosterBossLevelMultiplySpeedTurrets final : public BoosterLevelBoss {
public:
    static constexpr float Radius = 5;
    BoosterBossLevelMultiplySpeedTurrets(TypeBoosterLevelBoss type, int level, float active, float cooldown,
                                         float multiply);
    void Apply(Boss& boss) override;
    void OnEnterCircleTrigger(Collider2D& collider) override;
    void OnExitCircleTrigger(Collider2D& collider) override;
    std::optional<TranslateObjectData> GetTranslateData() override;

private:
    float _multiplySpeedTurret;
    InsideCounter<Turret> _inside;
};

// A button: for a few seconds the doors near the boss are repaired worse.
class MultiplyRepairDoor final : public BoosterLevelBoss {
public:
    MultiplyRepairDoor(TypeBoosterLevelBoss type, int level, float active, float cooldown, float multiply);
    void Apply(Boss& boss) override;
    void OnEnterCircleTrigger(Collider2D& collider) override;
    void OnExitCircleTrigger(Collider2D& collider) override;
    std::optional<TranslateObjectData> GetTranslateData() override;

private:
    float _multiplyEffectRepair;
    InsideCounter<Door> _inside;
};

// A circle that stays with the boss, and a button that stuns the turrets inside it.
class StunNearTurret final : public BoosterLevelBoss {
public:
    StunNearTurret(TypeBoosterLevelBoss type, int level, float cooldown, float radius, float durationStun);
    void Apply(Boss& boss) override;
    void OnEnterCircleTrigger(Collider2D& collider) override;
    void OnExitCircleTrigger(Collider2D& collider) override;
    std::optional<TranslateObjectData> GetTranslateData() override;
    std::vector<Turret*> CurrentTurrets() const { return _currentTurret.Items(); }

private:
    float _radiusAction;
    float _durationStun;
    InsideCounter<Turret> _currentTurret;
};

// Every hit on a door starts its corrosion.
class CorrosionDoor final : public BoosterLevelBoss {
public:
    CorrosionDoor(TypeBoosterLevelBoss type, int level, float timeDuration, float percentHpPerSecond);
    void Apply(Boss& boss) override;
    std::optional<TranslateObjectData> GetTranslateData() override;

private:
    float _timeDuration;
    float _percentHpPerSecond;
    Subscription _subInvokeDamage;
};

class MultiplyVelocityBoss final : public BoosterLevelBoss {
public:
    MultiplyVelocityBoss(TypeBoosterLevelBoss type, int level, float multiply)
        : BoosterLevelBoss(type, level), _multiplySpeed(multiply) {}
    void Apply(Boss& boss) override;
    std::optional<TranslateObjectData> GetTranslateData() override;

private:
    float _multiplySpeed;
};

class MultiplySpeedDamage final : public BoosterLevelBoss {
public:
    MultiplySpeedDamage(TypeBoosterLevelBoss type, int level, float multiply)
        : BoosterLevelBoss(type, level), _multiplySpeedDamage(multiply) {}
    void Apply(Boss& boss) override;
    std::optional<TranslateObjectData> GetTranslateData() override;

private:
    float _multiplySpeedDamage;
};

// The twelve level boosters: three kinds by four levels.
class BoostersLevelBoss {
public:
    explicit BoostersLevelBoss(std::shared_ptr<IUIFactoryService> uiFactoryService);

    std::vector<std::shared_ptr<BoosterLevelBoss>> DefenseBoosters;
    std::vector<std::shared_ptr<BoosterLevelBoss>> AttackBoosters;
    std::vector<std::shared_ptr<BoosterLevelBoss>> SpeedBoosters;

    // Empty beyond the last level (and below the first).
    std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> GetBoostersLevel(int numberLevel);
    // Null beyond the last level; a kind outside the three is an argument error.
    std::shared_ptr<BoosterLevelBoss> GetLevelBooster(TypeBoosterLevelBoss typeBooster, int numberLevel);
    int GetCountLevelsBooster() const { return static_cast<int>(DefenseBoosters.size()); }

private:
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
