/*
 * Runs the boss skills: a shared base handles start and end, and each skill adds its own hooks.
 * Activate stores a weak reference to the boss and calls OnActivate, which subscribes to boss
 * values, starts timers, changes factors or creates a button or trigger. Button skills wait for
 * Press, which starts a timed effect. Deactivate calls OnDeactivate while the boss reference is
 * still set, so changes can be undone, and clears it afterwards. Timers and subscriptions look the
 * boss up again when they fire, since it may be gone by then.
 */
#include "game/match/boosters/BossSkillBoosters.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/match/BoosterValuesBoss.h"
#include "game/data/EnumNames.h"
#include "game/match/Boss.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/NightRecord.h"
#include "game/match/boosters/BoostersBossWorld.h"
#include "game/match/boosters/SurvivalistBoosters.h"
#include "game/match/ui/ButtonActivateBooster.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

namespace {

// How far a factor lies under 1, in percent, for the description values; a factor above 1 would
// come out negative.
int PercentBelow(float factor) {
    const float percent = (1.0f - factor) * 100.0f;
    return SaturatingToInt(percent);
}

int Seconds(float seconds) {
    return SaturatingToInt(seconds);
}

// The factors a skill moves, to three places (0.8, not 0.800000011920929).
void RecordSkill(const char* event, const Boss* boss) {
    if (!NightRecord::Enabled()) return;
    // A skill can be ended after its boss is gone; the event is then recorded without the boss's
    // fields.
    if (!boss) {
        NightRecord::Event(event);
        return;
    }
    // Widens to double before rounding: 0.8f times 1000 is about 800.00001, rounds to 800 and
    // gives 0.8. Rounding back into a float would bring the long tail of digits back.
    const auto factor = [](float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; };
    NightRecord::Event(event, {{"boss", EnumNames::Name(boss->GetTypeBoss())},
                               {"taken_damage", factor(boss->BoosterValuesBoss.TakenDamageMultiply)},
                               {"attack_speed", factor(boss->BoosterValuesBoss.SpeedDamageMultiply)}});
}

}  // namespace

// ---- common

void BossSkillBooster::Activate(Boss& boss) {
    // Ends the previous activation first, even when it is the same boss, so its factors are undone
    // and its timers dropped before new ones are set.
    if (_active) Deactivate();
    _active = true;
    _boss = Ref<Boss>(&boss);
    OnActivate(boss);
    // Recorded after the hook, so the logged factors already include what the skill changed.
    RecordSkill("skill_activated", &boss);
}

// The order matters: the hook needs _boss to undo its changes, the record then shows the restored
// factors, and only after that is the reference cleared. A second call returns at once, so nothing
// is undone twice.
void BossSkillBooster::Deactivate() {
    if (!_active) return;
    _active = false;
    OnDeactivate();
    RecordSkill("skill_deactivated", _boss.Get());
    _boss.Reset();
}

// Turns a delay into an absolute due time on the game timers, with the boss as the timer's owner.
// A period of zero or less is passed on as 0.
std::shared_ptr<TimerQueue::Entry> BossSkillBooster::Schedule(Boss& boss, float seconds,
                                                              std::function<void()> action,
                                                              float periodSeconds) {
    Engine& engine = Engine::Current();
    return engine.GameTimers().Schedule(boss, engine.TimeMicros() + SecondsToMicros(seconds),
                                        std::move(action),
                                        periodSeconds > 0 ? SecondsToMicros(periodSeconds) : 0);
}

// Marks the entry before letting go of it, because dropping this pointer alone would not tell
// another holder to stop. The caller's pointer ends up empty, which the button skills use as the
// sign that no effect is running. An empty entry is accepted.
void BossSkillBooster::Cancel(std::shared_ptr<TimerQueue::Entry>& entry) {
    if (entry) entry->cancelled = true;
    entry.reset();
}

// ---- button skills

void ButtonSkillBooster::SetActiveDataBoosterFactory(std::shared_ptr<IUIFactoryService> uiFactoryService,
                                                     std::shared_ptr<IGameFactoryService>,
                                                     const ActiveStateBoosterBossData& dataActiveState) {
    _uiFactoryService = std::move(uiFactoryService);
    _dataActiveState = dataActiveState;
}

