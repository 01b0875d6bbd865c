// The shop windows on the real game: what the cards and positions show, the guard until the
// store is ready, taps that buy once, what a failed purchase says, and the memon pack shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ButtonOpenMemonShop.h"
#include "game/economy/ButtonShop.h"
#include "game/economy/MainShop.h"
#include "game/economy/MemonOfferShop.h"
#include "game/economy/MemonOfferShopWindow.h"
#include "game/economy/OfferShop.h"
#include "game/economy/ShopPurchaseStatus.h"
#include "game/economy/ShopWindow.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/ShowSimpleRewardAdsWindow.h"
#include "game/ui/UIBuilder.h"
#include "tests/game/economy/shop_support.h"

namespace nk {
namespace {

// Plays the shop through its windows: opens them from the UI factory, taps their buttons and reads
// back texts, sprites and panels next to the player's stats. The fixture loads an empty UI scene
// but doesn't wait for the store, so each test chooses whether the window opens before or after
// the store is ready. A tap starts a purchase, WaitStore lets it complete, and only then do the
// grant, the status line and the removal of sold cards show. Windows are found by type, so an old
// one must be gone before another is opened.
class ShopWindowTest : public ::testing::Test, public shop_test::ShopGame {
protected:
    ShopWindowTest() {
        LoadUIRoot();
        factory = app->Resolve<IUIFactoryService>();
    }
    ShopWindow& Open(bool onlyOffers = false) {
        factory->ShowShopWindow(onlyOffers);
        auto* window = GameObject::FindObjectOfType<ShopWindow>();
        EXPECT_NE(window, nullptr);
        Advance(0.3);  // faded in
        return *window;
    }
    ButtonShop& Tile(ShopWindow& window, int i) {
        // Buttons holds weak handles, and at() throws for a position that doesn't exist, so a
        // wrong index fails here and not later in a check.
        ButtonShop* tile = window.GetMainShop()->Buttons().at(static_cast<size_t>(i)).Get();
        EXPECT_NE(tile, nullptr);
        return *tile;
    }
    // A missing text becomes a visible marker, so a comparison fails with a readable message
    // instead of crashing.
    static std::string TextOf(const Text* text) { return text ? text->GetText() : "<none>"; }
    // Asks for the whole hierarchy, so an object that is active itself but sits under a hidden
    // panel counts as not shown.
    static bool Shown(const GameObject* object) { return object && object->ActiveInHierarchy(); }

