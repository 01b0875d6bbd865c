// The shop service on the real installer: prices from its data and the balance table, buying
// characters, and store purchases granted only by the store's completion, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/IStaticDataService.h"
#include "game/economy/MemonOfferShop.h"
#include "game/economy/MemonOfferShopWindow.h"
#include "game/economy/OfferShop.h"
#include "game/economy/ShopWindow.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/online/ProductIds.h"
#include "support/ScopedEnv.h"
#include "tests/game/economy/shop_support.h"

namespace nk {
namespace {

using shop_test::ShopGame;

class ShopServiceTest : public ::testing::Test, public ShopGame {
protected:
    ShopServiceTest() {
        failures = shop->SubscribePurchaseFailed([this](const std::string& id, ShopPurchaseFailure f) {
            // Each entry is the product id and the failure's number, so "ruby.3 0" is a cancelled
            // purchase, 1 a failed one and 2 one refused because another was running.
            failed.push_back(id + " " + std::to_string(static_cast<int>(f)));
        });
        // The store needs time to initialise; after this wait the tests can buy and read prices at
        // once.
        WaitStore();
    }
    // A shop of the test's own data, on the game's services.
    std::shared_ptr<ShopService> MakeShop(ShopData data) {
        // Only the data is new. The stats are the game's own, so both shops see the same player.
        return std::make_shared<ShopService>(std::move(data), stats, app->Resolve<IStaticDataService>(),
                                             app->Resolve<IMemonsFactoryService>(),
                                             app->Resolve<IAdapterAnalyticsService>());
    }
    ShopPositionData Position(int number) { return shop->GetPositionMainShopData(number); }
    ShopWindow& OpenShop(bool onlyOffers = false) {
        LoadUIRoot();
        app->Resolve<IUIFactoryService>()->ShowShopWindow(onlyOffers);
        auto* window = GameObject::FindObjectOfType<ShopWindow>();
        EXPECT_NE(window, nullptr);
        app->Harness().Frames(1);
        return *window;
    }