void ButtonSkillBooster::OnActivate(Boss&) {
    // Each button remembers the number of its activation. The first gets 1, its end raises the
    // counter to 2 and the next activation gets 3, so a late press on the first button compares 1
    // with 3 and does nothing.
    const unsigned serial = ++_serial;
    // Without a UI factory the skill is still active and Press can be called directly; there is
    // just no button.
    if (!_uiFactoryService) return;
    // The callback holds a plain pointer to this skill, so the skill object must outlive the
    // buttons it creates.
    ButtonActivateBooster* button = _uiFactoryService->CreateActivateBossBusterButton(
        _dataActiveState,
        [this, serial] {
            if (serial == _serial) Press();
        },
        _dataActiveState.Sprite);
    _button = Ref<ButtonActivateBooster>(button);
}

// Ignores presses when the skill is inactive or the boss is gone or dead. The event is recorded
// last so it shows the factors with the effect applied.
void ButtonSkillBooster::Press() {
    Boss* boss = _boss.Get();
    if (!IsActive() || !boss || boss->IsDead()) return;
    OnPress(*boss);
    RecordSkill("skill_pressed", boss);
}

// With a duration of 5 seconds, a press at second 0 sets the end at 5; another at second 3 cancels
// that end and sets it at 8. StartEffect runs only for the first, so a factor of 0.8 does not
// become 0.64.
void ButtonSkillBooster::OnPress(Boss& boss) {
    // A press during the effect only restarts its end: the factor is applied once.
    if (_restore)
        Cancel(_restore);
    else
        StartEffect(boss);
    Ref<Boss> ref(&boss);
    _restore = Schedule(boss, _dataActiveState.DurationActive, [this, ref] {
        // Cleared so that the next press starts the effect anew and a later OnDeactivate does not
        // end it a second time.
        _restore.reset();
        if (Boss* b = ref.Get()) {
            EndEffect(*b);
            RecordSkill("skill_effect_ended", b);
        }
    });
}

void ButtonSkillBooster::OnDeactivate() {
    // Makes the current button's callback stale right away, whatever happens to the button object
    // afterwards.
    ++_serial;
    // Undone before the pending end is dropped, so a silence leaves the base factor.
    if (_restore) {
        Cancel(_restore);
        if (Boss* boss = _boss.Get()) EndEffect(*boss);
    }
    if (ButtonActivateBooster* button = _button.Get()) Destroy(&button->gameObject());
    _button.Reset();
}

// ---- Noki

void NokiSkillBooster::OnActivate(Boss& boss) {
    Ref<Boss> ref(&boss);
    // Heals the boss by a share of the damage it deals to buildings. The damage becomes a float
    // before the division, so amounts under 100 still count: 500 damage gives 500 / 100 * 2 = 10
    // HP.
    _sub = boss.DamageBuildingCount.Subscribe([ref](int damage) {
        Boss* b = ref.Get();
        if (!b) return;
        const float heal = static_cast<float>(damage) / 100.0f * _returnPercentDamage;
        b->IncrementHp(SaturatingToInt(heal));
    });
}

TranslateObjectData NokiSkillBooster::GetTranslateData() {
    return BoosterText(53, 54, {SaturatingToInt(_returnPercentDamage)});
}

// ---- Mara

void MaraSkillBooster::OnPress(Boss& boss) {
    // The base call handles the factor and its timer. The shield is shown on each press with the
    // full duration, so it is extended along with the effect.
    ButtonSkillBooster::OnPress(boss);
    MaraDisplay::On(boss).ShowWaterShield(_dataActiveState.DurationActive);
}

void MaraSkillBooster::StartEffect(Boss& boss) {
    // Multiplies and later divides instead of storing the old value, so changes other code makes
    // to the factor in the meantime are kept.
    boss.BoosterValuesBoss.TakenDamageMultiply *= _takenDamageMultiply;
}

