/*
 * Declares the boss skills in two layers above their common interface. BossSkillBooster fixes the
 * start and end sequence and leaves hooks for what a skill does; ButtonSkillBooster fills those
 * hooks with a button and a timed effect, leaving smaller hooks of its own. Passive skills derive
 * from the first and work from activation on, while Mara, Doris Kersh and Dan derive from the
 * second and wait for a press. A skill object serves one boss at a time and is reused across
 * activations, so whatever OnActivate sets up must be undone in OnDeactivate.
 */
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/TimerQueue.h"
#include "game/match/boosters/BossSkillBoosterBase.h"

namespace nk {

class ButtonActivateBooster;
class FreddieTriggerTurret;
class GameObject;
class PinTriggerBuilding;

// What every skill shares: the boss of its activation (a weak reference, cleared at the skill's
// end) and a rule that an active skill is ended before it starts again, so none runs twice.
class BossSkillBooster : public BossSkillBoosterBase {
public:
    // Final, like Deactivate, so that no skill can skip the ending of a previous activation;
    // skills put their work in the On... hooks.
    void Activate(Boss& boss) final;
    void Deactivate() final;
    Boss* GetBoss() const { return _boss.Get(); }
    bool IsActive() const { return _active; }

protected:
    // Called with _boss already set. Anything started here that outlasts the call needs a matching
    // end in OnDeactivate.
    virtual void OnActivate(Boss& boss) = 0;
    // Runs while _boss is still set, but the boss itself may be gone, so overrides check it for
    // null.
    virtual void OnDeactivate() {}
    // A game-time timer that dies with the boss; periodSeconds 0 runs once.
    static std::shared_ptr<TimerQueue::Entry> Schedule(Boss& boss, float seconds,
                                                       std::function<void()> action, float periodSeconds = 0);
    static void Cancel(std::shared_ptr<TimerQueue::Entry>& entry);

