/*
 * Shuts a doorway when its room gets a sleeper, takes kicks until its hit points are gone, and
 * then either offers the player a recovery or breaks for good. Run hooks the room's busy flag and
 * the hit points, and the busy flag leads to OnRoomBusy, which sets the owner and the level's
 * values. TakeDamage lowers CurrentHp and at 0 opens the offer or calls Wreck, while Recovery ends
 * the offer with a full door. The trigger handlers keep the list of bosses at the door, whose
 * length TakeDamage uses to scale each kick.
 */
#include "game/match/Door.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider2D.h"
#include "game/data/BuildingsData.h"
#include "game/data/DoorData.h"
#include "game/data/DoorUpgradeData.h"
#include "game/data/EnumNames.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/match/Boss.h"
#include "game/match/DisplayHp.h"
#include "game/match/IGameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/RecoveryDoorWindow.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/WindowBase.h"

namespace nk {

// Must run before the door is used: it sets the data that LevelRecord reads and the level data
// that TakeDamage reads. The two subscriptions capture this, so OnDestroy has to dispose them.
void Door::Run(nk::Room& room) {
    IsCanRemoved = false;
    SetDataBuilding(_staticDataService->BuildingData()->DoorData);
    _levelData = _gameCoreService->GetCurrentGameLevelData();
    UpdateValueUpgrade();
    Room = room;
    _subBusyRoom = room.RoomBusy.Subscribe([this](const bool& busy) {
        // Closed limits this to the first sleeper, so a later change of the busy flag does not
        // refill a shut door.
        if (busy && !Closed) OnRoomBusy();
    });
    _subChangedHp = CurrentHp.Subscribe([this](const int& hp) {
        if (DisplayHp* bar = _displayHp.Get()) bar->UpdateValue(MaxHp, hp);
    });
}

void Door::OnRoomBusy() {
    if (GameObject* closed = _spriteCloseDoor.Get()) closed->SetActive(true);
    if (GameObject* open = _spriteOpenDoor.Get()) open->SetActive(false);
    if (NavMeshObstacle* obstacle = _obstacleCloseDoor.Get()) obstacle->SetEnabled(true);
    _gameCoreService->UpdateNavMesh();
    nk::Room* room = Room.Get();
    // The owner has to be set before UpdateByCurrentLevel, because LevelRecord passes the
    // survivalist on when it asks for the level's data. The room must therefore fill
    // SurvivalistOnBed before it turns busy.
    SetSurvivalist(room ? room->SurvivalistOnBed.Get() : nullptr);
    Closed = true;
    UpdateByCurrentLevel();
    if (Survivalist* owner = GetSurvivalist()) SubscribeChangedCurrency(*owner);
    ShowHp();
}

// Fetches one level's record and applies the door's own percent to its hit points: with
// _incPercentMaxHp at 50, a record of 200 becomes 300. Fractions are cut off. A null record or one
// of another kind throws.
std::shared_ptr<DoorUpgradeData> Door::LevelRecord(int level) {
    auto record =
        std::dynamic_pointer_cast<DoorUpgradeData>(GetDataBuilding()->GetLevelData(level, GetSurvivalist()));
    if (!record) throw std::logic_error("the door's data gave a record that is not a door level");
    record->Hp = static_cast<int>((_incPercentMaxHp + 100.0f) / 100.0f * static_cast<float>(record->Hp));
    _multiplyReflectionDamage = record->MultiplyReflection;
    return record;
}

std::shared_ptr<BuildingUpgradeData> Door::GetCurrentUpgradeData() {
    return LevelRecord(GetCurrentNumberLevel());
}

std::shared_ptr<BuildingUpgradeData> Door::GetNextUpgradeData() {
    return LevelRecord(GetCurrentNumberLevel() + 1);
}

// Does not check that there is a next level; Recovery, for one, asks IsHasNextLevel before it
// steps up.
PriceBuilding Door::GetPriceNextUpgrade() {
    auto record = GetNextUpgradeData();
    return PriceBuilding(record->PriceCoins, record->PriceEnergy);
}

std::shared_ptr<DoorUpgradeData> Door::UpdateValueUpgrade() {
    auto record = LevelRecord(GetCurrentNumberLevel());
    // MaxHp goes first: setting CurrentHp runs the subscriber from Run, which draws the bar
    // against MaxHp. Applying a level also fills the door, whatever it had left.
    MaxHp = record->Hp;
    CurrentHp = MaxHp;
    return record;
}

void Door::UpdateByCurrentLevel() {
    auto record = UpdateValueUpgrade();
    // A level that names no model leaves the door's present look alone.
    if (record->DisplayData && !record->DisplayData->Object.empty()) ShowModel(record->DisplayData->Object);
}

// Empty because Run clears IsCanRemoved; a door goes by Wreck instead.
void Door::Remove() {}

void Door::Wreck() {
    // Once: the bed's wreck, a kick and the recovery window may each ask in the same frame.
    if (IsWrecked()) return;
    // Marked before anything is raised or destroyed, so that a handler that calls Wreck again
    // returns at the check above.
    MarkWrecked();
    _recoveryWindow.Reset();
    _subRecoveryClosed.Dispose();
    _recoveryOfferPending = false;
    // The doorway opens for good. A door obstacle that is switched off opens its polygons at the
    // next update, where one destroyed would rebuild the mesh: it stays, off, with the room.
    if (NavMeshObstacle* obstacle = _obstacleCloseDoor.Get()) {
        obstacle->SetEnabled(false);
        // Moved under the room so that destroying the door's object below does not take the
        // obstacle with it.
        if (nk::Room* room = Room.Get()) obstacle->transform().SetParent(&room->transform(), true);
    }
    _obstacleCloseDoor.Reset();
    Closed = false;
    NightRecord::Event("door_wrecked", {{"room", GetNumberDoor()},
                                        {"level", GetCurrentNumberLevel()},
                                        {"by", EnumNames::Name(LastKickedBy())},
                                        {"mine", IsMine()}});
    // Raised while the door still exists, so handlers can read it; the destruction is asked for
    // last.
    Wrecked.Raise();
    _gameCoreService->UpdateNavMesh();
    if (!gameObject().IsDestroyPending()) Destroy(&gameObject());
}

void Door::OnDestroy() {
    BuildingBase::OnDestroy();
    _subBusyRoom.Dispose();
    _subChangedHp.Dispose();
    _subAttackerDeaths.Dispose();
    _subRecoveryClosed.Dispose();
    _currentAttackingBoss.clear();
}

// A found window counts until its destruction is pending. Without one, the pending flag answers,
// which covers the time while the window is being created.
bool Door::IsRecoveryOffered() const {
    if (GameObject* window = _recoveryWindow.Get()) return !window->IsDestroyPending();
    return _recoveryOfferPending;
}

// Works in a fixed order: record the kicker, raise PreKicked, reflect, check the shield, lower the
// hit points, raise Kicked, then settle a door at 0.
void Door::TakeDamage(Boss& boss) {
    if (IsWrecked()) return;
    // At 0 the door waits, untouchable, for the player's answer to its recovery offer; with no
    // offer open a kick at 0 decides between a new offer and the wreck.
    if (CurrentHp.Value() <= 0 && IsRecoveryOffered()) return;
    Ref<Boss> kicker(boss);
    // Handlers and reflected damage can destroy the boss or wreck the door, so both are held by
    // refs and checked again after each such call. After Kicked the boss is no longer used, so
    // only the door is checked.
    Ref<Door> self(this);
    SetLastKickedBy(boss.GetTypeBoss());
    PreKicked.Raise(boss);
    if (!kicker || !self || IsWrecked()) return;

    if (_multiplyReflectionDamage != 0) {
        // A kick of 30 with a multiplier of 2 sends 60 back. This comes before the shield check,
        // so a shielded door still reflects.
        const int reflected = boss.GetCountDamage() * _multiplyReflectionDamage;
        if (reflected > 0) boss.TakeDamageIsPostKilled(static_cast<float>(reflected), "door", GetNumberDoor());
        if (!kicker || !self || IsWrecked()) return;
    }
    if (_isInvulnerability) return;

    // Counts as one attacker when the list is empty, since a kick may come from a boss that is not
    // in the trigger.
    const int k = std::max(GetCountAttackingBoss(), 1);
    const float p = std::clamp(_levelData.GetPercentDowngrades(k), 0.0f, 100.0f);
    // With two bosses, a downgrade of 25 percent, a kick of 40 and a level multiplier of 1, the
    // door loses 0.75 * 40 = 30. The clamp on p keeps the factor within 0..1.
    const float raw =
        (1.0f - p / 100.0f) * static_cast<float>(boss.GetCountDamage()) * _levelData.MultiplyDamageBoss;
    const int damage = std::max(static_cast<int>(raw), 0);
    CurrentHp = std::max(CurrentHp.Value() - damage, 0);
    if (NightRecord::Enabled())
        NightRecord::Event("door_damaged", {{"room", GetNumberDoor()},
                                            {"by", EnumNames::Name(boss.GetTypeBoss())},
                                            {"bosses", k},
                                            {"damage", damage},
                                            {"hp", CurrentHp.Value()}});
    Kicked.Raise(boss);
    if (!self || IsWrecked()) return;

    if (CurrentHp.Value() == 0 && IsMine() && _countRepair > 0) {
        // A recovery is used up by being offered, whether or not the player accepts it.
        --_countRepair;
        _recoveryOfferPending = true;
        // The factory call's result is not used here, so the new window is found by comparing the
        // windows before and after; those already open are skipped.
        const auto before = GameObject::FindObjectsOfType<RecoveryDoorWindow>(true);
        _uiFactoryService->CreateShowDoorRecoveryWindow(*this);
        for (RecoveryDoorWindow* window : GameObject::FindObjectsOfType<RecoveryDoorWindow>(true)) {
            if (std::find(before.begin(), before.end(), window) != before.end()) continue;
            _recoveryWindow = &window->gameObject();
            // The offer ends when the window starts closing, not when its fade is over.
            if (WindowBase* windowBase = window->GetWindowBase())
                _subRecoveryClosed = windowBase->Closed.Subscribe([this] {
                    _recoveryWindow.Reset();
                    _subRecoveryClosed.Dispose();
                });
        }
        // If no window was found the flag stays set, and kicks at 0 are ignored until Recovery or
        // Wreck clears it.
        if (_recoveryWindow) _recoveryOfferPending = false;
    } else if (CurrentHp.Value() <= 0) {
        Wreck();
    }
}

// Also takes negative values. The result stays in 0..MaxHp: 90 of 100 plus 25 gives 100. A
// negative MaxHp is read as 0, because std::clamp needs its bounds in order.
void Door::IncrementHp(int value) {
    CurrentHp = std::clamp(CurrentHp.Value() + value, 0, std::max(MaxHp, 0));
}

// The percent is of MaxHp, not of what is left, and may be negative. With a maximum of 150, 50 hit
// points and 1 percent, 51.5 is cut to 51.
void Door::IncrementHpPercent(float percentRepair) {
    const float maxHp = static_cast<float>(std::max(MaxHp, 0));
    const float value = maxHp * percentRepair / 100.0f + static_cast<float>(CurrentHp.Value());
    CurrentHp = static_cast<int>(std::clamp(value, 0.0f, maxHp));
}

// The multiplier is kept by the owner; on a door without one the call has no effect.
void Door::SetMultiplyRepairDoor(float multiply) {
    if (Survivalist* owner = GetSurvivalist()) owner->SetMultiplyRepairDoor(multiply);
}

void Door::SetInvulnerability(int seconds) {
    _isInvulnerability = true;
    // The older timer is cancelled so that it cannot end the new shield early. Times do not add
    // up: the latest call decides the end.
    if (_subInvul) _subInvul->cancelled = true;
    Engine& engine = Engine::Current();
    _subInvul = engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(seconds),
                                             [this] { _isInvulnerability = false; });
}

