#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Owner.h"

namespace nk {

class Engine;

// What the stand-in store does with the next purchases, from the setting "store" ($NK_STORE):
// success (the default: paid and delivered), failed (payment declined), cancelled (the player
// backs out), pending (held for approval, then delivered after storePendingSeconds),
// unavailable (initialisation fails: no purchases at all).
enum class StoreSdkResult { Success, Failed, Cancelled, Pending, Unavailable };

std::optional<StoreSdkResult> ParseStoreSdkResult(const std::string& text);
const char* StoreSdkResultName(StoreSdkResult result);

enum class StoreProductType { Consumable, NonConsumable, Subscription };

enum class StoreInitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class StorePurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    Unknown
};
const char* StorePurchaseFailureReasonName(StorePurchaseFailureReason reason);

// The listener's answer to a delivered purchase: Complete finishes the transaction; Pending keeps
// it, and the store delivers it again at the next initialisation.
enum class StoreProcessingResult { Complete, Pending };

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

struct StoreProductMetadata {
    std::string localizedPriceString;  // "$0.99", "0,99 €"
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string localizedTitle;
};

struct StoreProduct {
    StoreProductDefinition definition;
    StoreProductMetadata metadata;
    bool availableToPurchase = false;  // listed in the store
};

struct StorePurchase {
    std::string productId;
    std::string transactionId;
};

// Receives the store's callbacks, always on the main thread in a later frame.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitializationFailureReason reason, const std::string& message) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, StorePurchaseFailureReason reason,
                                  const std::string& message) = 0;
    // The payment waits for approval; ProcessPurchase follows when it is approved.
    virtual void OnPurchaseDeferred(const std::string& productId) = 0;
    virtual StoreProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
};

// The in-app store's stand-in: initialise with the product list, then buy by id. Nothing leaves
// the machine: the listing (prices) comes from the settings "storePrices" ("id=4.99;id2=0.99"),
// "storePriceFormat" ("$#", "# €": # is the amount) and "storeCurrencyCode". A product missing
// from the listing cannot be bought. One per engine: engine.Local<StoreSdk>().
class StoreSdk {
public:
    explicit StoreSdk(Engine& engine);
    StoreSdk(const StoreSdk&) = delete;
    StoreSdk& operator=(const StoreSdk&) = delete;

    // The result of later initialisations and purchases: the setting unless a test set one.
    void SetResult(std::optional<StoreSdkResult> result) { _result = result; }
    StoreSdkResult Result() const;
    // Some stores deliver a purchase twice; the stand-in can too.
    void SetDuplicateDeliveries(bool duplicate) { _duplicateDeliveries = duplicate; }

    // The listener's callbacks run only while listenerOwner lives. A second call while one is
    // running is ignored; after a success it redelivers unfinished purchases.
    void Initialize(IStoreListener& listener, Owner listenerOwner,
                    std::vector<StoreProductDefinition> products);
    bool IsInitialized() const { return _initialized; }
    // Null before initialisation or for an id that was not registered.
    const StoreProduct* FindProduct(const std::string& id) const;

    // One purchase at a time: another start meanwhile fails with ExistingPurchasePending.
    void InitiatePurchase(const std::string& productId);
    bool IsPurchasing() const { return _purchasing.has_value(); }

    // Seconds a store dialogue takes, and an approval of a pending payment.
    double PurchaseSeconds() const;
    double PendingSeconds() const;

    // Purchases delivered and not yet finished by the listener.
    size_t UnfinishedCount() const { return _unfinished.size(); }

private:
    void Later(double seconds, std::function<void()> action);
    bool ListenerAlive() const { return _listener && _listenerOwner.Alive(); }
    void Deliver(const StorePurchase& purchase);
    StoreProductMetadata Listing(const std::string& id, bool& listed) const;

    Engine& _engine;
    Lifetime _lifetime;
    std::optional<StoreSdkResult> _result;
    bool _duplicateDeliveries = false;
    bool _initialized = false;
    bool _initializing = false;
    IStoreListener* _listener = nullptr;
    Owner _listenerOwner = Owner::Unowned();
    std::map<std::string, StoreProduct> _products;
    std::optional<std::string> _purchasing;
    std::map<std::string, StorePurchase> _unfinished;  // by transaction id
    uint64_t _nextTransaction = 1;
};

}  // namespace nk
