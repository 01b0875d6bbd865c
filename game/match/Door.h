#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/TimerQueue.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/rx/Observable.h"
#include "game/data/GameLevelData.h"
#include "game/data/PriceBuilding.h"
#include "game/match/buildings/BuildingBase.h"

namespace nk {

class Boss;
class Collider2D;
class DisplayHp;
class DoorUpgradeData;
class NavMeshObstacle;
class RecoveryDoorWindow;
class SpriteRenderer;

// A room's door: open until a survivalist lies in the room's bed, then closed with the sleeper as
// its owner. Bosses kick it down to reach the bed; it has levels and hit points, may reflect
// damage back, can be shielded, healed and corroded, and the player's door offers a recovery
// up to three times before it breaks.
class Door final : public BuildingBase, public ITriggerHandler2D {
public:
    static constexpr int CountRepairOffers = 3;

    // Set in the scene.
    Ref<GameObject> _frontPoint;
    Ref<DisplayHp> _displayHp;
    Ref<GameObject> _spriteCloseDoor;
    Ref<GameObject> _spriteOpenDoor;
    Ref<NavMeshObstacle> _obstacleCloseDoor;
    Ref<GameObject> _demonPatronDisplay;
    // A percent added to each level's hit points.
    float _incPercentMaxHp = 0;

    // True while a boss stands in the door's trigger.
    ReactiveProperty<bool> Attacked{false};
    // Shut: from the room's first sleeper until the wreck.
    bool Closed = false;

    using BuildingBase::Run;  // the building kinds' start stays visible beside the room's
    void Run(nk::Room& room);

    void Remove() override;
    void Wreck() override;
    std::shared_ptr<BuildingUpgradeData> GetNextUpgradeData() override;
    std::shared_ptr<BuildingUpgradeData> GetCurrentUpgradeData() override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;
    void TakeDamage(Boss& boss) override;

    PriceBuilding GetPriceNextUpgrade();
    std::shared_ptr<DoorUpgradeData> UpdateValueUpgrade();
    void IncrementHp(int value);
    void IncrementHpPercent(float percentRepair);
    void SetMultiplyRepairDoor(float multiply);
    void SetInvulnerability(int seconds);
    void StartDemonInvulnerability(float duration);
    // The sixth letter is a Cyrillic capital Es (U+0421).
    void StartСorrosion(float duration, float percentHpPerSecond);
    void StartCorrosion(float duration, float percentHpPerSecond) {
        StartСorrosion(duration, percentHpPerSecond);
    }
    void TryRecoveryForRubies(RecoveryDoorWindow& recoveryDoorWindow);
    void Recovery();
    void ShowHp();
    int GetNumberDoor() const;
    Vector3 FrontPosition() const;

    bool IsInvulnerability() const { return _isInvulnerability; }
    bool IsRusting() const { return _isRusting; }
    int GetCountRepair() const { return _countRepair; }
    int GetCountAttackingBoss() const { return static_cast<int>(_currentAttackingBoss.size()); }
    int GetMultiplyReflectionDamage() const { return _multiplyReflectionDamage; }
    const GameLevelData& GetLevelData() const { return _levelData; }
    // A recovery window of this door is open.
    bool IsRecoveryOffered() const;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void OnRoomBusy();
    void RemoveAttackingBoss(Boss* boss);
    std::shared_ptr<DoorUpgradeData> LevelRecord(int level);

    std::vector<Ref<Boss>> _currentAttackingBoss;
    CompositeDisposable _subAttackerDeaths;
    int _countRepair = CountRepairOffers;
    bool _isInvulnerability = false;
    std::shared_ptr<TimerQueue::Entry> _subInvul;
    std::shared_ptr<TimerQueue::Entry> _subDemonDisplay;
    int _multiplyReflectionDamage = 0;
    GameLevelData _levelData;
    bool _isRusting = false;
    std::shared_ptr<TimerQueue::Entry> _subRust;
    int _rustTicksLeft = 0;
    Ref<GameObject> _recoveryWindow;
    // An offer was opened whose window could not be found (a factory that makes none).
    bool _recoveryOfferPending = false;
    Subscription _subRecoveryClosed;
    Subscription _subBusyRoom;
    Subscription _subChangedHp;
};

}  // namespace nk