    std::shared_ptr<IUIFactoryService> factory;
};

TEST_F(ShopWindowTest, ThePositionsAndOfferCardsShowTheirItemsAndStorePrices) {
    WaitStore();
    ShopWindow& window = Open();
    EXPECT_EQ(TextOf(window.Title()), "Shop");
    ASSERT_EQ(window.GetMainShop()->Buttons().size(), 6u);
    ButtonShop& pack = Tile(window, 1);
    EXPECT_EQ(TextOf(pack.CountRubiesText()), "80");
    EXPECT_EQ(TextOf(pack.CountSkipAds()), "1");
    EXPECT_EQ(TextOf(pack.PriceText()), "$0.99");
    EXPECT_EQ(pack.IconItem()->Sprite(), "icon_ruby");
    EXPECT_TRUE(Shown(pack.BuyRealPanel()));
    EXPECT_FALSE(Shown(pack.BuyAdsPanel()));
    // A pack with rubies and tokens uses the panel for two counts, so the single count is hidden.
    // The ad position below pays rubies alone and does the opposite.
    EXPECT_FALSE(Shown(&pack.CountOneCurrency()->gameObject()));
    EXPECT_EQ(TextOf(Tile(window, 5).PriceText()), "$14.99");

    ButtonShop& ad = Tile(window, 0);
    EXPECT_EQ(TextOf(ad.CountOneCurrency()), "5");
    EXPECT_TRUE(Shown(&ad.CountOneCurrency()->gameObject()));
    EXPECT_FALSE(Shown(ad.PanelTwoCurrency()));
    EXPECT_TRUE(Shown(ad.BuyAdsPanel()));
    EXPECT_FALSE(Shown(ad.BuyRealPanel()));

    OfferShop* day = window.DayOffer();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(TextOf(day->NameOfferText()), "Offer of the day");
    std::vector<std::string> tiles;
    for (int i = 0; i < 3; ++i) tiles.push_back(TextOf(day->Tile(i)->CountOneCurrency()));
    EXPECT_EQ(tiles, (std::vector<std::string>{"500", "10", "10"}));
    EXPECT_EQ(TextOf(day->PriceText()), "$2.99");
    // The old price is twice the real one, 2 × 2.99 = 5.98, and is written without the currency
    // sign.
    EXPECT_EQ(TextOf(day->OldPriceText()), "5.98");
    OfferShop* noAds = window.NoAdsOffer();
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(TextOf(noAds->Tile(0)->CountOneCurrency()), "No ads");
    EXPECT_EQ(TextOf(noAds->Tile(1)->CountOneCurrency()), "300");
    EXPECT_FALSE(noAds->Tile(0)->GetButton()->Interactable()) << "tiles are display only";
    EXPECT_EQ(TextOf(noAds->OldPriceText()), "9.98");
}

TEST_F(ShopWindowTest, APositionWithOneItemShowsNoSkipAdsTokens) {
    WaitStore();
    ShopWindow& window = Open();
    ButtonShop& tile = Tile(window, 2);
    // The tile has already been filled from the shop's own position, and this runs it again with a
    // single item. The token count has to be written as 0, or the text of the earlier filling
    // would remain.
    tile.RunSimplePurchase({"one", false, "ruby.2", {{"icon_attempt", ShopItemType::Attempt, 4, -1}}, -1});
    EXPECT_EQ(TextOf(tile.CountRubiesText()), "4");
    EXPECT_EQ(TextOf(tile.CountSkipAds()), "0");
    EXPECT_EQ(tile.IconItem()->Sprite(), "icon_attempt");
}

TEST_F(ShopWindowTest, WithOffersOnlyJustTheOfferCardsRemain) {
    WaitStore();
    ShopWindow& window = Open(true);
    EXPECT_EQ(window.GetMainShop(), nullptr);
    // The main shop is looked for by pointer, by path and by type, which together show that it was
    // removed and not just left out of the window's fields.
    EXPECT_EQ(app->Harness().TryFind("RootUI/ShopWindow/Panel/MainShop"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<MainShop>(true), nullptr);
    EXPECT_NE(window.DayOffer(), nullptr);
    EXPECT_NE(window.NoAdsOffer(), nullptr);
    EXPECT_EQ(TextOf(window.Title()), "Offers");
}

TEST_F(ShopWindowTest, BuyButtonsWaitForTheStoreAndAnAdPositionDoesNot) {
    // No WaitStore comes before this, so the window opens while the store is still initialising.
    // The fade wait inside Open has to stay shorter than that start-up.
    ShopWindow& window = Open();
    ButtonShop& pack = Tile(window, 1);
    EXPECT_FALSE(pack.GetButton()->Interactable());
    EXPECT_FALSE(window.DayOffer()->BuyButton()->Interactable());
    // An ad position has no store price to wait for, so its button works from the start.
    EXPECT_TRUE(Tile(window, 0).GetButton()->Interactable());
    EXPECT_EQ(TextOf(pack.PriceText()), "");
    EXPECT_EQ(window.Status()->Shown(), "Connecting to the store…");
    // The same open window is checked again: buttons, prices and status line must update by
    // themselves when the store becomes ready.
    WaitStore();
    EXPECT_TRUE(pack.GetButton()->Interactable());
    EXPECT_TRUE(window.DayOffer()->BuyButton()->Interactable());
    EXPECT_EQ(TextOf(pack.PriceText()), "$0.99");
    EXPECT_EQ(TextOf(window.DayOffer()->PriceText()), "$2.99");
    EXPECT_EQ(window.Status()->Shown(), "");
}

TEST_F(ShopWindowTest, ADoubleTapBuysOnceAndThanksThePlayer) {
    WaitStore();
    ShopWindow& window = Open();
    Tap(Tile(window, 1).gameObject());
    // The frame between the taps makes them two separate presses, so the second one really reaches
    // a tile whose purchase is still running.
    app->Harness().Frames(1);
    Tap(Tile(window, 1).gameObject());
    EXPECT_EQ(Rubies(), 0);
    WaitStore();
    WaitStore();
    EXPECT_EQ(Rubies(), 80);
    EXPECT_EQ(stats->CountSkipAds(), 1);
    EXPECT_EQ(window.Status()->Shown(), "Thank you for your purchase!");
}

TEST_F(ShopWindowTest, APurchaseThatDoesNotGoThroughGrantsNothingAndSaysWhy) {
    struct Case {
        StoreSdkResult result;
        const char* says;
    };
    WaitStore();
    ShopWindow& window = Open();
    for (const Case& c : {Case{StoreSdkResult::Cancelled, "Purchase cancelled."},
                          Case{StoreSdkResult::Failed, "The purchase failed. Try again later."}}) {
        SCOPED_TRACE(c.says);
        sdk.SetResult(c.result);
        // The same card is tapped in both rounds, so the second round also shows that a cancelled
        // purchase leaves the button usable.
        Tap(window.DayOffer()->BuyButton()->gameObject());
        WaitStore();
        EXPECT_EQ(window.Status()->Shown(), c.says);
        EXPECT_EQ(Rubies(), 0);
        EXPECT_NE(window.DayOffer(), nullptr) << "the card stays";
        EXPECT_FALSE(stats->IsBoughtOffer(OfferType::DayOffer));
    }
    sdk.SetResult(StoreSdkResult::Pending);
    Tap(Tile(window, 2).gameObject());  // 200 rubies
    WaitStore();
    EXPECT_EQ(window.Status()->Shown(), "Your payment is waiting for approval.");
    EXPECT_EQ(Rubies(), 0);
    // Approval comes only after the pending time, later than a normal answer. The window is still
    // open then, and its waiting message must give way to the thanks.
    Advance(sdk.PendingSeconds());
    EXPECT_EQ(Rubies(), 200);
    EXPECT_EQ(window.Status()->Shown(), "Thank you for your purchase!");
}

TEST_F(ShopWindowTest, AnAdPositionOpensTheRubiesForAnAdWindowInsteadOfAPurchase) {
    WaitStore();
    ShopWindow& window = Open();
    Tap(Tile(window, 0).gameObject());
    app->Harness().Frames(1);
    auto* ads = GameObject::FindObjectOfType<ShowSimpleRewardAdsWindow>();
    ASSERT_NE(ads, nullptr);
    // The tap must not reach the store at all, since this position is paid for by watching an ad.
    EXPECT_FALSE(sdk.IsPurchasing());
    // no ad network answers here and there is no wait to count down: it says so instead of zeros
    EXPECT_FALSE(ads->AdsButton()->Interactable());
    EXPECT_EQ(TextOf(ads->CooldownText()), "No ad is ready right now.");
}

TEST_F(ShopWindowTest, ABoughtOfferCardDisappearsAndIsNotShownAgain) {
    WaitStore();
    ShopWindow& window = Open();
    Tap(window.DayOffer()->BuyButton()->gameObject());
    WaitStore();
    EXPECT_EQ(window.DayOffer(), nullptr);
    EXPECT_NE(window.NoAdsOffer(), nullptr);
    EXPECT_EQ(Rubies(), 500);
    Destroy(&window.gameObject());
    // The destroyed window needs a frame to go. Without it, Open could find the old window by type
    // and the checks below would read that one.
    app->Harness().Frames(1);
    ShopWindow& again = Open();
    // The second window is built from scratch, so the card is missing because of the registered
    // purchase and not because the first window had removed it.
    EXPECT_EQ(again.DayOffer(), nullptr);
    EXPECT_NE(again.NoAdsOffer(), nullptr);
}

TEST_F(ShopWindowTest, APurchaseCompletingAfterItsWindowClosedGrantsOnceAndTouchesNoWindow) {
    WaitStore();
    ShopWindow& window = Open();
    Tap(window.NoAdsOffer()->BuyButton()->gameObject());
    app->Harness().Frames(1);
    // Closes the window the way a player does, with the purchase still unanswered. The frame
    // before it lets the buy tap be handled first.
    Tap(app->Harness().Find("RootUI/ShopWindow/Panel/ButtonClose"));
    Advance(0.3);
    ASSERT_EQ(GameObject::FindObjectOfType<ShopWindow>(), nullptr);
    WaitStore();
    EXPECT_EQ(Rubies(), 300);
    EXPECT_TRUE(stats->IsBoughtOffer(OfferType::WithoutAds));
    EXPECT_FALSE(save->UserData().AdsInterstitialIsActive);
}

TEST_F(ShopWindowTest, TheMemonShopSellsEachPackOnceAndItsMenuButtonGoesWithTheLast) {
    auto memons = app->Resolve<IMemonsFactoryService>();
    GameObject* root = app->Harness().TryFind("RootUI");
    ASSERT_NE(root, nullptr);
    // The scene holds only the UI root, so the menu's button is built here and given its services
    // through Construct.
    auto& opener = UIBuilder::TextButton(*root, "ButtonMemonShop", "", 0, {0, -800}, {200, 120});
    auto& open = opener.gameObject().AddComponent<ButtonOpenMemonShop>();
    open.Construct(shop, memons, factory);
    WaitStore();
    Tap(opener.gameObject());
    app->Harness().Frames(1);
    auto* window = GameObject::FindObjectOfType<MemonOfferShopWindow>();
    ASSERT_NE(window, nullptr);
    Advance(0.3);
    std::vector<MemonOfferShop*> cards = window->Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(TextOf(cards[0]->PriceText()), "$1.99");
    // The expected sprites come from the memon service by number and tier, here memon 2 of tier
    // 101, so the cards are compared with the game's own pictures and not with fixed names.
    EXPECT_EQ(cards[1]->MemonImage(2)->Sprite(), memons->GetMemonImageByNumber(2, 101));
    EXPECT_EQ(cards[2]->FlaskImage()->Sprite(), memons->GetBottleImage(102));
    EXPECT_EQ(cards[0]->BackgroundImage()->Sprite(),
              memons->GetBackgroundOfferImage(TypeExtraMemon::AnimePumpkin1));
    // Sells the first card of the current list on each pass, because a sold card leaves and the
    // next one moves up. The counts after the purchases are 2, 1 and 0, and at the top of each
    // pass the menu button must still be there.
    for (int left = 3; left > 0; --left) {
        EXPECT_NE(GameObject::FindObjectOfType<ButtonOpenMemonShop>(), nullptr);
        Tap(window->Cards().front()->OfferButton()->gameObject());
        WaitStore();
        EXPECT_EQ(window->Cards().size(), static_cast<size_t>(left - 1));
    }
    // The last sale also removes the menu button, and the frame gives that removal time to take
    // effect before the search by type.
    app->Harness().Frames(1);
    EXPECT_TRUE(Shown(&window->EmptyText()->gameObject()));
    EXPECT_EQ(GameObject::FindObjectOfType<ButtonOpenMemonShop>(), nullptr) << "nothing left to sell";
    EXPECT_EQ(save->UserData().RegisteredPurchaseOffer.size(), 3u);
}

}  // namespace
}  // namespace nk