// Pairs the shield with the patron display; each has its own timer, and a repeated call restarts
// both.
void Door::StartDemonInvulnerability(float duration) {
    SetInvulnerability(static_cast<int>(duration));
    if (GameObject* display = _demonPatronDisplay.Get()) display->SetActive(true);
    if (_subDemonDisplay) _subDemonDisplay->cancelled = true;
    Engine& engine = Engine::Current();
    _subDemonDisplay =
        engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(duration), [this] {
            if (GameObject* display = _demonPatronDisplay.Get()) display->SetActive(false);
        });
}

// Takes a percent of MaxHp each second, first after one second. A duration of 3.7 gives 3 ticks;
// at 5 percent of 200 that is 30 hit points in all. A call while corrosion runs is ignored.
// Reaching 0 this way does not wreck the door, which waits for the next kick.
void Door::StartСorrosion(float duration, float percentHpPerSecond) {
    if (_isRusting) return;
    const int ticks = static_cast<int>(duration);
    if (ticks <= 0) return;
    _isRusting = true;
    _rustTicksLeft = ticks;
    constexpr int64_t second = 1000000;
    Engine& engine = Engine::Current();
    _subRust = engine.GameTimers().Schedule(
        *this, engine.TimeMicros() + second,
        [this, percentHpPerSecond] {
            if (_rustTicksLeft <= 0 || IsWrecked()) return;
            IncrementHpPercent(-percentHpPerSecond);
            if (--_rustTicksLeft == 0) {
                _isRusting = false;
                // The timer repeats every second, so it has to be cancelled after the last tick.
                if (_subRust) _subRust->cancelled = true;
            }
        },
        second);
}

