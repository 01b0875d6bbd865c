#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/ITriggerHandler2D.h"

namespace nk {

class CircleCollider2D;
class Collider2D;

// A circular trigger area that reports what enters and leaves it; when it goes, everything still
// inside is told it left, so its users' effects end with it.
class CircleTrigger final : public Component, public ITriggerHandler2D {
public:
    static constexpr const char* TemplatePath = "CircleTrigger";
    static constexpr float DefaultRadius = 3.0f;

    // Set in the template.
    Ref<CircleCollider2D> _circleCollider2D;

    Subscription OnEnter(std::function<void(Collider2D&)> action) const;
    Subscription OnExit(std::function<void(Collider2D&)> action) const;
    void SetRadius(float radius);
    float Radius() const;

    // Inside now, in order of entry.
    std::vector<Collider2D*> CurrentColliders() const;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnDestroy() override;

private:
    std::vector<Ref<Collider2D>> _currentColliders;
    Event<Collider2D&> _onEnter;
    Event<Collider2D&> _onExit;
};

}  // namespace nk
