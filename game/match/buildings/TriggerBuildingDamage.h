#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/ITriggerHandler2D.h"

namespace nk {

class Boss;
class BuildingBase;
class CircleCollider2D;

// A building's range: a circle trigger on a child object that tells which bosses (colliders
// tagged "Boss") come in and go out.
class TriggerBuildingDamage final : public Component, public ITriggerHandler2D {
public:
    static constexpr const char* BossTag = "Boss";

    // Set in the template: the circle on this object.
    Ref<CircleCollider2D> _collider;

    Event<Boss&> TriggeredEnterBoss;
    Event<Boss&> TriggeredExitBoss;

    void SetBuilding(BuildingBase* building);
    BuildingBase* GetBuilding() const { return _building.Get(); }

    // World units.
    void SetRadius(float radius);
    float GetRadius() const;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // The boss a collider belongs to, when it is tagged "Boss"; else null.
    static Boss* BossOf(Collider2D& collider);

private:
    Ref<BuildingBase> _building;
};

}  // namespace nk
