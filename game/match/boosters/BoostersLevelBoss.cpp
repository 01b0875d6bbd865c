/*
 * Implements the boss level boosters and the table that hands them out by kind and level. Apply
 * either changes the boss at once, listens to its hits, or creates a button whose press starts a
 * timed effect or acts on what a circle around the boss contains. The base class owns the shared
 * parts: the held boss, the button, the circle and its timer. Circle contacts reach the subclass
 * through two virtual handlers, and tearing the circle down replays the exits so that effects are
 * undone. Booster objects outlive a single boss, so Hold must run before a button or circle is
 * made, and Forget clears the base references when the boss is destroyed.
 */
#include "game/match/boosters/BoostersLevelBoss.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/data/TypeBuilding.h"
#include "game/match/BoosterValuesBoss.h"
#include "game/match/Boss.h"
#include "game/match/CircleTrigger.h"
#include "game/match/Door.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/buildings/Turret.h"
#include "game/match/ui/ButtonActivateBooster.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

namespace {

TranslateObjectData Text(int idDescription, std::vector<int> values) {
    TranslateObjectData data;
    data.IdDescription = idDescription;
    data.IdsValues = std::move(values);
    return data;
}

// The gain over 1 as a whole percentage for the description: a factor of 1.25 gives 25.
int PercentAbove(float factor) {
    const float percent = (factor - 1.0f) * 100.0f;
    return SaturatingToInt(percent);
}

// The loss under 1, for factors that weaken something: 0.75 gives 25.
int PercentBelow(float factor) {
    const float percent = (1.0f - factor) * 100.0f;
    return SaturatingToInt(percent);
}

template <typename T>
T* Carried(Collider2D& collider) {
    return collider.gameObject().GetComponent<T>();
}

ActiveStateBoosterBossData ButtonData(float active, float cooldown) {
    ActiveStateBoosterBossData data;
    data.DurationActive = active;
    data.DurationCooldown = cooldown;
    return data;
}

}  // namespace

// ---- base

void BoosterLevelBoss::OnExitCircleTrigger(Collider2D&) {
    // InstCircleTrigger wires every contact to these two virtuals, so a kind that makes a circle
    // must override both, or its first contact throws.
    throw std::logic_error("this level booster has no circle");
}

void BoosterLevelBoss::OnEnterCircleTrigger(Collider2D&) {
    throw std::logic_error("this level booster has no circle");
}

std::shared_ptr<TimerQueue::Entry> BoosterLevelBoss::Schedule(Boss& boss, float seconds,
                                                              std::function<void()> action) {
    // The delay counts from the engine's present time. The caller has to keep the returned entry
    // if it may need to cancel the action.
    Engine& engine = Engine::Current();
    return engine.GameTimers().Schedule(boss, engine.TimeMicros() + SecondsToMicros(seconds),
                                        std::move(action));
}

void BoosterLevelBoss::Cancel(std::shared_ptr<TimerQueue::Entry>& entry) {
    // Dropping the handle alone would not stop the action, so the entry is flagged first. An empty
    // handle is accepted, which lets callers cancel without checking.
    if (entry) entry->cancelled = true;
    entry.reset();
}

void BoosterLevelBoss::Hold(Boss& boss) {
    // Applying again to the same boss keeps the current circle and references. A different boss
    // first goes through Forget, so effects around the previous one are undone before the new one
    // is stored.
    if (_boss.Get() == &boss) return;
    Forget();
    _boss = Ref<Boss>(&boss);
    _subBossGone = boss.gameObject().Destroyed.Subscribe([this](GameObject&) { Forget(); });
}

void BoosterLevelBoss::Forget() {
    // Makes presses from buttons created earlier stale; see the check in CreateButton. Fields of
    // the subclasses, such as a running restore timer, are not touched by this method.
    ++_serial;
    // What the circle does is undone before the references go.
    DestroyCircleTrigger();
    _subEnter.Dispose();
    _subExit.Dispose();
    _subButtonGone.Dispose();
    _subBossGone.Dispose();
    _circleTrigger.Reset();
    _button.Reset();
    _boss.Reset();
}

