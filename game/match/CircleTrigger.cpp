/*
 * Tracks which colliders are inside a circle and passes each entry and exit on to subscribers. The
 * physics callbacks change the list first and raise the event second, so a handler that asks for
 * CurrentColliders already sees the new state. Destroying the circle raises the exits that are
 * still due.
 */
#include "game/match/CircleTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"

namespace nk {
namespace {
const TemplateRegistration circleTemplate{
    CircleTrigger::TemplatePath, [](GameObject& root) {
        auto& collider = root.AddComponent<CircleCollider2D>(CircleTrigger::DefaultRadius);
        collider.SetTapTarget(false);  // an area round a boss, not a thing to tap
        auto& trigger = root.AddComponent<CircleTrigger>();
        trigger._circleCollider2D = collider;
    }};
}  // namespace

Subscription CircleTrigger::OnEnter(std::function<void(Collider2D&)> action) const {
    return _onEnter.Subscribe(std::move(action));
}

Subscription CircleTrigger::OnExit(std::function<void(Collider2D&)> action) const {
    return _onExit.Subscribe(std::move(action));
}

// Changes only the collider. The list of what is inside follows later, through the enter and exit
// callbacks.
void CircleTrigger::SetRadius(float radius) {
    if (CircleCollider2D* collider = _circleCollider2D.Get()) collider->SetRadius(radius);
}

float CircleTrigger::Radius() const {
    CircleCollider2D* collider = _circleCollider2D.Get();
    return collider ? collider->Radius() : 0.0f;
}

std::vector<Collider2D*> CircleTrigger::CurrentColliders() const {
    std::vector<Collider2D*> out;
    for (const auto& c : _currentColliders)
        if (Collider2D* collider = c.Get()) out.push_back(collider);
    return out;
}

void CircleTrigger::OnTriggerEnter2D(Collider2D& other) {
    _currentColliders.emplace_back(other);
    _onEnter.Raise(other);
}

void CircleTrigger::OnTriggerExit2D(Collider2D& other) {
    auto it = std::find_if(_currentColliders.begin(), _currentColliders.end(),
                           [&other](const Ref<Collider2D>& c) { return c.Get() == &other; });
    // Removes one entry at most. The exit is raised even if the collider was not in the list.
    if (it != _currentColliders.end()) _currentColliders.erase(it);
    _onExit.Raise(other);
}

void CircleTrigger::OnDestroy() {
    // Everything still inside is told it left, in order of entry, so every effect ends with the circle.
    auto inside = std::move(_currentColliders);
    // The member is emptied before any exit is raised, so handlers see an empty circle, and
    // whatever they change can't disturb the loop over the local list.
    _currentColliders.clear();
    for (const auto& c : inside) {
        Collider2D* collider = c.Get();
        // Objects already destroyed or about to be get no exit event.
        if (!collider || collider->gameObject().IsDestroyPending()) continue;
        _onExit.Raise(*collider);
    }
}

}  // namespace nk
