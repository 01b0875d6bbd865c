/*
 * Carries one shot from the shooter to its target in game time. Create fixes everything that
 * matters at once: the damage, a scattered aim point, and the moment of arrival, for which it sets
 * a timer. Update merely moves the picture between the two points, while the timer's call to
 * Arrive deals the damage, leaves a short hit picture and removes the bullet.
 */
#include "game/memons/arena/BulletCombat.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/world/SpriteRenderer.h"
#include "game/memons/arena/CombaterInArea.h"

namespace nk {
namespace {
// Above the area pictures (10), the health view (20 to 23) and the locks (30); the hit picture
// goes one higher.
constexpr int kBulletOrder = 40;
// One picture per memon number, by remainder.
constexpr const char* kViews[] = {"projectile", "fx_fire", "fx_stun"};
}  // namespace

BulletCombat* BulletCombat::Create(Vector3 startPosition, int damage, CombaterInArea* target, int numberMemonShutter,
                                   int64_t departMicros, int64_t durationMicros) {
    GameObject* go = GameObject::Create("BulletCombat");
    auto& bullet = go->AddComponent<BulletCombat>();
    if (!target) {
        Destroy(go);
        return nullptr;
    }
    bullet._target = *target;
    bullet._damage = damage;
    bullet._start = startPosition;
    // The scatter is drawn from the simulation's stream: it is part of the recorded fight.
    auto& random = Random::Source();
    const double angle = random.NextDouble() * 6.283185307179586;
    // The square root spreads the points evenly over the disc instead of crowding them at the
    // centre. A draw of 0.25 gives a radius of 0.5, which the factor 0.7 turns into 0.35 world
    // units. Each shot takes two draws, angle first, and changing that shifts every later draw
    // from the same stream.
    const double radius = std::sqrt(random.NextDouble());
    const Vector3 to = target->GetTransformPosition();
    bullet._aim = Vector3{to.x + static_cast<float>(std::cos(angle) * radius) * bullet._randomOffsetKoef,
                          to.y + static_cast<float>(std::sin(angle) * radius) * bullet._randomOffsetKoef, to.z};
    bullet._departMicros = departMicros;
    // Counted from the given departure, not from the current time, so creating the bullet late
    // does not delay its landing.
    bullet._arriveMicros = departMicros + durationMicros;
    go->transform().SetPosition(Vector3{startPosition.x, startPosition.y, startPosition.z - 0.3f});

    const size_t views = std::size(kViews);
    // Makes the remainder a valid index for negative numbers too: -4 becomes 4, and 4 % 3 picks
    // entry 1, "fx_fire".
    const int number = numberMemonShutter < 0 ? -numberMemonShutter : numberMemonShutter;
    auto& view = go->AddChild("ViewBullet");
    auto& sprite = view.AddComponent<SpriteRenderer>(kViews[static_cast<size_t>(number) % views], Vector2{0.55f, 0.55f});
    sprite.SetPlaceholder(false);
    sprite.SetSortingOrder(kBulletOrder);
    const float angleDeg = static_cast<float>(std::atan2(bullet._aim.y - startPosition.y, bullet._aim.x - startPosition.x) *
                                              57.29577951308232);
    view.transform().SetLocalRotation(angleDeg);

    // The landing is a game-time timer, so the fight does not depend on frame lengths.
    Engine::Current().GameTimers().Schedule(bullet, bullet._arriveMicros, [&bullet] { bullet.Arrive(); });
    return &bullet;
}

void BulletCombat::Update() {
    const int64_t now = Engine::Current().TimeMicros();
    const double span = static_cast<double>(_arriveMicros - _departMicros);
    // Progress is kept within 0 and 1; a quarter second into a half-second flight it is 0.5. A
    // flight of no length counts as finished, which avoids dividing by zero.
    const float t = span <= 0 ? 1.0f : static_cast<float>(std::clamp(double(now - _departMicros) / span, 0.0, 1.0));
    transform().SetPosition(Vector3{Lerp(_start.x, _aim.x, t), Lerp(_start.y, _aim.y, t), _start.z - 0.3f});
}

void BulletCombat::Arrive() {
    // The damage goes to the aimed area wherever the scatter put the picture. If the area no
    // longer exists the damage is lost, but the hit is still shown.
    if (CombaterInArea* target = _target.Get()) target->ApplyDamage(_damage);
    GameObject* hit = GameObject::Create("ViewHit");
    hit->transform().SetPosition(Vector3{_aim.x, _aim.y, _aim.z - 0.4f});
    auto& sprite = hit->AddComponent<SpriteRenderer>("projectile_hit", Vector2{0.8f, 0.8f});
    sprite.SetPlaceholder(false);
    sprite.SetSortingOrder(kBulletOrder + 1);
    Destroy(hit, 1.0);
    Destroy(&gameObject());
}

}  // namespace nk
