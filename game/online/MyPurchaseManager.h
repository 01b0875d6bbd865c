#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Owner.h"
#include "engine/sdk/StoreSdk.h"

namespace nk {

class Engine;

// The game's one store listener: registers the products, starts purchases and tells the game
// which product was paid for. One per engine (engine.Local<MyPurchaseManager>()); it counts as
// the store's Instance once the store has initialised.
class MyPurchaseManager final : public IStoreListener {
public:
    explicit MyPurchaseManager(Engine& engine);
    MyPurchaseManager(const MyPurchaseManager&) = delete;
    MyPurchaseManager& operator=(const MyPurchaseManager&) = delete;

    // The current engine's manager once its store has initialised, else null.
    static MyPurchaseManager* Instance();
    static bool IsInit() { return Instance() != nullptr; }
    static MyPurchaseManager& Of(Engine& engine);

    // Registers every id as a consumable and starts the store's initialisation; a second call
    // while one runs or after it succeeded does nothing.
    void Initialize(const std::vector<std::string>& productIds);
    bool IsInitialized() const { return _initialized; }

    // Null before initialisation or for an unregistered id.
    const StoreProduct* GetProduct(const std::string& id) const;
    void TryPurchase(const std::string& id);
    // Drops every completion listener, adds one that runs onComplete for this id, then buys.
    // onComplete is dropped unrun once owner is gone.
    void TryBuy(const std::string& id, std::function<void()> onComplete, Owner owner = Owner::Unowned());
    bool IsPurchasing() const;

    void AddListenerCompletedPurchase(Owner owner, std::function<void(const std::string&)> listener);
    // Keyed, so the same listener is never subscribed twice.
    void AddListenerCompletedPurchaseHard(const std::string& key, Owner owner,
                                          std::function<void(const std::string&)> listener);
    void RemoveListenerCompletedHard(const std::string& key);
    void RemoveAllListenersCompletedPurchase();

    // Raised once when the store has initialised.
    Event<> InitializedPurchase;
    // The listeners of the purchase now in progress.
    Event<const std::string&> CompletedPurchase;
    // A purchase ended without a payment: the product id and the reason.
    Event<const std::string&, StorePurchaseFailureReason> FailedPurchase;
    Event<const std::string&> DeferredPurchase;

    // IStoreListener
    void OnInitialized() override;
    void OnInitializeFailed(StoreInitializationFailureReason reason, const std::string& message) override;
    void OnPurchaseFailed(const std::string& productId, StorePurchaseFailureReason reason,
                          const std::string& message) override;
    void OnPurchaseDeferred(const std::string& productId) override;
    StoreProcessingResult ProcessPurchase(const StorePurchase& purchase) override;

private:
    StoreSdk& _sdk;
    Lifetime _lifetime;
    bool _initialized = false;
    std::map<std::string, Subscription> _hardKeys;
    Event<const std::string&> _completedPurchaseHard;
    std::set<std::string> _processedTransactions;
};

// The scene component that starts the store when it starts.
class InitializePurchase final : public Component {
public:
    static constexpr const char* k_Environment = "production";
    void Start() override;
    void Initialize();
};

}  // namespace nk
