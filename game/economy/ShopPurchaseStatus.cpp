/*
 * Turns the shop's purchase events into one translated line on the label of the same game object.
 * Awake finds the label, Start subscribes to the failed, deferred and granted events, and their
 * handlers write through Show. Construct has to come before Start, which does nothing without a
 * shop service.
 */
#include "game/economy/ShopPurchaseStatus.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/economy/ButtonCheckInitializedPurchase.h"
#include "game/economy/IShopService.h"
#include "game/online/MyPurchaseManager.h"

namespace nk {

void ShopPurchaseStatus::InjectFrom(Container& container) {
    Construct(container.TryResolve<IShopService>(), container.TryResolve<ITranslateService>());
}

void ShopPurchaseStatus::Construct(std::shared_ptr<IShopService> shopService,
                                   std::shared_ptr<ITranslateService> translateService) {
    _shopService = std::move(shopService);
    _translateService = std::move(translateService);
}

void ShopPurchaseStatus::Awake() {
    _label = gameObject().GetComponent<Text>();
}

void ShopPurchaseStatus::Start() {
    // A repeated Start must not subscribe twice. When the service is missing the flag stays false,
    // so a later Start can still subscribe.
    if (_subscribed || !_shopService) return;
    _subscribed = true;
    if (!MyPurchaseManager::IsInit()) {
        Show(TextConnecting);
        // The callback can come after this component is gone, so it tests a Ref instead of
        // capturing this. It clears the line only while the connecting text is still up: a
        // purchase message shown meanwhile stays.
        Ref<ShopPurchaseStatus> self(this);
        ButtonCheckInitializedPurchase::WhenInitialized(*this, [self] {
            if (self && self->_shownId == TextConnecting) self->Show(0);
        });
    }
    AddSubscription(
        _shopService->SubscribePurchaseFailed([this](const std::string&, ShopPurchaseFailure failure) {
            switch (failure) {
                case ShopPurchaseFailure::Cancelled:
                    return Show(TextCancelled);
                case ShopPurchaseFailure::Failed:
                    return Show(TextFailed);
                case ShopPurchaseFailure::InProgress:
                    return Show(TextInProgress);
                case ShopPurchaseFailure::Unavailable:
                    return Show(TextUnavailable);
            }
        }));
    AddSubscription(
        _shopService->SubscribePurchaseDeferred([this](const std::string&) { Show(TextPending); }));
    AddSubscription(_shopService->SubscribePurchaseGranted([this](const std::string&) { Show(TextThanks); }));
}

std::string ShopPurchaseStatus::Shown() const {
    const Text* label = _label.Get();
    return label ? label->GetText() : std::string();
}

// Id 0 clears the line, and so does a missing translator. The id is recorded even without a label,
// because the connecting callback compares against it.
void ShopPurchaseStatus::Show(int textId) {
    _shownId = textId;
    Text* label = _label.Get();
    if (!label) return;
    label->SetText(textId == 0 || !_translateService ? std::string()
                                                     : _translateService->GetTranslate(textId));
}

}  // namespace nk