    std::vector<std::string> failed;
    // Declared after the list its handler writes to, so it is destroyed before that list. Swapping
    // the two would let the subscription outlive the vector.
    Subscription failures;
};

TEST_F(ShopServiceTest, CharacterPricesComeFromTheDataAndTheBossRowsOfTheBalanceTable) {
    const std::pair<SurvivalistType, int> survivalists[] = {
        {SurvivalistType::Draco, 0},    {SurvivalistType::Rennie, 100}, {SurvivalistType::Jay, 150},
        {SurvivalistType::Muzzle, 200}, {SurvivalistType::Boogie, 250}, {SurvivalistType::Penny, 300},
        {SurvivalistType::Lucius, 450}};
    for (auto [type, price] : survivalists) EXPECT_EQ(shop->GetPriceSurvivalist(type), price) << int(type);
    // the table's card prices: Noki on row 2, Pin on row 10
    const std::pair<TypeBoss, int> bosses[] = {
        {TypeBoss::Noki, 3}, {TypeBoss::Mara, 4}, {TypeBoss::Dan, 10}, {TypeBoss::Pin, 15}};
    for (auto [type, price] : bosses) EXPECT_EQ(shop->GetPriceBoss(type), price) << int(type);
    // A type without a price throws instead of costing 0, which would give the character away.
    EXPECT_THROW(shop->GetPriceSurvivalist(SurvivalistType::None), std::out_of_range);
}

TEST_F(ShopServiceTest, SortingByPriceKeepsTheFixedOrderOfEqualPrices) {
    ShopData data = ShopData::Default();
    // Three characters cost 100 and two cost 300, so the order inside each group shows that ties
    // keep the fixed order. Lucius has no entry here and is missing from the sorted list as well.
    data.SurvivalistPrices = {{SurvivalistType::Draco, 300},  {SurvivalistType::Rennie, 100},
                              {SurvivalistType::Jay, 100},    {SurvivalistType::Muzzle, 0},
                              {SurvivalistType::Boogie, 100}, {SurvivalistType::Penny, 300}};
    auto custom = MakeShop(data);
    EXPECT_EQ(custom->GetSortByPriceSurvivalistType(),
              (std::vector<SurvivalistType>{SurvivalistType::Muzzle, SurvivalistType::Rennie,
                                            SurvivalistType::Jay, SurvivalistType::Boogie,
                                            SurvivalistType::Draco, SurvivalistType::Penny}));
    EXPECT_EQ(shop->GetSortByPriceBossType(),
              (std::vector<TypeBoss>{TypeBoss::Noki, TypeBoss::Mara, TypeBoss::Mason, TypeBoss::Ven,
                                     TypeBoss::Freddie, TypeBoss::DorisKersh}));
}

TEST_F(ShopServiceTest, BuyingASurvivalistOwnsSelectsAndChargesItWithoutABalanceCheck) {
    stats->IncCountRubies(120);
    shop->BuySurvivalist(SurvivalistType::Jay);
    EXPECT_TRUE(stats->IsHasSurvivalist(SurvivalistType::Jay));
    EXPECT_EQ(stats->CurrentSurvivalist(), SurvivalistType::Jay);
    // Jay costs 150 and the player has 120, so the balance ends at -30. Any new caller has to
    // compare the balance with the price before it calls.
    EXPECT_EQ(Rubies(), -30) << "the caller checks the rubies; the service only charges";
    const int cards = stats->GetCountBossCards(TypeBoss::Mara);
    shop->GiveBossCards(TypeBoss::Mara);
    // Despite its name the call takes cards away: Mara's price of 4 is subtracted from the
    // player's count.
    EXPECT_EQ(stats->GetCountBossCards(TypeBoss::Mara), cards - 4);
}

TEST_F(ShopServiceTest, CountsAreReadFromTheBalanceRowUpToTheFirstItemWithoutAColumn) {
    ShopData data = ShopData::Default();
    // row 15 of the other-balance table: "tier 1,30,10,2,15"
    data.MainShopPositionsData = {
        {"p",
         false,
         ProductIds::Ruby1,
         {{"icon_ruby", ShopItemType::Ruby, 7, 1},
          {"icon_skip_ads", ShopItemType::SkipAds, 7, 2},
          {"icon_attempt", ShopItemType::Attempt, 7, -1},
          {"icon_ruby", ShopItemType::Ruby, 7, 3}},
         15},
        {"bad", false, ProductIds::Ruby2, {{"icon_ruby", ShopItemType::Ruby, 7, 1}}, 14}};
    auto custom = MakeShop(data);
    const ShopPositionData position = custom->GetPositionMainShopData(0);
    std::vector<int> counts;
    for (const ShopItemData& item : position.ShopItemDatas) counts.push_back(item.Count);
    // Columns 1 and 2 of the row give 30 and 10. The third item has column -1, which ends the
    // reading, so it keeps its own 7. The fourth keeps its 7 too, although its column 3 holds a 2.
    EXPECT_EQ(counts, (std::vector<int>{30, 10, 7, 7}));
    // a heading cell is no count: the read fails, naming the cell
    try {
        // A try block is used because the message matters as well as the type: it must name row
        // 14, column 1, so that a wrong table cell can be found.
        custom->GetPositionMainShopData(1);
        ADD_FAILURE() << "a text cell was read as a count";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("(14, 1)"), std::string::npos) << e.what();
    }
    // Two positions exist, so index 2 is the first one past the end.
    EXPECT_THROW(custom->GetPositionMainShopData(2), std::out_of_range);
    EXPECT_THROW(custom->GetPositionMainShopData(-1), std::out_of_range);
    // the shipped ad position pays the simple ad's rubies of the table
    EXPECT_EQ(Position(0).ShopItemDatas.at(0).Count, 5);
    EXPECT_TRUE(Position(0).IsAdsClaim);
}

TEST_F(ShopServiceTest, ARubyPackIsGrantedByTheStoresCompletionEachTimeItIsBoughtAndSaved) {
    const ShopPositionData pack = Position(1);  // 80 rubies and 1 skip-ads token
    shop->TryBuy(pack, nullptr);
    app->Harness().Frames(2);
    EXPECT_EQ(Rubies(), 0) << "nothing before the store completes";
    WaitStore();
    EXPECT_EQ(Rubies(), 80);
    shop->TryBuy(pack, nullptr);
    WaitStore();
    EXPECT_EQ(Rubies(), 160);
    EXPECT_EQ(stats->CountSkipAds(), 2);
    // Load replaces the data in memory with what was written, so the checks below prove that both
    // grants reached the save.
    save->Load();
    EXPECT_EQ(save->UserData().StatsUserData.CountRubies, 160);
    EXPECT_EQ(save->UserData().StatsUserData.CountSkipAds, 2);
    EXPECT_TRUE(failed.empty());
}

// The same pack is tried three times. If a cancelled or failed attempt left its own grant behind,
// the final success would pay 450 more than once.
TEST_F(ShopServiceTest, ACancelledOrFailedPurchaseGrantsNothingAndBuyingAgainGrantsOnce) {
    const ShopPositionData pack = Position(3);  // 450 rubies
    sdk.SetResult(StoreSdkResult::Cancelled);
    shop->TryBuy(pack, nullptr);
    WaitStore();
    sdk.SetResult(StoreSdkResult::Failed);
    shop->TryBuy(pack, nullptr);
    WaitStore();
    EXPECT_EQ(Rubies(), 0);
    EXPECT_EQ(failed, (std::vector<std::string>{"ruby.3 0", "ruby.3 1"}));  // Cancelled, Failed
    sdk.SetResult(StoreSdkResult::Success);
    shop->TryBuy(pack, nullptr);
    WaitStore();
    WaitStore();
    EXPECT_EQ(Rubies(), 450);
}

TEST_F(ShopServiceTest, ASecondBuyWhileAPurchaseRunsIsRefusedAndTheFirstKeepsItsGrant) {
    shop->TryBuy(Position(1), nullptr);  // 80 rubies
    EXPECT_TRUE(shop->IsPurchaseInProgress());
    shop->TryBuy(Position(1), nullptr);  // a double tap
    // All three calls come before the store answers. The product doesn't matter: a different pack
    // is refused just like the repeated one, and neither is queued for later.
    shop->TryBuy(Position(5), nullptr);  // another pack meanwhile
    WaitStore();
    WaitStore();
    EXPECT_EQ(Rubies(), 80);
    EXPECT_EQ(failed, (std::vector<std::string>{"ruby.1 2", "ruby.5 2"}));  // InProgress
    EXPECT_FALSE(shop->IsPurchaseInProgress());
}

TEST_F(ShopServiceTest, APurchaseDeliveredTwiceOrHeldForApprovalIsGrantedOnce) {
    // This stays on for the whole test, so the purchase held for approval below is also delivered
    // twice. 80 + 200 = 280 shows that each was granted once.
    sdk.SetDuplicateDeliveries(true);
    shop->TryBuy(Position(1), nullptr);
    WaitStore();
    EXPECT_EQ(Rubies(), 80);
    std::vector<std::string> deferred;
    auto sub = shop->SubscribePurchaseDeferred([&](const std::string& id) { deferred.push_back(id); });
    sdk.SetResult(StoreSdkResult::Pending);
    shop->TryBuy(Position(2), nullptr);  // 200 rubies
    // The usual wait brings only the deferred notice. The rubies follow after the further pending
    // time.
    WaitStore();
    EXPECT_EQ(deferred, (std::vector<std::string>{"ruby.2"}));
    EXPECT_EQ(Rubies(), 80);
    Advance(sdk.PendingSeconds());
    EXPECT_EQ(Rubies(), 280);
}

// The cancelled attempt leaves a handler waiting for ruby.4. Completing ruby.2 must neither use it
// up nor pay its 1000 rubies; the later completion of ruby.4 must still find it.
TEST_F(ShopServiceTest, ACompletionOfAnotherProductLeavesTheHandlerAndGrantsNothing) {
    sdk.SetResult(StoreSdkResult::Cancelled);
    shop->TryBuy(Position(4), nullptr);  // ruby.4, 1000 rubies
    WaitStore();
    sdk.SetResult(StoreSdkResult::Success);
    // Goes to the purchase manager directly, so the shop service registers nothing for this
    // product.
    purchases.TryPurchase(ProductIds::Ruby2);  // bought elsewhere
    WaitStore();
    EXPECT_EQ(Rubies(), 0);
    purchases.TryPurchase(ProductIds::Ruby4);
    WaitStore();
    EXPECT_EQ(Rubies(), 1000);
}

TEST_F(ShopServiceTest, AnOfferCardIsBoughtOnceRegisteredSavedAndRemoved) {
    int boughtOffers = 0;
    auto sub = shop->SubscribeBoughtOffer([&] { ++boughtOffers; });
    ShopWindow& window = OpenShop();
    OfferShop* card = window.NoAdsOffer();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(save->UserData().AdsInterstitialIsActive);
    shop->TryBuy(shop->GetOfferData(OfferType::WithoutAds), card);
    WaitStore();
    EXPECT_FALSE(window.NoAdsOffer()) << "the card closes itself";
    EXPECT_TRUE(shop->IsBoughtOffer(OfferType::WithoutAds));
    EXPECT_FALSE(shop->IsBoughtOffer(OfferType::DayOffer));
    EXPECT_EQ(boughtOffers, 1);
    EXPECT_EQ(Rubies(), 300);
    EXPECT_FALSE(save->UserData().AdsInterstitialIsActive) << "interstitials off for good";
    // a one-time offer is not sold twice, even by a card that is still up
    GameObject* root = app->Harness().TryFind("RootUI");
    ASSERT_NE(root, nullptr);
    // The real card closed itself, so a second one is built by hand to reach TryBuy again. The
    // refusal then has to come from the registered purchase and not from a missing card.
    OfferShop& stale = OfferShop::Build(*root, "StaleCard", OfferType::WithoutAds, {0, 0});
    shop->TryBuy(shop->GetOfferData(OfferType::WithoutAds), &stale);
    WaitStore();
    EXPECT_EQ(Rubies(), 300);
    save->Load();
    const auto& registered = save->UserData().RegisteredPurchaseOffer;
    EXPECT_EQ(registered, (std::vector<OfferType>{OfferType::WithoutAds}));
    // The day offer hasn't been bought, so something is still on sale.
    EXPECT_TRUE(shop->IsExistsAvailableOffers());
}

TEST_F(ShopServiceTest, AnOfferPaidAfterItsWindowClosedIsGrantedAndRegisteredOnce) {
    ShopWindow& window = OpenShop();
    shop->TryBuy(shop->GetOfferData(OfferType::DayOffer), window.DayOffer());
    // The card passed to TryBuy dies with its window before the store answers, so the completion
    // has to grant and register the offer without it.
    Destroy(&window.gameObject());
    app->Harness().Frames(1);
    ASSERT_EQ(GameObject::FindObjectOfType<ShopWindow>(), nullptr);
    WaitStore();
    EXPECT_EQ(Rubies(), 500);
    // The new save starts with 3 attempts and the offer adds 10.
    EXPECT_EQ(stats->CountAttempt(), 3 + 10);
    EXPECT_EQ(stats->CountSkipAds(), 10);
    EXPECT_TRUE(shop->IsBoughtOffer(OfferType::DayOffer)) << "paid for, so not offered again";
}

TEST_F(ShopServiceTest, AMemonPackIsGrantedRegisteredAndTheLastOneEndsTheMemonOffers) {
    auto memons = app->Resolve<IMemonsFactoryService>();
    LoadUIRoot();
    int boughtOffers = 0;
    auto sub = shop->SubscribeBoughtOffer([&] { ++boughtOffers; });
    app->Resolve<IUIFactoryService>()->ShowOfferMemonShopWindow();
    auto* window = GameObject::FindObjectOfType<MemonOfferShopWindow>();
    ASSERT_NE(window, nullptr);
    app->Harness().Frames(1);
    ASSERT_EQ(window->Cards().size(), 3u);
    const size_t before = memons->GetHasMemoms().size();
    EXPECT_TRUE(shop->ExistsNotBaughtMemonOffer());
    for (MemonOfferShop* card : window->Cards()) {
        // The type is copied before buying, because the card is removed once its purchase
        // completes and can't be read after the wait.
        const TypeExtraMemon pack = card->Type;
        shop->TryBuy(*card);
        WaitStore();
        // A pack and its offer share the same number in both enums, and the registration depends
        // on that. Renumbering one of them alone would break it.
        EXPECT_TRUE(shop->IsBoughtOffer(static_cast<OfferType>(static_cast<int>(pack))));
    }
    // The three packs together bring 27 memons.
    EXPECT_EQ(memons->GetHasMemoms().size(), before + 27);
    EXPECT_EQ(boughtOffers, 3);
    EXPECT_FALSE(shop->ExistsNotBaughtMemonOffer());
    app->Harness().Frames(1);
    EXPECT_TRUE(window->Cards().empty());
    save->Load();
    EXPECT_EQ(save->UserData().RegisteredPurchaseOffer.size(), 3u);
}

TEST_F(ShopServiceTest, StorePricesAndTheCurrencySignComeFromTheStoreListing) {
    EXPECT_EQ(shop->GetRealPricePurchaseString(Position(1)), "$0.99");
    EXPECT_DOUBLE_EQ(shop->GetRealPricePurchase(Position(5)), 14.99);
    EXPECT_EQ(shop->GetRealPricePurchaseStringMemon(), "$1.99");
    // An unknown product gives an empty price instead of an error, so a card can ask for it at any
    // time.
    EXPECT_EQ(shop->GetRealPriceString("no.such.product"), "");
    EXPECT_EQ(shop->GetCurrencySignWithAsterisk(), "$*");
    int completed = 0;
    // This overload takes a product id and a callback and has no position or card to grant from.
    shop->TryBuy(ProductIds::ConversionOffer3, [&] { ++completed; });
    WaitStore();
    EXPECT_EQ(completed, 1);
}

TEST(ShopCurrencySign, TheAsteriskGoesWhereTheAmountStandsBesideTheFirstSign) {
    // The first currency sign counts and the rest are ignored. The asterisk comes after the sign
    // when the sign opens the text or follows a space, including a non-breaking one, and before it
    // when another character touches it on the left. So "US$4.99" gives "*$". A text without a
    // sign, or with a sign cut off in the middle of its bytes, gives the asterisk alone.
    const std::pair<const char*, const char*> cases[] = {
        {"$4.99", "$*"},    {"4,99 €", "€*"},   {"4,99€", "*€"},    {"4,99\xC2\xA0€", "€*"},
        {"US$4.99", "*$"},  {"₽ 99", "₽*"}, {"99 ₽", "₽*"}, {"4.99", "*"},
        {"", "*"},          {"¥500", "¥*"},     {"£1 €2", "£*"},    {"\xE2\x82", "*"},
        {"abc\xFF$", "*$"},
    };
    for (auto [price, expected] : cases)
        EXPECT_EQ(ShopService::CurrencySignWithAsterisk(price), expected) << price;
}

}  // namespace
}  // namespace nk