void Door::TryRecoveryForRubies(RecoveryDoorWindow& recoveryDoorWindow) {
    const int price = DoorData::PriceRubiesRecovery;
    const int rubies = _statsService->CountRubies();
    if (rubies < price) {
        _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, rubies, price);
        return;
    }
    // Checked before the rubies are taken, so a broken door costs nothing.
    if (IsWrecked()) return;
    _statsService->IncCountRubies(-price);
    Recovery();
    recoveryDoorWindow.CloseWithoutWreck();
}

// Moves the door up a level if there is one, which also refills it. At the top level the 100
// percent below does the filling, from any value, because the sum is clamped to MaxHp.
void Door::Recovery() {
    // An ad's reward may come after the door is gone.
    if (IsWrecked() || gameObject().IsDestroyPending()) return;
    _recoveryOfferPending = false;
    if (IsHasNextLevel()) {
        SetCurrentLevel(GetCurrentNumberLevel() + 1);
        UpdateByCurrentLevel();
        UpdateAvailableUpgrade();
    }
    IncrementHpPercent(100);
    NightRecord::Event("door_recovered",
                       {{"room", GetNumberDoor()}, {"level", GetCurrentNumberLevel()}, {"hp", CurrentHp.Value()}});
}

void Door::ShowHp() {
    if (DisplayHp* bar = _displayHp.Get()) {
        bar->gameObject().SetActive(true);
        bar->UpdateValue(MaxHp, CurrentHp.Value());
    }
}

