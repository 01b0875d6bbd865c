/*
 * Shoots at bosses within range at a rate set by level and multipliers. The range trigger feeds
 * OnEnterBoss and OnExitBoss, which keep _currentBosses in order of entry. The first boss in
 * starts a fixed-step subscription that runs AttackStep, and an empty list ends it. AttackStep
 * launches projectiles at the front boss, and each launch may also pay coins to the owner. Run
 * must apply the level before the trigger is listened to.
 */
#include "game/match/buildings/Turret.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/rx/Rx.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingsData.h"
#include "game/data/DisplayBuildingDataTurret.h"
#include "game/data/EnumNames.h"
#include "game/data/IStaticDataService.h"
#include "game/data/TurretUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/DisplayExtractedCurrency.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BuildingTemplates.h"
#include "game/match/buildings/TriggerBuildingDamage.h"
#include "game/match/buildings/TriggerBuildingSelf.h"
#include "game/match/buildings/TurretProjectile.h"
#include "game/ui/GameAudio.h"

namespace nk {
namespace {

// Rendered on the first call and shared by the turrets after that.
std::shared_ptr<const AudioClip> LaunchClip() {
    static const auto clip = ToneSynth::Render(
        "TurretLaunch", 0.12,
        {{0.0, 0.1, 660.0, 0.25f, SynthWave::Square, 0.002, 0.08}, {0.0, 0.03, 0.0, 0.15f, SynthWave::Noise, 0.001, 0.02}});
    return clip;
}

void BuildTurret(GameObject& root) {
    auto& turret = root.AddComponent<Turret>();
    BuildingTemplates::Dress(root, turret, Turret::Health);
    turret._projectileTemplate = TurretProjectile::TemplatePath;

    GameObject& range = root.AddChild("TriggerDamage");
    // The radius stays 0 until UpdateByCurrentLevel sets it from the level's record.
    auto& circle = range.AddComponent<CircleCollider2D>(0.0f);
    // Its range covers the tiles round it: a tap there is for them.
    circle.SetTapTarget(false);
    auto& trigger = range.AddComponent<TriggerBuildingDamage>();
    trigger._collider = Ref<CircleCollider2D>(circle);
    turret.TriggerDamage = Ref<TriggerBuildingDamage>(trigger);

    turret.DisplayExtractedCurrency = Ref<nk::DisplayExtractedCurrency>(DisplayExtractedCurrency::Create(root.transform()));

    GameObject& sound = root.AddChild("LaunchSound");
    auto& source = sound.AddComponent<AudioSource>();
    source.SetClip(LaunchClip());
    source.SetOutputMixer(GameAudio::MixerSounds());
    turret._launchSound = Ref<AudioSource>(source);
}

// Registers the builder during static initialisation, before any turret is instantiated from this
// path.
const TemplateRegistration TurretTemplate{Turret::TemplatePath, BuildTurret};

}  // namespace

void Turret::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SetDataBuilding(_staticDataService->BuildingData()->TurretData);
    // Registered first: buildings that wait for turrets see it before its level is applied.
    if (survivalist) {
        survivalist->RegisterTurret(*this);
        Room = survivalist->Room;
    }
    BuildingBase::Run(survivalist, floorTile);
    if (TriggerBuildingSelf) TriggerBuildingSelf->Run(*this);
    if (TriggerDamage) TriggerDamage->SetBuilding(this);
    UpdateByCurrentLevel();
    // Subscribed last, so damage, speed and radius are set before a boss can start an attack.
    if (TriggerDamage) {
        _subEnter = TriggerDamage->TriggeredEnterBoss.Subscribe([this](Boss& boss) { OnEnterBoss(boss); });
        _subExit = TriggerDamage->TriggeredExitBoss.Subscribe([this](Boss& boss) { OnExitBoss(boss); });
    }
}

