// The store stand-in and the game's purchase manager on the real installer: initialisation, the
// completion listeners of TryBuy, what each store setting does, and one grant per transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/StoreSdk.h"
#include "game/online/MyPurchaseManager.h"
#include "game/online/ProductIds.h"
#include "support/GameApp.h"
#include "support/ScopedEnv.h"

namespace nk {
namespace {

// Failures, deferrals and the completions made by Note all land in one list, so a test can compare
// their order as well as their number.
class StorePurchases : public ::testing::Test {
protected:
    // The references are taken from the running game, so app has to be declared, and thereby
    // built, before sdk and purchases.
    StorePurchases()
        : sdk(app.GetEngine().Local<StoreSdk>()), purchases(MyPurchaseManager::Of(app.GetEngine())) {
        purchases.FailedPurchase.Add(
            Owner::Unowned(), [this](const std::string& id, StorePurchaseFailureReason r) {
                calls.push_back("failed " + id + " " + StorePurchaseFailureReasonName(r));
            });
        purchases.DeferredPurchase.Add(Owner::Unowned(),
                                       [this](const std::string& id) { calls.push_back("deferred " + id); });
    }
    // Waits a little longer than one store answer. It serves for the start of the store as well as
    // for a purchase, so tests that buy call it once first.
    void WaitStore() { app.Harness().Advance(sdk.PurchaseSeconds() + 0.1); }
    // The text is captured by value because the callback runs later, when the argument of this
    // call is gone.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { calls.push_back(what); };
    }