void BoosterLevelBoss::CreateButton(std::function<void(Boss&)> press) {
    // SetFactories must have run before Apply; without a factory the booster gets no button and no
    // error is raised.
    if (!_uiFactoryService) return;
    // Each button remembers the number it was made with. If Apply runs twice on one boss, the
    // first button may carry 2 and the second 3; a press on the first then sees 3 in _serial and
    // does nothing.
    const unsigned serial = ++_serial;
    ButtonActivateBooster* button = _uiFactoryService->CreateButtonActiveBoosterLevelBoss(
        TypeBooster,
        [this, serial, press = std::move(press)] {
            if (serial != _serial) return;
            // The boss is looked up at the moment of the press, as it may have died or been
            // replaced since the button was made.
            Boss* boss = _boss.Get();
            if (boss && !boss->IsDead()) press(*boss);
        },
        _dataActiveBooster, NumberLevel);
    _button = Ref<ButtonActivateBooster>(button);
}

// Needs a boss from Hold and does nothing without one. It does not remove an existing circle, so
// callers run DestroyCircleTrigger first.
void BoosterLevelBoss::InstCircleTrigger(float radius) {
    Boss* boss = _boss.Get();
    if (!boss) return;
    GameObject* object =
        Resources::Instantiate(CircleTriggerPath, &boss->transform(), boss->transform().Position(), true);
    CircleTrigger* circle = object->GetComponent<CircleTrigger>();
    if (!circle) {
        // The half-made object is removed before the throw, so no circle without a handler stays
        // attached to the boss.
        Destroy(object);
        throw std::runtime_error(std::string("the template \"") + CircleTriggerPath +
                                 "\" has no circle trigger");
    }
    // TemplateRadius is -1, a marker and not a size; it is compared exactly because callers pass
    // the constant itself.
    if (radius != TemplateRadius) circle->SetRadius(radius);
    _circleTrigger = Ref<CircleTrigger>(circle);
    _subEnter = circle->OnEnter([this](Collider2D& c) { OnEnterCircleTrigger(c); });
    _subExit = circle->OnExit([this](Collider2D& c) { OnExitCircleTrigger(c); });
}

void BoosterLevelBoss::ActionActiveBoosterTriggerCircle(float radius) {
    Boss* boss = _boss.Get();
    if (!boss) return;
    // A press while a circle is still up replaces it: those inside are told they left, and the new
    // circle starts a full period. With 3 s, presses at 0 and 2 end the effect at 5.
    DestroyCircleTrigger();
    InstCircleTrigger(radius);
    _circleTimer = Schedule(*boss, _durationAction, [this] {
        // The entry has fired, so the handle is dropped before DestroyCircleTrigger tries to
        // cancel it.
        _circleTimer.reset();
        DestroyCircleTrigger();
    });
    // Ties the circle to the button as well as to the timer; whichever ends first removes it.
    if (ButtonActivateBooster* button = _button.Get())
        _subButtonGone =
            button->gameObject().Destroyed.Subscribe([this](GameObject&) { DestroyCircleTrigger(); });
}

void BoosterLevelBoss::DestroyCircleTrigger() {
    // Done even when there is no circle, so neither an old timer nor an old button can later tear
    // down a newer circle.
    Cancel(_circleTimer);
    _subButtonGone.Dispose();
    CircleTrigger* circle = _circleTrigger.Get();
    if (!circle) return;
    // Runs once per collider, not per object, because the InsideCounter in a subclass reports a
    // departure only when its count falls to zero. Objects already being destroyed are skipped.
    for (Collider2D* collider : circle->CurrentColliders())
        if (!collider->gameObject().IsDestroyPending()) OnExitCircleTrigger(*collider);
    // The subscriptions go before the object does, so exits raised by its destruction cannot reach
    // the handlers a second time.
    _subEnter.Dispose();
    _subExit.Dispose();
    _circleTrigger.Reset();
    Destroy(&circle->gameObject());
}

// ---- passive kinds

void BoosterLevelMultiplyMaxHp::Apply(Boss& boss) {
    // Assigned, not multiplied, so applying it again leaves the same factor.
    boss.BoosterValuesBoss.MaxHpMultiply = _multiply;
}

std::optional<TranslateObjectData> BoosterLevelMultiplyMaxHp::GetTranslateData() {
    return Text(107, {PercentAbove(_multiply)});
}

void BoosterLevelMultiplyDamage::Apply(Boss& boss) {
    boss.BoosterValuesBoss.MultiplyDamage = _multiply;
    boss.IncrementHpPart(1);
}