// Copies the level's record into the fields that the attack reads. On failure it logs the turret's
// state and passes the error on; fields set before the failure keep their new values.
void Turret::UpdateByCurrentLevel() {
    if (IsWrecked()) return;
    Survivalist* owner = GetSurvivalist();
    try {
        auto record = std::dynamic_pointer_cast<TurretUpgradeData>(GetDataBuilding()->GetLevelData(GetCurrentNumberLevel(), owner));
        if (!record) throw std::logic_error("the turret's data gave a record of another kind");
        // The multiplier is applied again at each level: with 1.5 and a record radius of 4 the
        // circle gets 6.
        if (TriggerDamage) TriggerDamage->SetRadius(_multiplyRadius * static_cast<float>(record->Radius));
        _countDamage = static_cast<float>(record->Damage);
        auto display = std::dynamic_pointer_cast<const DisplayBuildingDataTurret>(record->DisplayData);
        _currentSpriteProjectile = display ? display->Projectile : std::string();
        _chanceFire = record->ChanceFire;
        _speed = record->Speed;
        if (record->DisplayData) ShowModel(record->DisplayData->Object);
    } catch (const std::exception& e) {
        std::string dataName = "null";
        if (GetDataBuilding()) {
            // Reading the name may throw too, and that must not replace the error being reported.
            try {
                dataName = GetDataBuilding()->GetInitialData().NameBuilding;
            } catch (...) {
            }
        }
        Log::Error(Str("turret level refresh failed: ", e.what(), " [_currentLevel=", GetCurrentNumberLevel(),
                       " _survivalist=", owner ? owner->gameObject().Name() : std::string("null"),
                       " _dataBuilding=", dataName, "]"));
        throw;
    }
}

// Only the radius changes here. The factor is multiplied into the earlier ones and applied at
// once, and later level-ups keep it.
void Turret::MultiplyRadiusDamage(float k) {
    _multiplyRadius *= k;
    auto record = std::dynamic_pointer_cast<TurretUpgradeData>(GetDataBuilding()->GetLevelData(GetCurrentNumberLevel(), GetSurvivalist()));
    if (record && TriggerDamage)
        TriggerDamage->SetRadius(_multiplyRadius * static_cast<float>(record->Radius));
}

// Factors accumulate, so an effect is taken back by passing its inverse: 1.5 and later 1 / 1.5, as
// HolyBlood does.
void Turret::SetMultiplySpeed(float k) { _multiplySpeedDamage *= k; }

// A stun of 5 s followed one second later by one of 2 s ends 3 s after the first began. Bosses
// stay listed meanwhile, so the attack resumes by itself.
void Turret::Stun(float durationSeconds) {
    _isStunned = true;
    Engine& engine = Engine::Current();
    // Each stun ends on its own timer: the first to run out frees the turret.
    engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(durationSeconds),
                                 [this] { _isStunned = false; });
}

// Returns NoBossDistance when no boss is listed. The flag any makes the first boss count whatever
// the value of that constant.
float Turret::GetDistanceNearBoss() const {
    float best = NoBossDistance;
    bool any = false;
    Vector2 self = transform().Position().XY();
    for (const auto& boss : _currentBosses) {
        if (!boss) continue;
        float distance = Vector2::Distance(self, boss->transform().Position().XY());
        if (!any || distance < best) {
            best = distance;
            any = true;
        }
    }
    return best;
}

float Turret::GetCurrentRadius() const { return TriggerDamage ? TriggerDamage->GetRadius() : 0.0f; }

std::vector<Boss*> Turret::GetCurrentBosses() const {
    std::vector<Boss*> bosses;
    for (const auto& boss : _currentBosses)
        if (boss) bosses.push_back(boss.Get());
    return bosses;
}

// Seconds between shots: speed 2 with a multiplier of 1.5 gives 1 / 3 s. The product must not be
// 0.
float Turret::GetShotInterval() const { return 1.0f / (_speed * _multiplySpeedDamage); }

