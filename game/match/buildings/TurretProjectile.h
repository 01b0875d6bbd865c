#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/ITriggerHandler2D.h"

namespace nk {

class Boss;
class SpriteRenderer;
class Survivalist;

// A homing shot of a turret: flies at its boss, hits the first boss it touches, and is gone
// after 2 s whatever happened.
class TurretProjectile final : public Component, public ITriggerHandler2D {
public:
    static constexpr const char* TemplatePath = "GamePlay/Building/TurretProjectile";
    static constexpr const char* HitEffectPath = "GamePlay/Building/TurretProjectileHit";
    static constexpr float LifeSeconds = 2.0f;
    static constexpr float HitEffectSeconds = 1.0f;
    // Share of the remaining way flown per second.
    static constexpr float HomingRate = 2.0f;

    // Set in the template.
    Ref<SpriteRenderer> _spriteProjectile;
    std::string _hitEffectTemplate = HitEffectPath;

    void Run(Boss& boss, float countDamage, const std::string& sprite, float chanceFire, Survivalist* survivalist);

    float GetCountDamage() const { return _countDamage; }
    float GetChanceFire() const { return _chanceFire; }
    Boss* GetTarget() const { return _boss.Get(); }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D&) override {}
    void FixedUpdate() override;
    void OnDestroy() override;
    bool IsFlying() const { return _flying && !_done; }

private:
    void DestroySelf();

    float _countDamage = 0;
    Ref<Boss> _boss;
    float _chanceFire = 0;
    Ref<Survivalist> _survivalist;
    // Flying on each fixed step while set (the engine moves nothing else).
    bool _flying = false;
    bool _done = false;
};

}  // namespace nk
