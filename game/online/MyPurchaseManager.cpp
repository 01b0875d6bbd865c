/*
 * Connects the store SDK with the game's purchase listeners. Initialize gives the SDK the product
 * list and this object as its listener, and the SDK's callbacks come back as events. Finished
 * purchases go to two groups: the CompletedPurchase listeners, which each TryBuy clears, and the
 * hard listeners, which stay under their key until removed. InitializePurchase starts it all from
 * a scene.
 */
#include "game/online/MyPurchaseManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/online/ProductIds.h"

namespace nk {

MyPurchaseManager::MyPurchaseManager(Engine& engine) : _sdk(engine.Local<StoreSdk>()) {}

MyPurchaseManager* MyPurchaseManager::Instance() {
    MyPurchaseManager* manager = Engine::Current().FindLocal<MyPurchaseManager>();
    // Gives null until OnInitialized has run, so callers must check it. Of returns the manager in
    // either state, which Initialize needs.
    return manager && manager->_initialized ? manager : nullptr;
}

MyPurchaseManager& MyPurchaseManager::Of(Engine& engine) {
    return engine.Local<MyPurchaseManager>();
}

void MyPurchaseManager::Initialize(const std::vector<std::string>& productIds) {
    // Only a successful start sets the flag, so Initialize can be called again after a failed one.
    if (_initialized) return;
    std::vector<StoreProductDefinition> products;
    // Every product is registered as a consumable, which lets the player buy it more than once.
    for (const std::string& id : productIds) products.push_back({id, StoreProductType::Consumable});
    _sdk.Initialize(*this, _lifetime, std::move(products));
}

const StoreProduct* MyPurchaseManager::GetProduct(const std::string& id) const {
    return _sdk.FindProduct(id);
}

void MyPurchaseManager::TryPurchase(const std::string& id) {
    _sdk.InitiatePurchase(id);
}

void MyPurchaseManager::TryBuy(const std::string& id, std::function<void()> onComplete, Owner owner) {
    // Drops listeners left from an earlier attempt, so an abandoned purchase cannot run its
    // callback now. This also removes those added through AddListenerCompletedPurchase; whoever
    // must survive it uses the hard list.
    RemoveAllListenersCompletedPurchase();
    CompletedPurchase.Add(std::move(owner),
                          [id, onComplete = std::move(onComplete)](const std::string& completed) {
                              // The event is raised for any product that completes, so the id
                              // decides whether it is the one asked for here.
                              if (completed == id && onComplete) onComplete();
                          });
    // Started only after the listener is in place, so even an immediate completion is heard.
    TryPurchase(id);
}

bool MyPurchaseManager::IsPurchasing() const {
    return _sdk.IsPurchasing();
}

void MyPurchaseManager::AddListenerCompletedPurchase(Owner owner,
                                                     std::function<void(const std::string&)> listener) {
    CompletedPurchase.Add(std::move(owner), std::move(listener));
}

void MyPurchaseManager::AddListenerCompletedPurchaseHard(const std::string& key, Owner owner,
                                                         std::function<void(const std::string&)> listener) {
    // A key that is already taken keeps its first listener and the new one is ignored. To replace
    // it, call RemoveListenerCompletedHard first.
    if (_hardKeys.count(key)) return;
    _hardKeys[key] = _completedPurchaseHard.Subscribe(
        [owner = std::move(owner), listener = std::move(listener)](const std::string& id) {
            // The subscription itself does not know the owner, so its life is checked at each
            // purchase. The entry stays in the map after the owner has gone and keeps its key
            // taken.
            if (owner.Alive() && listener) listener(id);
        });
}

void MyPurchaseManager::RemoveListenerCompletedHard(const std::string& key) {
    // Erasing the entry destroys the subscription held in it, which ends the listening.
    _hardKeys.erase(key);
}

void MyPurchaseManager::RemoveAllListenersCompletedPurchase() {
    CompletedPurchase.Clear();
}

void MyPurchaseManager::OnInitialized() {
    if (_initialized) return;
    // Set before the event, so a listener that calls Instance() already gets the manager.
    _initialized = true;
    InitializedPurchase.Raise();
}

void MyPurchaseManager::OnInitializeFailed(StoreInitializationFailureReason reason,
                                           const std::string& message) {
    (void)reason;
    // _initialized stays false, so Instance() goes on returning null.
    Log::Warning(Str("Store: initialisation failed: ", message));
}

void MyPurchaseManager::OnPurchaseFailed(const std::string& productId, StorePurchaseFailureReason reason,
                                         const std::string& message) {
    Log::Info(Str("Store: the purchase of ", productId, " failed (", StorePurchaseFailureReasonName(reason),
                  "): ", message));
    FailedPurchase.Raise(productId, reason);
}

void MyPurchaseManager::OnPurchaseDeferred(const std::string& productId) {
    DeferredPurchase.Raise(productId);
}

StoreProcessingResult MyPurchaseManager::ProcessPurchase(const StorePurchase& purchase) {
    // A transaction delivered again was granted the first time: finish it without a second grant.
    if (!_processedTransactions.insert(purchase.transactionId).second) return StoreProcessingResult::Complete;
    // Both groups hear of the purchase before Complete is returned, so the reward is handed out
    // before the store is told that the transaction is finished.
    CompletedPurchase.Raise(purchase.productId);
    _completedPurchaseHard.Raise(purchase.productId);
    return StoreProcessingResult::Complete;
}

void InitializePurchase::Start() {
    Initialize();
}

void InitializePurchase::Initialize() {
    MyPurchaseManager::Of(Engine::Current()).Initialize(ProductIds::All());
}

}  // namespace nk