void Turret::OnEnterBoss(Boss& boss) {
    // A boss with two tagged colliders still counts once.
    if (std::any_of(_currentBosses.begin(), _currentBosses.end(), [&](const Ref<Boss>& b) { return b == &boss; })) return;
    _currentBosses.emplace_back(boss);
    // Only the step from none to one starts the attack; bosses that join later wait in the list.
    if (_currentBosses.size() == 1) StartAttack();
}

void Turret::OnExitBoss(Boss& boss) {
    // References that have become empty are removed as well, or they would keep the list from ever
    // counting as empty.
    std::erase_if(_currentBosses, [&](const Ref<Boss>& b) { return !b || b == &boss; });
    if (_currentBosses.empty()) StopAttack();
}

void Turret::StartAttack() {
    // Ends an earlier subscription first, so there are never two attack loops firing at once.
    _subEveryUpdate.Dispose();
    _subEveryUpdate = Rx::EveryFixedUpdate().Subscribe([this] { AttackStep(); });
}

void Turret::StopAttack() {
    _subEveryUpdate.Dispose();
    _subTarget.Dispose();
}

// Needed because a boss can die or be destroyed inside the range, and the list must not depend on
// an exit event for it.
void Turret::DropGoneBosses() {
    std::erase_if(_currentBosses, [](const Ref<Boss>& boss) {
        return !boss || boss->gameObject().IsDestroyPending() || boss->IsDead() || boss->Killed.Value();
    });
}

void Turret::AttackStep() {
    // The time of the last shot is left alone, so a turret whose interval ran out during a stun
    // can fire on the first step after it.
    if (_isStunned || IsWrecked()) return;
    // A target that died or went is dropped before the next shot.
    DropGoneBosses();
    if (_currentBosses.empty()) {
        // The list is empty here, so the next boss to enter makes its size 1 and starts the attack
        // again.
        StopAttack();
        return;
    }
    float now = Time::TimeSinceStart();
    if (!(now > _lastTimeLaunchProjectile + GetShotInterval())) return;
    // Set to the present time, not to the moment the shot was due, so missed time is not made up
    // by a burst.
    _lastTimeLaunchProjectile = now;
    // The front is the listed boss that entered first, not the nearest one.
    LaunchProjectile(_currentSpriteProjectile, *_currentBosses.front(), _chanceFire);
}

// Creates the projectile at the turret's position, then handles sound, coins and the night record
// before it sends the projectile off with its damage and owner.
void Turret::LaunchProjectile(const std::string& sprite, Boss& target, float chanceFire) {
    Survivalist* owner = GetSurvivalist();
    GameObject* shot = Resources::Instantiate(_projectileTemplate, nullptr, transform().Position());
    if (owner && owner->IsMine() && _launchSound) _launchSound->Play();
    if (_countExtractedCoinPerLevel != 0 && owner) {
        // The ATM's number is per turret level: 3 at level 2 pays 6 coins for this shot, whether
        // or not it hits.
        int coins = _countExtractedCoinPerLevel * GetCurrentNumberLevel();
        owner->IncrementCoins(static_cast<float>(coins));
        if (DisplayExtractedCurrency) DisplayExtractedCurrency->ShowExtractedCurrency(TypeGameCoreCurrency::Coin, coins);
    }
    float damage = MultiplyDamageFredie * _countDamage;
    if (NightRecord::Enabled())
        NightRecord::Event("turret_shot", {{"room", Room ? Room->NumberRoom : -1},
                                           {"boss", EnumNames::Name(target.GetTypeBoss())},
                                           {"damage", damage}});
    if (auto* projectile = shot->GetComponent<TurretProjectile>()) projectile->Run(target, damage, sprite, chanceFire, owner);
}

// Stops the attack and both range subscriptions first, so no boss event reaches a turret that is
// going away. The owner is told before the base cleanup runs.
void Turret::OnDestroy() {
    StopAttack();
    _subEnter.Dispose();
    _subExit.Dispose();
    if (Survivalist* owner = GetSurvivalist()) owner->UnregisterTurret(*this);
    BuildingBase::OnDestroy();
}

}  // namespace nk
