#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace nk {

class Button;

// Keeps its button disabled until the store has initialised.
class ButtonCheckInitializedPurchase final : public Component {
public:
    void SetButton(Button* button);
    void Start() override;
    void OnDestroy() override;
    void OnInitialized();
    // The button needs no store (a position claimed by an ad): enable it and stop waiting.
    void Release();
    bool HasSubscribe() const { return _hasSubscribe; }

    // Runs action now when the store is ready, else once it is (dropped if owner goes first).
    static void WhenInitialized(Component& owner, std::function<void()> action);

private:
    Ref<Button> _button;
    bool _hasSubscribe = false;
    bool _released = false;
    Subscription _subscription;
};

}  // namespace nk
