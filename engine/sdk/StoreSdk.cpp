/*
 * Plays a store's part from settings: Initialize builds the product table from the price listing,
 * and InitiatePurchase takes one purchase at a time through a delay to a failure, a deferral or a
 * delivery. The listener is called from actions scheduled through Later, not from inside the call
 * that caused them. A paid purchase enters _unfinished before it is delivered and leaves when the
 * listener answers Complete. Initialize must have succeeded before a purchase can start.
 */
#include "engine/sdk/StoreSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace nk {

namespace {
constexpr const char* kResultKey = "store";

// With a fallback of 0.5 and a most of 60, a setting of 90 gives 60, while -1, infinity or NaN
// gives 0.5.
double Seconds(const char* key, double fallback, double most) {
    const double value = Settings::GetNumber(key, fallback);
    // a wrong setting must not stall a purchase forever or run it backwards
    if (!std::isfinite(value) || value < 0) return fallback;
    return std::min(value, most);
}

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// "id=4.99;id2=0.99" -> the price of id, or nullopt when it is not listed or not a price.
std::optional<double> ListedPrice(const std::string& listing, const std::string& id) {
    size_t start = 0;
    // With "id=4.99;id2=0.99" the entries start at 0 and 8, and start then becomes 17, past the
    // size of 16. An empty entry, as after a trailing semicolon, has no '=' and is skipped.
    while (start <= listing.size()) {
        size_t end = listing.find(';', start);
        if (end == std::string::npos) end = listing.size();
        const std::string entry = listing.substr(start, end - start);
        const size_t eq = entry.find('=');
        // The first entry with this id decides: if its price is bad, a later entry for the same id
        // is not tried.
        if (eq != std::string::npos && Trim(entry.substr(0, eq)) == id) {
            const std::string number = Trim(entry.substr(eq + 1));
            // stod stops at the first character it cannot use, so "4.99x" gives used 4 against a
            // size of 5 and is refused. Empty or out-of-range text makes it throw, and the empty
            // catch lets that case reach the same warning.
            size_t used = 0;
            try {
                const double price = std::stod(number, &used);
                if (used == number.size() && std::isfinite(price) && price >= 0 && price < 1e7) return price;
            } catch (const std::exception&) {
            }
            Log::Warning(
                Str("Store: the listed price \"", number, "\" of ", id, " is not a price; not for sale"));
            return std::nullopt;
        }
        start = end + 1;
    }
    return std::nullopt;
}
}  // namespace

// Whitespace is dropped everywhere, not just at the ends, and case is ignored, so " Failed " and
// "FAILED" both match. Empty or unknown text gives nullopt.
std::optional<StoreSdkResult> ParseStoreSdkResult(const std::string& text) {
    std::string word;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    if (word == "success") return StoreSdkResult::Success;
    if (word == "failed") return StoreSdkResult::Failed;
    if (word == "cancelled" || word == "canceled") return StoreSdkResult::Cancelled;
    if (word == "pending") return StoreSdkResult::Pending;
    if (word == "unavailable") return StoreSdkResult::Unavailable;
    return std::nullopt;
}

const char* StoreSdkResultName(StoreSdkResult result) {
    switch (result) {
        case StoreSdkResult::Success:
            return "success";
        case StoreSdkResult::Failed:
            return "failed";
        case StoreSdkResult::Cancelled:
            return "cancelled";
        case StoreSdkResult::Pending:
            return "pending";
        case StoreSdkResult::Unavailable:
            return "unavailable";
    }
    return "success";
}

