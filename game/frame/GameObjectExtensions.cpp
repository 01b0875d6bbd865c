/*
 * Shows an object for a limited time. SetActiveAwhile files a timer and a destroy watch in one
 * shared map keyed by address; whichever fires first removes the entry, and another call for the
 * same object replaces it, restarting the countdown.
 */
#include "game/frame/GameObjectExtensions.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/rx/Rx.h"

namespace nk {
namespace {
struct PendingHide {
    Ref<GameObject> object;
    Subscription timer;
    Subscription destroyed;
};

// By object; the Ref tells a live entry from one whose object's memory was reused.
std::map<const GameObject*, PendingHide>& Pending() {
    static std::map<const GameObject*, PendingHide> pending;
    return pending;
}
}  // namespace

void GameObjectExtensions::SetActiveAwhile(GameObject& object, float duration) {
    object.SetActive(true);
    auto& pending = Pending();
    const GameObject* key = &object;
    auto it = pending.find(key);
    if (it != pending.end()) {
        auto stale = std::move(it->second);  // ends the old timer and destroy watch
        pending.erase(it);
    }
    PendingHide entry;
    entry.object = Ref<GameObject>(object);
    entry.timer = Rx::Timer(duration).Subscribe([key] {
        auto& all = Pending();
        auto found = all.find(key);
        if (found == all.end()) return;
        Ref<GameObject> target = found->second.object;
        // Moving the entry out keeps its subscriptions alive until this callback ends. It leaves
        // the map before SetActive, so a handler that shows the object again files a new entry
        // that is not erased here.
        auto done = std::move(found->second);
        all.erase(found);
        if (target) target->SetActive(false);
    });
    entry.destroyed = object.Destroyed.Subscribe([key](GameObject&) {
        auto& all = Pending();
        auto found = all.find(key);
        if (found == all.end()) return;
        auto done = std::move(found->second);
        all.erase(found);
    });
    pending[key] = std::move(entry);
}

// Skips entries whose object is already gone.
int GameObjectExtensions::PendingCount() {
    int count = 0;
    for (auto& [key, entry] : Pending())
        if (entry.object) ++count;
    return count;
}

}  // namespace nk