void MaraSkillBooster::EndEffect(Boss& boss) {
    boss.BoosterValuesBoss.TakenDamageMultiply /= _takenDamageMultiply;
}

// The two times come from the data last handed in, so the text follows the same record that the
// button is created with.
TranslateObjectData MaraSkillBooster::GetTranslateData() {
    return BoosterText(55, 56,
                {PercentBelow(_takenDamageMultiply), Seconds(_dataActiveState.DurationActive),
                 Seconds(_dataActiveState.DurationCooldown)});
}

// ---- Mason

void MasonSkillBooster::OnActivate(Boss& boss) {
    boss.BoosterValuesBoss.LowerThresholdHp = 1;
    Ref<Boss> ref(&boss);
    // Reacts to HP changes: at exactly 2 HP a 5 second countdown starts, and when it runs out the
    // threshold drops to 0. Healing above 2 stops the countdown and puts the threshold back to 1.
    // HP below 2 takes neither branch, so a running countdown goes on.
    _sub = boss.CurrentHp.Subscribe([this, ref](const int& hp) {
        Boss* b = ref.Get();
        if (!b) return;
        if (hp == _minHpDoor) {
            // Being reported at 2 HP again restarts the countdown, and cancelling first keeps two
            // from running together.
            Cancel(_timer);
            _timer = Schedule(*b, _durationImmortality, [this, ref] {
                _timer.reset();
                if (Boss* boss = ref.Get()) boss->BoosterValuesBoss.LowerThresholdHp = 0;
            });
        } else if (hp > _minHpDoor) {
            Cancel(_timer);
            b->BoosterValuesBoss.LowerThresholdHp = 1;
        }
    });
}

void MasonSkillBooster::OnDeactivate() {
    // Stopped before the threshold is set below; a countdown still pending would later lower it to
    // 0.
    Cancel(_timer);
    _sub.Dispose();
    // A silenced boss keeps the common floor.
    if (Boss* boss = _boss.Get()) boss->BoosterValuesBoss.LowerThresholdHp = 1;
}

TranslateObjectData MasonSkillBooster::GetTranslateData() {
    return BoosterText(57, 58, {Seconds(_durationImmortality)});
}

// ---- Ven

void VenSkillBooster::OnActivate(Boss& boss) {
    // Applied once per activation and undone at its end, so silences never stack the factor.
    _chanceBefore = boss.BoosterValuesBoss.ChanceCriticalDamage;
    // The chance is replaced outright, which is why the old one has to be saved, while the
    // critical multiplier is scaled by 2 and can be divided back.
    boss.BoosterValuesBoss.ChanceCriticalDamage = _chanceCriticalDamage;
    boss.BoosterValuesBoss.MultiplyCriticalDamage *= _multiplyCriticalDamage;
}

void VenSkillBooster::OnDeactivate() {
    Boss* boss = _boss.Get();
    if (!boss) return;
    // Puts back the chance saved at activation, so a change other code made to it while the skill
    // was active is lost here.
    boss->BoosterValuesBoss.ChanceCriticalDamage = _chanceBefore;
    boss->BoosterValuesBoss.MultiplyCriticalDamage /= _multiplyCriticalDamage;
}

TranslateObjectData VenSkillBooster::GetTranslateData() {
    return BoosterText(59, 60, {PercentOf(_chanceCriticalDamage), PercentAbove(_multiplyCriticalDamage)});
}

// ---- Freddie

void FreddieSkillBooster::SetActiveDataBoosterFactory(std::shared_ptr<IUIFactoryService>,
                                                      std::shared_ptr<IGameFactoryService> gameFactoryService,
                                                      const ActiveStateBoosterBossData&) {
    _gameFactoryService = std::move(gameFactoryService);
}

void FreddieSkillBooster::OnActivate(Boss& boss) {
    if (!_gameFactoryService) return;
    GameObject* object = _gameFactoryService->CreateFreddieTurretTrigger(boss);
    // Stays empty when the factory returns no object or the object carries no such component;
    // OnDeactivate then has nothing to destroy.
    _trigger = Ref<FreddieTriggerTurret>(object ? object->GetComponentInChildren<FreddieTriggerTurret>(true)
                                                : nullptr);
}

