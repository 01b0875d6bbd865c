/*
 * Turns raw trigger contacts into boss events for a building. Enter and exit go through the same
 * BossOf filter, so other colliders raise neither event. The events come per collider: a boss with
 * two tagged colliders raises two, and listeners must cope with that.
 */
#include "game/match/buildings/TriggerBuildingDamage.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/match/Boss.h"
#include "game/match/buildings/BuildingBase.h"

namespace nk {

void TriggerBuildingDamage::SetBuilding(BuildingBase* building) { _building = Ref<BuildingBase>(building); }

void TriggerBuildingDamage::SetRadius(float radius) {
    if (_collider) _collider->SetRadius(radius);
}

float TriggerBuildingDamage::GetRadius() const { return _collider ? _collider->Radius() : 0.0f; }

// The tag is checked on the collider's own object, while the Boss may sit on that object or a
// parent. A tagged object without one gives null.
Boss* TriggerBuildingDamage::BossOf(Collider2D& collider) {
    GameObject& object = collider.gameObject();
    if (!object.CompareTag(BossTag)) return nullptr;
    return object.GetComponentInParent<Boss>();
}

void TriggerBuildingDamage::OnTriggerEnter2D(Collider2D& other) {
    if (Boss* boss = BossOf(other)) TriggeredEnterBoss.Raise(*boss);
}

void TriggerBuildingDamage::OnTriggerExit2D(Collider2D& other) {
    if (Boss* boss = BossOf(other)) TriggeredExitBoss.Raise(*boss);
}

}  // namespace nk