std::optional<TranslateObjectData> BoosterLevelMultiplyDamage::GetTranslateData() {
    return Text(108, {PercentAbove(_multiply)});
}

void MultiplyVelocityBoss::Apply(Boss& boss) {
    Hold(boss);
    boss.SetMultiplyVelocity(_multiplySpeed);
}

std::optional<TranslateObjectData> MultiplyVelocityBoss::GetTranslateData() {
    return Text(112, {PercentAbove(_multiplySpeed)});
}

void MultiplySpeedDamage::Apply(Boss& boss) {
    Hold(boss);
    // Multiplies into the factor already there, so boosters of this sort stack: 1.05 followed by
    // 1.1 gives 1.155.
    boss.BoosterValuesBoss.SpeedDamageMultiply *= _multiplySpeedDamage;
}

std::optional<TranslateObjectData> MultiplySpeedDamage::GetTranslateData() {
    return Text(114, {PercentAbove(_multiplySpeedDamage)});
}

// ---- faster attacks now and then

MultiplySpeedDamageSometimes::MultiplySpeedDamageSometimes(TypeBoosterLevelBoss type, int level, float active,
                                                           float cooldown, float multiply)
    : BoosterLevelBoss(type, level), _multiplySpeedDamage(multiply) {
    // The fields drive the timers and the description, while the copy in _dataActiveBooster goes
    // to the button; both must hold the same durations.
    _durationAction = active;
    _durationCooldown = cooldown;
    _dataActiveBooster = ButtonData(active, cooldown);
}

void MultiplySpeedDamageSometimes::Apply(Boss& boss) {
    Hold(boss);
    // A handle left from a previous boss would make the first press look like a repeat, and the
    // new boss would never get the factor.
    Cancel(_restore);
    CreateButton([this](Boss& b) {
        // A press during the effect only restarts its end: the factor is applied once.
        if (_restore)
            Cancel(_restore);
        else
            b.BoosterValuesBoss.SpeedDamageMultiply *= _multiplySpeedDamage;
        Ref<Boss> ref(&b);
        // The end divides instead of setting 1, so factors from other boosters survive: 1.1 raised
        // by 1.2 is 1.32 and returns to about 1.1. The boss is held by Ref because it may be gone
        // by then.
        _restore = Schedule(b, _durationAction, [this, ref] {
            _restore.reset();
            if (Boss* boss = ref.Get()) boss->BoosterValuesBoss.SpeedDamageMultiply /= _multiplySpeedDamage;
        });
    });
}

std::optional<TranslateObjectData> MultiplySpeedDamageSometimes::GetTranslateData() {
    return Text(109, {PercentAbove(_multiplySpeedDamage), SaturatingToInt(_durationAction)});
}

// ---- slower turrets

BoosterBossLevelMultiplySpeedTurrets::BoosterBossLevelMultiplySpeedTurrets(TypeBoosterLevelBoss type,
                                                                           int level, float active,
                                                                           float cooldown, float multiply)
    : BoosterLevelBoss(type, level), _multiplySpeedTurret(multiply) {
    _durationAction = active;
    _durationCooldown = cooldown;
    _dataActiveBooster = ButtonData(active, cooldown);
}

void BoosterBossLevelMultiplySpeedTurrets::Apply(Boss& boss) {
    Hold(boss);
    // No circle exists until the press, so turrets are affected only during the active time.
    CreateButton([this](Boss&) { ActionActiveBoosterTriggerCircle(Radius); });
}

void BoosterBossLevelMultiplySpeedTurrets::OnEnterCircleTrigger(Collider2D& collider) {
    if (Turret* turret = Carried<Turret>(collider); turret && _inside.Enter(*turret))
        turret->SetMultiplySpeed(_multiplySpeedTurret);
}

void BoosterBossLevelMultiplySpeedTurrets::OnExitCircleTrigger(Collider2D& collider) {
    // Passes the reciprocal of the entry factor: 0.95 on the way in, about 1.053 on the way out,
    // whose product is 1. Each entry therefore needs exactly one matching exit, which the counter
    // ensures for turrets with several colliders.
    if (Turret* turret = Carried<Turret>(collider); turret && _inside.Exit(*turret))
        turret->SetMultiplySpeed(1.0f / _multiplySpeedTurret);
}