// Gives 0 when the door has no room.
int Door::GetNumberDoor() const {
    nk::Room* room = Room.Get();
    return room ? room->NumberRoom : 0;
}

Vector3 Door::FrontPosition() const {
    GameObject* front = _frontPoint.Get();
    return front ? front->transform().Position() : transform().Position();
}

void Door::OnTriggerEnter2D(Collider2D& other) {
    Boss* boss = other.gameObject().GetComponent<Boss>();
    if (!boss) return;
    _currentAttackingBoss.emplace_back(boss);
    // A boss that dies at the door stops attacking it, whether or not its exit is told.
    Ref<Boss> ref(boss);
    _subAttackerDeaths.Add(boss->Death.Subscribe([this, ref] { RemoveAttackingBoss(ref.Get()); }));
    if (!Attacked.Value()) Attacked = true;
}

void Door::OnTriggerExit2D(Collider2D& other) {
    if (Boss* boss = other.gameObject().GetComponent<Boss>()) RemoveAttackingBoss(boss);
}

// Removes one entry for the boss and sweeps out refs to destroyed ones. A boss that is no longer
// listed does no harm, as when it leaves and dies later. Attacked drops only when the list is
// empty, so one boss leaving does not end another's attack.
void Door::RemoveAttackingBoss(Boss* boss) {
    auto it = std::find_if(_currentAttackingBoss.begin(), _currentAttackingBoss.end(),
                           [boss](const Ref<Boss>& b) { return b.Get() == boss; });
    if (it != _currentAttackingBoss.end()) _currentAttackingBoss.erase(it);
    std::erase_if(_currentAttackingBoss, [](const Ref<Boss>& b) { return !b; });
    if (_currentAttackingBoss.empty() && Attacked.Value()) Attacked = false;
}

}  // namespace nk