const char* StorePurchaseFailureReasonName(StorePurchaseFailureReason reason) {
    switch (reason) {
        case StorePurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StorePurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case StorePurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case StorePurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case StorePurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case StorePurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

StoreSdk::StoreSdk(Engine& engine) : _engine(engine) {}

StoreSdkResult StoreSdk::Result() const {
    // A result set through SetResult wins over the setting, which is otherwise asked for anew on
    // each call.
    if (_result) return *_result;
    const std::string text = Settings::GetString(kResultKey);
    if (text.empty()) return StoreSdkResult::Success;
    if (auto parsed = ParseStoreSdkResult(text)) return *parsed;
    static bool warned = false;  // one warning a process is enough for one bad variable
    if (!warned) {
        warned = true;
        Log::Warning(
            Str("Settings: ", Settings::EnvironmentName(kResultKey), " \"", text,
                "\" is not one of success, failed, cancelled, pending, unavailable; success is used"));
    }
    return StoreSdkResult::Success;
}

double StoreSdk::PurchaseSeconds() const {
    return Seconds("storePurchaseSeconds", 0.5, 60);
}
double StoreSdk::PendingSeconds() const {
    return Seconds("storePendingSeconds", 5, 600);
}

void StoreSdk::Later(double seconds, std::function<void()> action) {
    // never in the frame of the call: the store answers from its own loop
    const int64_t delay = std::max<int64_t>(1, SecondsToMicros(seconds));
    _engine.RealTimers().Schedule(_lifetime, _engine.UnscaledTimeMicros() + delay, std::move(action));
}

StoreProductMetadata StoreSdk::Listing(const std::string& id, bool& listed) const {
    StoreProductMetadata metadata;
    const std::optional<double> price = ListedPrice(Settings::GetString("storePrices"), id);
    listed = price.has_value();
    if (!listed) return metadata;
    metadata.localizedPrice = *price;
    metadata.isoCurrencyCode = Settings::GetString("storeCurrencyCode", "USD");
    metadata.localizedTitle = id;
    // ListedPrice keeps the price below 1e7, so the longest text is "10000000.00" after rounding,
    // which fits easily.
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", *price);
    std::string format = Settings::GetString("storePriceFormat", "$#");
    const std::string separator = Settings::GetString("storeDecimalSeparator", ".");
    std::string text = amount;
    // Only the first character of the separator is used, and an empty one keeps the point. With
    // "," and the format "# €", 0.99 becomes "0,99 €".
    if (separator != ".") std::replace(text.begin(), text.end(), '.', separator.empty() ? '.' : separator[0]);
    const size_t hash = format.find('#');
    // A format without '#' gets the amount at its end. This also guarantees that the find below
    // succeeds; replace would throw on npos.
    if (hash == std::string::npos) format += "#";
    format.replace(format.find('#'), 1, text);
    metadata.localizedPriceString = format;
    return metadata;
}

void StoreSdk::Initialize(IStoreListener& listener, Owner listenerOwner,
                          std::vector<StoreProductDefinition> products) {
    if (_initializing || _initialized) return;
    _initializing = true;
    // The listener is not owned. Callbacks check ListenerAlive first, so the owner must not
    // outlive the listener.
    _listener = &listener;
    _listenerOwner = std::move(listenerOwner);
    Later(PurchaseSeconds(), [this, products = std::move(products)] {
        // Cleared before any callback, so the listener may call Initialize again from
        // OnInitializeFailed.
        _initializing = false;
        if (!ListenerAlive()) return;
        if (Result() == StoreSdkResult::Unavailable) {
            _listener->OnInitializeFailed(StoreInitializationFailureReason::PurchasingUnavailable,
                                          "the store is not available on this device");
            return;
        }
        _products.clear();
        bool any = false;
        for (const StoreProductDefinition& definition : products) {
            StoreProduct product;
            product.definition = definition;
            product.metadata = Listing(definition.id, product.availableToPurchase);
            // One listed product is enough to succeed. Unlisted ones stay in the table, where
            // FindProduct returns them but InitiatePurchase refuses them.
            any = any || product.availableToPurchase;
            _products[definition.id] = product;
        }
        if (!any) {
            _products.clear();
            _listener->OnInitializeFailed(StoreInitializationFailureReason::NoProductsAvailable,
                                          "none of the products is listed in the store");
            return;
        }
        // Set before the callback, so that FindProduct and InitiatePurchase already work inside
        // OnInitialized.
        _initialized = true;
        _listener->OnInitialized();
        // purchases paid earlier and never finished come again
        std::vector<StorePurchase> again;
        // Deliver can erase from _unfinished, so the deliveries run over a copy and not over the
        // map itself.
        for (const auto& [transaction, purchase] : _unfinished) again.push_back(purchase);
        for (const StorePurchase& purchase : again) Deliver(purchase);
    });
}

// The pointer leads into _products, which is filled before _initialized is set and not altered
// afterwards, so it stays valid as long as the store lives.
const StoreProduct* StoreSdk::FindProduct(const std::string& id) const {
    if (!_initialized) return nullptr;
    auto it = _products.find(id);
    return it == _products.end() ? nullptr : &it->second;
}

// With a dead listener or a Pending answer the purchase stays in _unfinished. Callers pass a copy,
// not the map's own entry, since the erase destroys that entry.
void StoreSdk::Deliver(const StorePurchase& purchase) {
    if (!ListenerAlive()) return;
    if (_listener->ProcessPurchase(purchase) == StoreProcessingResult::Complete)
        _unfinished.erase(purchase.transactionId);
}

void StoreSdk::InitiatePurchase(const std::string& productId) {
    // Leaves _purchasing alone, so refusing a second purchase does not disturb the one in
    // progress.
    auto fail = [this, productId](StorePurchaseFailureReason reason, const char* message) {
        Later(0, [this, productId, reason, message] {
            if (ListenerAlive()) _listener->OnPurchaseFailed(productId, reason, message);
        });
    };
    if (!_initialized)
        return fail(StorePurchaseFailureReason::PurchasingUnavailable, "the store is not initialised");
    const StoreProduct* product = FindProduct(productId);
    if (!product || !product->availableToPurchase)
        return fail(StorePurchaseFailureReason::ProductUnavailable, "the product is not for sale");
    if (_purchasing)
        return fail(StorePurchaseFailureReason::ExistingPurchasePending, "a purchase is in progress");
    _purchasing = productId;
    // The result is fixed when the purchase starts; a SetResult during the delay affects only
    // later ones.
    const StoreSdkResult result = Result();
    Later(PurchaseSeconds(), [this, productId, result] {
        // Already inside a scheduled action, so it calls the listener directly. _purchasing is
        // reset first, which lets the listener start another purchase from OnPurchaseFailed.
        auto failNow = [this, productId](StorePurchaseFailureReason reason, const char* message) {
            _purchasing.reset();
            if (ListenerAlive()) _listener->OnPurchaseFailed(productId, reason, message);
        };
        switch (result) {
            case StoreSdkResult::Failed:
                return failNow(StorePurchaseFailureReason::PaymentDeclined, "the payment was declined");
            case StoreSdkResult::Cancelled:
                return failNow(StorePurchaseFailureReason::UserCancelled,
                               "the player cancelled the purchase");
            case StoreSdkResult::Unavailable:
                return failNow(StorePurchaseFailureReason::PurchasingUnavailable,
                               "the store is not available");
            default:
                break;
        }
        StorePurchase purchase{productId, "T" + std::to_string(_nextTransaction++)};
        // Recorded before delivery, so the purchase is kept even if the listener has gone by then.
        _unfinished[purchase.transactionId] = purchase;
        auto deliver = [this, purchase] {
            _purchasing.reset();
            Deliver(purchase);
            // The answer to the duplicate is not used; only the first delivery can finish the
            // transaction.
            if (_duplicateDeliveries && ListenerAlive()) _listener->ProcessPurchase(purchase);
        };
        if (result == StoreSdkResult::Pending) {
            if (ListenerAlive()) _listener->OnPurchaseDeferred(productId);
            // _purchasing stays set through the wait, so other purchases are refused until the
            // approval: with the defaults, about 0.5 + 5 seconds from the start.
            Later(PendingSeconds(), deliver);
        } else {
            deliver();
        }
    });
}

}  // namespace nk
