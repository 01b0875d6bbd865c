/*
 * Keeps a button non-interactable until the purchase manager reports that it has initialised, then
 * enables it and ends the subscription. Start begins the wait when the store is not ready yet, and
 * Release ends it early for a button that needs no store. WhenInitialized stands apart from this
 * state: it gives other components the same now-or-later timing for an action of their own.
 */
#include "game/economy/ButtonCheckInitializedPurchase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/online/MyPurchaseManager.h"

namespace nk {

void ButtonCheckInitializedPurchase::SetButton(Button* button) {
    _button = button;
}

void ButtonCheckInitializedPurchase::Start() {
    if (!_button) _button = gameObject().GetComponent<Button>();
    // Release can come before Start, while a tile is still being filled. The flag stops Start from
    // disabling the button again and waiting for the store.
    if (_released || MyPurchaseManager::IsInit()) return;
    if (Button* button = _button.Get()) button->SetInteractable(false);
    _hasSubscribe = true;
    _subscription =
        MyPurchaseManager::Of(Engine::Current()).InitializedPurchase.Subscribe([this] { OnInitialized(); });
}

void ButtonCheckInitializedPurchase::OnInitialized() {
    if (Button* button = _button.Get()) button->SetInteractable(true);
    _hasSubscribe = false;
    _subscription.Dispose();
}

void ButtonCheckInitializedPurchase::Release() {
    _released = true;
    OnInitialized();
    Destroy(this);
}

void ButtonCheckInitializedPurchase::OnDestroy() {
    _subscription.Dispose();
    _hasSubscribe = false;
}

void ButtonCheckInitializedPurchase::WhenInitialized(Component& owner, std::function<void()> action) {
    if (MyPurchaseManager::IsInit()) {
        action();
        return;
    }
    MyPurchaseManager::Of(Engine::Current()).InitializedPurchase.Add(owner, [action = std::move(action)] {
        action();
    });
}

}  // namespace nk