    // Read it through Get() and test the result each time; an active skill does not prove that the
    // boss still exists.
    Ref<Boss> _boss;

private:
    // Kept apart from _boss so that a skill whose boss has vanished still counts as active and
    // gets its cleanup on Deactivate.
    bool _active = false;
};

// A skill used through its button: a press works for DurationActive seconds, then the button
// cools down. A silence during the effect undoes it at once.
class ButtonSkillBooster : public BossSkillBooster {
public:
    // The data is copied and the UI factory kept; the game factory is not used. Call it before
    // activation, because the button is created from this data at that moment.
    void SetActiveDataBoosterFactory(std::shared_ptr<IUIFactoryService> uiFactoryService,
                                     std::shared_ptr<IGameFactoryService> gameFactoryService,
                                     const ActiveStateBoosterBossData& dataActiveState) override;
    ButtonActivateBooster* GetButton() const { return _button.Get(); }
    const ActiveStateBoosterBossData& GetActiveData() const { return _dataActiveState; }
    // What the button does (stale buttons of an earlier activation do nothing).
    void Press();
    // True from a press until its end timer fires or is cancelled; false throughout for a skill
    // whose OnPress schedules nothing, such as Dan's.
    bool IsEffectRunning() const { return static_cast<bool>(_restore); }

protected:
    explicit ButtonSkillBooster(ActiveStateBoosterBossData data) : _dataActiveState(std::move(data)) {}
    // Final, so button skills vary only through StartEffect, EndEffect and OnPress, and the
    // button's life stays in one place.
    void OnActivate(Boss& boss) final;
    void OnDeactivate() final;
    // The effect starts (once per press; a press during the effect only extends it).
    virtual void StartEffect(Boss& /*boss*/) {}
    // Must reverse exactly what StartEffect did. It is called when the time runs out or on
    // deactivation, whichever comes first, and not at all if the boss is gone.
    virtual void EndEffect(Boss& /*boss*/) {}
    // Override it to add to the timed effect, calling this version too, or to replace the effect
    // with an immediate one.
    virtual void OnPress(Boss& boss);

    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    ActiveStateBoosterBossData _dataActiveState;
    Ref<ButtonActivateBooster> _button;
    // The pending end of the effect. Being set also means that the factor is currently applied, so
    // it must be emptied whenever the effect ends.
    std::shared_ptr<TimerQueue::Entry> _restore;
    // Raised at both activation and deactivation, which makes the number a button captured out of
    // date as soon as its activation ends.
    unsigned _serial = 0;
};

class NokiSkillBooster final : public BossSkillBooster {
public:
    // In percent, unlike the fractions used by other skills: 2 means 2 HP back for 100 damage.
    static constexpr float _returnPercentDamage = 2;
    NokiSkillBooster() { IsSelectableAds = true; }
    TranslateObjectData GetTranslateData() override;

private:
    void OnActivate(Boss& boss) override;
    void OnDeactivate() override { _sub.Dispose(); }
    Subscription _sub;
};

class MaraSkillBooster final : public ButtonSkillBooster {
public:
    // Must not be 0, since the effect is undone by dividing by it.
    static constexpr float _takenDamageMultiply = 0.8f;
    MaraSkillBooster() : ButtonSkillBooster({"waterShieldIcon", 5, 25}) {}
    TranslateObjectData GetTranslateData() override;

private:
    void StartEffect(Boss& boss) override;
    void EndEffect(Boss& boss) override;
    void OnPress(Boss& boss) override;
};

class MasonSkillBooster final : public BossSkillBooster {
public:
    // The HP value that starts the countdown; it is compared for equality, not as an upper limit.
    static constexpr int _minHpDoor = 2;
    // In game seconds, counted from the moment the HP is reported at _minHpDoor.
    static constexpr float _durationImmortality = 5;
    TranslateObjectData GetTranslateData() override;

private:
    void OnActivate(Boss& boss) override;
    void OnDeactivate() override;
    Subscription _sub;
    // Empty when no countdown is running.
    std::shared_ptr<TimerQueue::Entry> _timer;
};

class VenSkillBooster final : public BossSkillBooster {
public:
    static constexpr float _chanceCriticalDamage = 0.1f;
    static constexpr float _multiplyCriticalDamage = 2;
    TranslateObjectData GetTranslateData() override;

private:
    void OnActivate(Boss& boss) override;
    void OnDeactivate() override;
    // The boss's own critical chance, valid only between activation and deactivation.
    float _chanceBefore = 0;
};

class FreddieSkillBooster final : public BossSkillBooster {
public:
    void SetActiveDataBoosterFactory(std::shared_ptr<IUIFactoryService> uiFactoryService,
                                     std::shared_ptr<IGameFactoryService> gameFactoryService,
                                     const ActiveStateBoosterBossData& dataActiveState) override;
    TranslateObjectData GetTranslateData() override;
    FreddieTriggerTurret* GetTrigger() const { return _trigger.Get(); }

private:
    void OnActivate(Boss& boss) override;
    void OnDeactivate() override;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    // A weak reference to a component; ending the skill destroys the whole object it sits on.
    Ref<FreddieTriggerTurret> _trigger;
};

class DorisKershSkillBooster final : public ButtonSkillBooster {
public:
    static constexpr float _speedDamageMultiply = 1.5f;
    DorisKershSkillBooster() : ButtonSkillBooster({"dorisKershBoosterIcon", 5, 25}) {}
    TranslateObjectData GetTranslateData() override;

private:
    void StartEffect(Boss& boss) override;
    void EndEffect(Boss& boss) override;
};

class DanSkillBooster final : public ButtonSkillBooster {
public:
    // A fraction, so 0.5 is shown as 50 percent.
    static constexpr float _partIncHp = 0.5f;
    DanSkillBooster() : ButtonSkillBooster({"", 0, 50}) {}
    TranslateObjectData GetTranslateData() override;

private:
    void OnPress(Boss& boss) override;
};

class ChuckSkillBooster final : public BossSkillBooster {
public:
    // The fraction healed on each one-second beat.
    static constexpr float _incPartHp = 0.02f;
    TranslateObjectData GetTranslateData() override;

private:
    void OnActivate(Boss& boss) override;
    void OnDeactivate() override { Cancel(_interval); }
    std::shared_ptr<TimerQueue::Entry> _interval;
};

class PinSkillBooster final : public BossSkillBooster {
public:
    // The fraction handed to the trigger on each one-second beat for the buildings it currently
    // holds.
    static constexpr float _partDecHp = 0.03f;
    void SetActiveDataBoosterFactory(std::shared_ptr<IUIFactoryService> uiFactoryService,
                                     std::shared_ptr<IGameFactoryService> gameFactoryService,
                                     const ActiveStateBoosterBossData& dataActiveState) override;
    TranslateObjectData GetTranslateData() override;
    PinTriggerBuilding* GetTrigger() const { return _trigger.Get(); }

private:
    void OnActivate(Boss& boss) override;
    void OnDeactivate() override;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    Ref<PinTriggerBuilding> _trigger;
    // Repeats until cancelled, so OnDeactivate has to stop it for a boss that lives on.
    std::shared_ptr<TimerQueue::Entry> _interval;
};

}  // namespace nk