std::optional<TranslateObjectData> BoosterBossLevelMultiplySpeedTurrets::GetTranslateData() {
    return Text(110, {PercentBelow(_multiplySpeedTurret), SaturatingToInt(_durationAction)});
}

// ---- worse repairs

MultiplyRepairDoor::MultiplyRepairDoor(TypeBoosterLevelBoss type, int level, float active, float cooldown,
                                       float multiply)
    : BoosterLevelBoss(type, level), _multiplyEffectRepair(multiply) {
    _durationAction = active;
    _durationCooldown = cooldown;
    _dataActiveBooster = ButtonData(active, cooldown);
}

void MultiplyRepairDoor::Apply(Boss& boss) {
    Hold(boss);
    // Unlike the turret booster, this one keeps the radius set in the circle's template.
    CreateButton([this](Boss&) { ActionActiveBoosterTriggerCircle(TemplateRadius); });
}

void MultiplyRepairDoor::OnEnterCircleTrigger(Collider2D& collider) {
    if (Door* door = Carried<Door>(collider); door && _inside.Enter(*door))
        door->SetMultiplyRepairDoor(_multiplyEffectRepair);
}

void MultiplyRepairDoor::OnExitCircleTrigger(Collider2D& collider) {
    // Undoes the entry factor by its reciprocal: 0.3 on entry is answered by about 3.33. Every
    // level is a separate object with its own _inside, so their counts do not mix.
    if (Door* door = Carried<Door>(collider); door && _inside.Exit(*door))
        door->SetMultiplyRepairDoor(1.0f / _multiplyEffectRepair);
}

std::optional<TranslateObjectData> MultiplyRepairDoor::GetTranslateData() {
    return Text(111, {PercentBelow(_multiplyEffectRepair)});
}

// ---- stun near turrets

StunNearTurret::StunNearTurret(TypeBoosterLevelBoss type, int level, float cooldown, float radius,
                               float durationStun)
    : BoosterLevelBoss(type, level), _radiusAction(radius), _durationStun(durationStun) {
    // The stun happens at the press itself, so the button has no active period, only a cooldown.
    _durationAction = 0;
    _durationCooldown = cooldown;
    _dataActiveBooster = ButtonData(0, cooldown);
}

void StunNearTurret::Apply(Boss& boss) {
    Hold(boss);
    // Cleared before the old circle is torn down: the exits replayed by DestroyCircleTrigger then
    // find nothing, and the new circle counts from zero.
    _currentTurret.Clear();
    CreateButton([this](Boss&) {
        // Only turrets inside at the moment of the press are stunned; one that comes in later is
        // not. Items returns a separate list, so changes to the counter during the loop do not
        // disturb it.
        for (Turret* turret : _currentTurret.Items()) turret->Stun(_durationStun);
    });
    DestroyCircleTrigger();
    // This circle has no timer. It stays up between presses, so that the list is ready, until
    // Forget or the next Apply removes it.
    InstCircleTrigger(_radiusAction);
}

void StunNearTurret::OnEnterCircleTrigger(Collider2D& collider) {
    // The result is not needed, as entering has no effect by itself, but the count must be kept
    // for CurrentTurrets and the button.
    if (Turret* turret = Carried<Turret>(collider)) _currentTurret.Enter(*turret);
}

void StunNearTurret::OnExitCircleTrigger(Collider2D& collider) {
    if (Turret* turret = Carried<Turret>(collider)) _currentTurret.Exit(*turret);
}

std::optional<TranslateObjectData> StunNearTurret::GetTranslateData() {
    // The radius, the stun and the cooldown.
    return Text(113, {SaturatingToInt(_radiusAction), SaturatingToInt(_durationStun),
                      SaturatingToInt(_durationCooldown)});
}

// ---- corrosion

CorrosionDoor::CorrosionDoor(TypeBoosterLevelBoss type, int level, float timeDuration,
                             float percentHpPerSecond)
    : BoosterLevelBoss(type, level), _timeDuration(timeDuration), _percentHpPerSecond(percentHpPerSecond) {
    _durationAction = timeDuration;
}

void CorrosionDoor::Apply(Boss& boss) {
    Hold(boss);
    _subInvokeDamage = boss.InvokeDamage.Subscribe([this](BuildingBase& building) {
        // The data is checked first because the type is only asked of buildings that have it. Hits
        // on anything but a door are ignored.
        if (!building.GetDataBuilding() || building.GetTypeBuilding() != TypeBuilding::Door) return;
        if (auto* door = dynamic_cast<Door*>(&building))
            door->StartCorrosion(_timeDuration, _percentHpPerSecond);
    });
}