void FreddieSkillBooster::OnDeactivate() {
    // The aura goes with the skill (its turrets get their full damage back).
    if (FreddieTriggerTurret* trigger = _trigger.Get()) Destroy(&trigger->gameObject());
    _trigger.Reset();
}

TranslateObjectData FreddieSkillBooster::GetTranslateData() {
    // Fixed figures: int((1 - 0.85) x 100) in single precision would read 14.
    return BoosterText(61, 62, {4, 15});
}

// ---- Doris Kersh

void DorisKershSkillBooster::StartEffect(Boss& boss) {
    // A factor of 1 becomes 1.5 for the length of the effect, and EndEffect divides it back.
    boss.BoosterValuesBoss.SpeedDamageMultiply *= _speedDamageMultiply;
}

void DorisKershSkillBooster::EndEffect(Boss& boss) {
    boss.BoosterValuesBoss.SpeedDamageMultiply /= _speedDamageMultiply;
}

TranslateObjectData DorisKershSkillBooster::GetTranslateData() {
    return BoosterText(63, 64,
                {PercentAbove(_speedDamageMultiply), Seconds(_dataActiveState.DurationActive),
                 Seconds(_dataActiveState.DurationCooldown)});
}

// ---- Dan

void DanSkillBooster::OnPress(Boss& boss) {
    // Does not call the base OnPress: the heal is immediate, so there is no end to schedule and
    // nothing for a silence to undo.
    boss.IncrementHpPart(_partIncHp);
}

TranslateObjectData DanSkillBooster::GetTranslateData() {
    return BoosterText(65, 66, {PercentOf(_partIncHp), Seconds(_dataActiveState.DurationCooldown)});
}

// ---- Chuck

void ChuckSkillBooster::OnActivate(Boss& boss) {
    Ref<Boss> ref(&boss);
    // The first heal comes one second after activation, not at once, and then repeats each second
    // until OnDeactivate cancels the timer.
    _interval = Schedule(
        boss, 1,
        [ref] {
            if (Boss* b = ref.Get()) b->IncrementHpPart(_incPartHp);
        },
        1);
}

TranslateObjectData ChuckSkillBooster::GetTranslateData() {
    return BoosterText(67, 68, {PercentOf(_incPartHp)});
}

// ---- Pin

void PinSkillBooster::SetActiveDataBoosterFactory(std::shared_ptr<IUIFactoryService>,
                                                  std::shared_ptr<IGameFactoryService> gameFactoryService,
                                                  const ActiveStateBoosterBossData&) {
    _gameFactoryService = std::move(gameFactoryService);
}

void PinSkillBooster::OnActivate(Boss& boss) {
    if (_gameFactoryService) {
        GameObject* object = _gameFactoryService->CreatePinBuildingTrigger(boss);
        _trigger = Ref<PinTriggerBuilding>(object ? object->GetComponentInChildren<PinTriggerBuilding>(true)
                                                  : nullptr);
    }
    Ref<Boss> ref(&boss);
    // Started even when no trigger was created; each beat then finds none and does nothing. Both
    // references are looked up on each beat because either object can disappear between two.
    _interval = Schedule(
        boss, 1,
        [this, ref] {
            Boss* b = ref.Get();
            PinTriggerBuilding* trigger = _trigger.Get();
            if (b && trigger) trigger->DealingDamageCurrentBuildings(*b, _partDecHp);
        },
        1);
}

void PinSkillBooster::OnDeactivate() {
    // The beat is stopped before its trigger is destroyed.
    Cancel(_interval);
    // A new activation makes a new reach; the old one would only pile up on the boss.
    if (PinTriggerBuilding* trigger = _trigger.Get()) Destroy(&trigger->gameObject());
    _trigger.Reset();
}

TranslateObjectData PinSkillBooster::GetTranslateData() {
    return BoosterText(69, 70, {SaturatingToInt(PinTriggerBuilding::Radius), PercentOf(_partDecHp)});
}

}  // namespace nk