    GameApp app;  // the shop service starts the store with the game
    StoreSdk& sdk;
    MyPurchaseManager& purchases;
    std::vector<std::string> calls;
};

TEST_F(StorePurchases, NothingIsInitialisedUntilTheStoreAnswersThenEveryProductIsPriced) {
    int initialised = 0;
    // The listener is added after the game has started but before the store answers, early enough
    // to see the one event.
    purchases.InitializedPurchase.Add(Owner::Unowned(), [&] { ++initialised; });
    EXPECT_FALSE(MyPurchaseManager::IsInit());
    // Before the store answers there are no products at all, so a lookup gives null even for a
    // known id.
    EXPECT_EQ(purchases.GetProduct(ProductIds::Ruby3), nullptr);
    app.Harness().Frames(1);
    EXPECT_FALSE(MyPurchaseManager::IsInit()) << "the store answers from its own loop, later";
    WaitStore();
    ASSERT_TRUE(MyPurchaseManager::IsInit());
    EXPECT_EQ(MyPurchaseManager::Instance(), &purchases);
    EXPECT_EQ(initialised, 1);
    for (const std::string& id : ProductIds::All()) {
        const StoreProduct* product = purchases.GetProduct(id);
        ASSERT_NE(product, nullptr) << id;
        EXPECT_TRUE(product->availableToPurchase) << id;
        EXPECT_EQ(product->definition.type, StoreProductType::Consumable) << id;
    }
    EXPECT_EQ(purchases.GetProduct(ProductIds::Ruby3)->metadata.localizedPriceString, "$3.99");
    EXPECT_DOUBLE_EQ(purchases.GetProduct(ProductIds::Ruby3)->metadata.localizedPrice, 3.99);
    // a second start changes nothing and raises nothing again
    purchases.Initialize(ProductIds::All());
    // The wait gives a repeated event the time to arrive; without it the count of 1 would prove
    // nothing.
    WaitStore();
    EXPECT_EQ(initialised, 1);
}

// The listener given to TryBuy is tied to a product id, not to the attempt: it survives a
// cancelled purchase and is used up by the next completed one of that id.
TEST_F(StorePurchases, TryBuyRunsItsCompletionOnceAndOnlyForItsOwnProduct) {
    WaitStore();
    purchases.TryBuy(ProductIds::Ruby3, Note("a"));
    app.Harness().Frames(1);
    EXPECT_TRUE(calls.empty()) << "paid only when the store completes";
    WaitStore();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    // A cancelled attempt leaves its listener; a completed purchase of another id does not run it,
    // a later one of its own id does.
    calls.clear();
    sdk.SetResult(StoreSdkResult::Cancelled);
    purchases.TryBuy(ProductIds::Ruby3, Note("b"));
    WaitStore();
    sdk.SetResult(StoreSdkResult::Success);
    // TryPurchase starts a purchase without adding a listener, so the completed ruby.1 leaves no
    // line in calls.
    purchases.TryPurchase(ProductIds::Ruby1);
    WaitStore();
    EXPECT_EQ(calls, (std::vector<std::string>{"failed ruby.3 UserCancelled"}));
    // This purchase brought no listener of its own, so the "b" that follows comes from the
    // cancelled attempt.
    purchases.TryPurchase(ProductIds::Ruby3);
    WaitStore();
    EXPECT_EQ(calls, (std::vector<std::string>{"failed ruby.3 UserCancelled", "b"}));
}

TEST_F(StorePurchases, ASecondTryBuyBeforeTheFirstCompletesDropsTheFirstListener) {
    WaitStore();
    purchases.TryBuy(ProductIds::Ruby3, Note("first"));
    // The listener is replaced even though this purchase is then refused. The purchase started by
    // the first call goes on and, when it completes, runs "second"; "first" is never noted.
    purchases.TryBuy(ProductIds::Ruby3, Note("second"));
    WaitStore();
    // The first wait covers the running purchase; this one shows that the refused start brings no
    // late second payment.
    WaitStore();
    // the store runs one purchase at a time: the second start is refused, the first one pays once
    EXPECT_EQ(calls, (std::vector<std::string>{"failed ruby.3 ExistingPurchasePending", "second"}));
}

TEST_F(StorePurchases, EachStoreSettingEndsAPurchaseAsItsStoreWould) {
    // What calls must hold at two moments: the second list is appended to the first, not compared
    // alone. For Pending that means "deferred ruby.1" first, then "deferred ruby.1", "paid".
    struct Case {
        StoreSdkResult result;
        std::vector<std::string> afterPurchase;  // one store answer later
        std::vector<std::string> afterApproval;  // the pending wait later, added to the above
    };
    const Case cases[] = {
        {StoreSdkResult::Success, {"paid"}, {}},
        {StoreSdkResult::Cancelled, {"failed ruby.1 UserCancelled"}, {}},
        {StoreSdkResult::Failed, {"failed ruby.1 PaymentDeclined"}, {}},
        {StoreSdkResult::Pending, {"deferred ruby.1"}, {"paid"}},
    };
    WaitStore();
    // The cancelled and the failed case leave their listener behind, but the next TryBuy of the
    // same id replaces it. That is why the pending case, coming last, ends with a single "paid"
    // and not three.
    for (const Case& c : cases) {
        SCOPED_TRACE(StoreSdkResultName(c.result));
        calls.clear();
        sdk.SetResult(c.result);
        purchases.TryBuy(ProductIds::Ruby1, Note("paid"));
        WaitStore();
        EXPECT_EQ(calls, c.afterPurchase);
        // The wait for an approval is made in every case, so the cases without one also prove that
        // nothing arrives late.
        app.Harness().Advance(sdk.PendingSeconds() + 0.1);
        std::vector<std::string> all = c.afterPurchase;
        all.insert(all.end(), c.afterApproval.begin(), c.afterApproval.end());
        EXPECT_EQ(calls, all);
        EXPECT_FALSE(sdk.IsPurchasing());
        // No transaction may stay open, whether it was paid, refused or approved late; an open one
        // would carry over into the next case.
        EXPECT_EQ(sdk.UnfinishedCount(), 0u);
    }
}

TEST_F(StorePurchases, ATransactionDeliveredTwiceIsPaidOnce) {
    WaitStore();
    // The setting stays on for both purchases, so the store delivers four times in all. The count
    // goes to 1 and then 2: repeats are dropped per transaction, not per product.
    sdk.SetDuplicateDeliveries(true);
    int completed = 0;
    purchases.AddListenerCompletedPurchase(Owner::Unowned(), [&](const std::string&) { ++completed; });
    purchases.TryPurchase(ProductIds::Ruby2);
    WaitStore();
    EXPECT_EQ(completed, 1);
    // the next purchase is a new transaction and is paid again
    purchases.TryPurchase(ProductIds::Ruby2);
    WaitStore();
    EXPECT_EQ(completed, 2);
}

// Hard listeners live apart from the ordinary ones: dropping all ordinary listeners leaves them in
// place, and they go by their key.
TEST_F(StorePurchases, HardListenersAreKeyedAndStayWhenThePurchaseListenersAreDropped) {
    WaitStore();
    int hard = 0;
    purchases.AddListenerCompletedPurchaseHard("log", Owner::Unowned(), [&](const std::string&) { ++hard; });
    // The same key again does not add a second listener: one purchase raises the count by one, not
    // by two.
    purchases.AddListenerCompletedPurchaseHard("log", Owner::Unowned(), [&](const std::string&) { ++hard; });
    purchases.RemoveAllListenersCompletedPurchase();
    purchases.TryPurchase(ProductIds::Ruby1);
    WaitStore();
    EXPECT_EQ(hard, 1);
    purchases.RemoveListenerCompletedHard("log");
    // This purchase completes as well, but with the key removed the count stays at 1.
    purchases.TryPurchase(ProductIds::Ruby1);
    WaitStore();
    EXPECT_EQ(hard, 1);
}

TEST(StoreListing, AProductMissingFromTheListingOrWithABadPriceIsNotForSale) {
    // The settings are made before the game is built and outlive it. Of the entries, ruby.1 and
    // extra.memons are usable, "abc" is no number and -1 is below zero; ruby.4 is not listed at
    // all. Spaces around an entry do no harm.
    ScopedEnv prices("NK_STORE_PRICES", "ruby.1=0.99; ruby.2=abc ;ruby.3=-1;extra.memons=1.5");
    ScopedEnv format("NK_STORE_PRICE_FORMAT", "# €");
    ScopedEnv separator("NK_STORE_DECIMAL_SEPARATOR", ",");
    GameApp app;
    auto& sdk = app.GetEngine().Local<StoreSdk>();
    auto& purchases = MyPurchaseManager::Of(app.GetEngine());
    std::vector<std::string> failures;
    purchases.FailedPurchase.Add(Owner::Unowned(), [&](const std::string& id, StorePurchaseFailureReason r) {
        failures.push_back(id + " " + StorePurchaseFailureReasonName(r));
    });
    app.Harness().Advance(sdk.PurchaseSeconds() + 0.1);
    ASSERT_TRUE(MyPurchaseManager::IsInit());
    // The # of the format takes the number, written with two decimals and the chosen separator:
    // 0.99 becomes "0,99 €" and 1.5 becomes "1,50 €".
    EXPECT_EQ(purchases.GetProduct(ProductIds::Ruby1)->metadata.localizedPriceString, "0,99 €");
    EXPECT_EQ(purchases.GetProduct(ProductIds::ExtraMemon)->metadata.localizedPriceString, "1,50 €");
    // A registered product without a usable price still exists, with an empty price text and not
    // for sale; an id that was never registered gives null. Buying either fails with the same
    // reason.
    for (const char* id : {ProductIds::Ruby2, ProductIds::Ruby3, ProductIds::Ruby4}) {
        ASSERT_NE(purchases.GetProduct(id), nullptr) << id;
        EXPECT_FALSE(purchases.GetProduct(id)->availableToPurchase) << id;
        EXPECT_EQ(purchases.GetProduct(id)->metadata.localizedPriceString, "") << id;
    }
    EXPECT_EQ(purchases.GetProduct("not.registered"), nullptr);
    purchases.TryPurchase(ProductIds::Ruby2);
    // Frames are run after each attempt so that its failure is reported before the next one
    // starts, which keeps the list in order.
    app.Harness().Frames(2);
    purchases.TryPurchase("not.registered");
    app.Harness().Frames(2);
    EXPECT_EQ(failures,
              (std::vector<std::string>{"ruby.2 ProductUnavailable", "not.registered ProductUnavailable"}));
}

// When the store never starts, the reason is PurchasingUnavailable, even for ruby.1 with a good
// price in the first case. ProductUnavailable is kept for a store that runs but cannot sell the
// one product.
TEST(StoreListing, AStoreThatCannotStartSellsNothingAndSaysWhy) {
    struct Case {
        const char* store;
        const char* prices;
    };
    // the device has no store; the store lists none of the game's products
    for (const Case& c : {Case{"unavailable", "ruby.1=1"}, Case{"success", "nothing.listed=1"}}) {
        SCOPED_TRACE(c.store);
        // Settings and game are built anew in each pass, so the second case starts without
        // anything from the first.
        ScopedEnv store("NK_STORE", c.store);
        ScopedEnv prices("NK_STORE_PRICES", c.prices);
        GameApp app;
        auto& sdk = app.GetEngine().Local<StoreSdk>();
        auto& purchases = MyPurchaseManager::Of(app.GetEngine());
        std::vector<std::string> failures;
        purchases.FailedPurchase.Add(Owner::Unowned(),
                                     [&](const std::string& id, StorePurchaseFailureReason r) {
                                         failures.push_back(id + " " + StorePurchaseFailureReasonName(r));
                                     });
        // The same wait that is enough for a working store to start, so the check after it shows a
        // refused start and not a slow one.
        app.Harness().Advance(sdk.PurchaseSeconds() + 0.1);
        EXPECT_FALSE(MyPurchaseManager::IsInit());
        purchases.TryPurchase(ProductIds::Ruby1);
        app.Harness().Frames(2);
        EXPECT_EQ(failures, (std::vector<std::string>{"ruby.1 PurchasingUnavailable"}));
    }
}

// Reading accepts surrounding spaces and the spelling with one l. Other text, the empty one
// included, gives no result instead of falling back to a default.
TEST(StoreSettings, EveryResultNameReadsBackAndNoiseIsRefused) {
    for (StoreSdkResult r : {StoreSdkResult::Success, StoreSdkResult::Failed, StoreSdkResult::Cancelled,
                             StoreSdkResult::Pending, StoreSdkResult::Unavailable}) {
        EXPECT_EQ(ParseStoreSdkResult(StoreSdkResultName(r)), r);
    }
    EXPECT_EQ(ParseStoreSdkResult(" Canceled "), StoreSdkResult::Cancelled);
    EXPECT_EQ(ParseStoreSdkResult("paid; rm -rf /"), std::nullopt);
    EXPECT_EQ(ParseStoreSdkResult(""), std::nullopt);
}

}  // namespace
}  // namespace nk