std::optional<TranslateObjectData> CorrosionDoor::GetTranslateData() {
    return Text(115, {SaturatingToInt(_percentHpPerSecond), SaturatingToInt(_timeDuration)});
}

// ---- the table

BoostersLevelBoss::BoostersLevelBoss(std::shared_ptr<IUIFactoryService> uiFactoryService)
    : _uiFactoryService(std::move(uiFactoryService)) {
    using T = TypeBoosterLevelBoss;
    // A booster's position must match its level number: lookup goes by position, while the button
    // is given NumberLevel. The floats differ in meaning by class: for the turret slowdown they
    // are active time, cooldown and factor, but for the stun they are cooldown, radius and stun
    // time.
    DefenseBoosters = {
        std::make_shared<BoosterLevelMultiplyMaxHp>(T::Defense, 1, 1.1f),
        std::make_shared<BoosterBossLevelMultiplySpeedTurrets>(T::Defense, 2, 3.0f, 30.0f, 0.95f),
        std::make_shared<StunNearTurret>(T::Defense, 3, 30.0f, 5.0f, 2.0f),
        std::make_shared<BoosterLevelMultiplyMaxHp>(T::Defense, 4, 1.1f)};
    // In the last entry 10 is the duration in seconds and 8 the percentage per second; that
    // booster has no button and so no cooldown.
    AttackBoosters = {std::make_shared<BoosterLevelMultiplyDamage>(T::Attack, 1, 1.15f),
                      std::make_shared<MultiplyRepairDoor>(T::Attack, 2, 3.0f, 30.0f, 0.7f),
                      std::make_shared<MultiplyRepairDoor>(T::Attack, 3, 3.0f, 30.0f, 0.3f),
                      std::make_shared<CorrosionDoor>(T::Attack, 4, 10.0f, 8.0f)};
    SpeedBoosters = {std::make_shared<MultiplySpeedDamageSometimes>(T::Speed, 1, 3.0f, 30.0f, 1.2f),
                     std::make_shared<MultiplyVelocityBoss>(T::Speed, 2, 1.3f),
                     std::make_shared<MultiplySpeedDamage>(T::Speed, 3, 1.05f),
                     std::make_shared<MultiplySpeedDamage>(T::Speed, 4, 1.1f)};
}

std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> BoostersLevelBoss::GetBoostersLevel(
    int numberLevel) {
    // The limit is the length of DefenseBoosters alone, so the three lists must stay equally long;
    // a shorter one would put a null booster in the map.
    if (numberLevel < 1 || numberLevel > GetCountLevelsBooster()) return {};
    std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> boosters;
    for (auto type :
         {TypeBoosterLevelBoss::Defense, TypeBoosterLevelBoss::Attack, TypeBoosterLevelBoss::Speed})
        boosters[type] = GetLevelBooster(type, numberLevel);
    return boosters;
}

std::shared_ptr<BoosterLevelBoss> BoostersLevelBoss::GetLevelBooster(TypeBoosterLevelBoss typeBooster,
                                                                     int numberLevel) {
    const std::vector<std::shared_ptr<BoosterLevelBoss>>* list = nullptr;
    switch (typeBooster) {
        case TypeBoosterLevelBoss::Defense:
            list = &DefenseBoosters;
            break;
        case TypeBoosterLevelBoss::Attack:
            list = &AttackBoosters;
            break;
        case TypeBoosterLevelBoss::Speed:
            list = &SpeedBoosters;
            break;
        default:
            // Thrown before the level is looked at, so an unknown kind is an error even with a
            // level out of range.
            throw std::invalid_argument("typeBooster");
    }
    if (numberLevel < 1 || numberLevel > static_cast<int>(list->size())) return nullptr;
    // Level 1 is index 0. The caller shares the table's own object, so two lookups of one slot
    // return the same booster with the same held boss and button.
    auto booster = (*list)[static_cast<size_t>(numberLevel - 1)];
    // The constructor does not pass the factory on, so a booster taken straight from the public
    // lists would create no button until it has been through here.
    booster->SetFactories(_uiFactoryService);
    return booster;
}

}  // namespace nk
