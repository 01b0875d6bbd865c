/*
 * Moves one turret shot from launch to impact. Run stores the target and the shot's values and
 * arms two endings, the target's destruction and a lifetime timer. FixedUpdate then closes in on
 * the target, while the trigger handler deals the damage to whichever boss is touched, even if it
 * is not the one aimed at. The endings meet in DestroySelf, where _done lets just the first one
 * act. Until Run is called the object stays where it was placed.
 */
#include "game/match/buildings/TurretProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/EnumNames.h"
#include "game/frame/RandomExtensions.h"
#include "game/frame/TransformExtensions.h"
#include "game/match/Boss.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"

namespace nk {

namespace {
constexpr float kProjectileRadius = 0.15f;
}

const TemplateRegistration TurretProjectileTemplate{TurretProjectile::TemplatePath, [](GameObject& root) {
    auto& projectile = root.AddComponent<TurretProjectile>();
    root.AddComponent<CircleCollider2D>(kProjectileRadius);
    GameObject& sprite = root.AddChild("Sprite");
    auto& renderer = sprite.AddComponent<SpriteRenderer>("projectile_turret_1", Vector2{0.3f, 0.3f});
    renderer.SetSortingOrder(20);
    projectile._spriteProjectile = Ref<SpriteRenderer>(renderer);
}};

const TemplateRegistration TurretProjectileHitTemplate{TurretProjectile::HitEffectPath, [](GameObject& root) {
    auto& renderer = root.AddChild("Sprite").AddComponent<SpriteRenderer>("projectile_hit", Vector2{0.5f, 0.5f});
    renderer.SetSortingOrder(21);
}};

void TurretProjectile::Run(Boss& boss, float countDamage, const std::string& sprite, float chanceFire,
                           Survivalist* survivalist) {
    _boss = Ref<Boss>(boss);
    _countDamage = countDamage;
    _chanceFire = chanceFire;
    _survivalist = Ref<Survivalist>(survivalist);
    if (_spriteProjectile) {
        _spriteProjectile->SetSprite(sprite);
        _spriteProjectile->gameObject().SetActive(true);
    }
    // The target's object going takes the shot with it, hit or not.
    boss.gameObject().Destroyed.Add(*this, [this](GameObject&) { DestroySelf(); });
    _flying = true;
    Engine& engine = Engine::Current();
    // Game time, counted from launch: a shot still chasing when LifeSeconds is over removes
    // itself.
    engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(LifeSeconds), [this] { DestroySelf(); });
}

void TurretProjectile::FixedUpdate() {
    if (!_flying || _done) return;
    Boss* boss = _boss.Get();
    // A target already queued for destruction counts as gone, so the shot does not steer at an
    // object in its last frame.
    if (!boss || boss->gameObject().IsDestroyPending()) {
        DestroySelf();
        return;
    }
    // Homing: a share of the remaining way each step, so it never overshoots a moving target.
    Vector3 from = transform().Position();
    Vector3 to = boss->transform().Position();
    // With a step of 0.02 s the share is 2 * 0.02 = 0.04, so a gap of 5 units shrinks by 0.2. The
    // clamp matters from steps of 0.5 s up, where the share would pass 1 and throw the shot beyond
    // its target.
    float share = std::clamp(HomingRate * Time::DeltaTime(), 0.0f, 1.0f);
    transform().SetPosition(Vector3{from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share, from.z});
    TransformExtensions::LookAt2D(transform(), to.XY());
}

void TurretProjectile::OnTriggerEnter2D(Collider2D& other) {
    if (_done) return;
    Boss* boss = other.gameObject().GetComponent<Boss>();
    if (!boss) return;
    Survivalist* owner = _survivalist.Get();
    // A vampire owner's door gains the shot's damage. Converting NaN or a value outside int's
    // range to int is undefined behaviour, hence the NaN test and the clamp to a billion either
    // way.
    if (owner && owner->IsVampire() && !std::isnan(_countDamage))
        owner->IncHpDoor(static_cast<int>(std::clamp(_countDamage, -1e9f, 1e9f)));
    if (RandomExtensions::ChanceBool(_chanceFire)) {
        Ref<Boss> burning(boss);
        // The burn waits for the next frame, after this hit's damage; the Ref is tested then
        // because the boss may be gone by that time.
        Engine::Current().NextFrame(*boss, [burning] {
            if (burning) burning->Fire();
        });
    }
    // Read before the damage is dealt, as the record and the kill credit need it afterwards.
    TypeBoss type = boss->GetTypeBoss();
    // -1 stands for a shot whose owner is gone or has no room.
    const int room = owner && owner->Room ? owner->Room->NumberRoom : -1;
    bool killed = boss->TakeDamageIsPostKilled(_countDamage, "turret", room);
    if (NightRecord::Enabled())
        NightRecord::Event("turret_hit", {{"boss", EnumNames::Name(type)}, {"damage", _countDamage},
                                          {"life_taken", killed}, {"mine", owner && owner->IsMine()}});
    if (killed && owner) owner->RegisterKill(type);
    if (other.gameObject().CompareTag("Boss")) {
        Vector3 at = boss->transform().Position();
        if (Resources::HasTemplate(_hitEffectTemplate)) {
            GameObject* effect = Resources::Instantiate(_hitEffectTemplate, nullptr, at, false);
            Destroy(effect, HitEffectSeconds);
        }
        DestroySelf();
    }
}

void TurretProjectile::DestroySelf() {
    if (_done) return;
    _done = true;
    _flying = false;
    Destroy(&gameObject());
}

void TurretProjectile::OnDestroy() {
    _done = true;
    _flying = false;
}

}  // namespace nk
