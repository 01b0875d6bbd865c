// The offer windows and menu lines on the real installer: prices, countdown, buying by tap, and
// the frame leaving when the offer is bought or runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ITalentService.h"
#include "game/economy/OfferCheckers.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/arena/CombaterAnimation.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/WindowBase.h"
#include "tests/game/economy/offers_support.h"

namespace nk {
namespace {

using offers_test::OffersGame;

// Drives offer frames in a booted game, from an offer record to the window or menu line drawn for
// it. A test either activates an offer by product id or writes records into the offer group itself
// and lets a checker open the frame. Simulated time then moves fades, countdowns and store answers
// along, and the results are read from the shown texts, the record and the player's memons.
// Fixture and cases share one game, so the order of taps, waits and clock changes decides what
// each check sees.
class OffersWindowTest : public ::testing::Test, public OffersGame {
protected:
    OfferViewWrapper& Activate(const std::string& id) {
        offers->TestActivateShowOffer(id);
        OfferViewWrapper* window = OpenWindow();
        EXPECT_NE(window, nullptr);
        Advance(0.3);  // past the fade-in
        return *window;
    }
    size_t MemonCount() { return app->Resolve<IMemonsFactoryService>()->GetHasMemoms().size(); }
    // Gives a checker an object of its own under the UI root, so the child count seen by a test is
    // made up of offer lines alone.
    GameObject& LineParent() {
        auto& parent =
            app->Resolve<IUIFactoryService>()->GetRootTransform().GetGameObject().AddChild("Lines");
        return parent;
    }
};

TEST(OfferTexts, PricesAndCountdownsAreWrittenAsTheStoreAndTheClockMeanThem) {
    // The old price is the price raised by the bonus percentage, in whole cents, with ties going
    // to the even cent. 1.25 plus 10% is 137.5 cents and goes up to 138, while 1.15 plus 10% is
    // 126.5 cents and goes down to 126, so ties are covered in both directions.
    struct Price {
        double price;
        int bonus;
        int64_t cents;
    };
    // decimal arithmetic: 4.99 × 1.5 = 7.485 goes to the even 7.48 (a double would give 7.4849...)
    for (const Price& p :
         {Price{4.99, 50, 748}, Price{4.99, 0, 499}, Price{0.99, 100, 198}, Price{1.25, 10, 138},
          Price{1.15, 10, 126}, Price{9.99, 200, 2997}, Price{0, 50, 0}}) {
        SCOPED_TRACE(std::to_string(p.price) + " +" + std::to_string(p.bonus) + "%");
        EXPECT_EQ(OfferContent::OldPriceCents(p.price, p.bonus), p.cents);
    }
    // The asterisk in the pattern marks where the amount goes, so the sign may stand on either
    // side. Amounts under a dollar keep a leading zero and two decimals: 7 cents is 0.07.
    EXPECT_EQ(OfferContent::FormatPrice("$*", 748), "$7.48");
    EXPECT_EQ(OfferContent::FormatPrice("*\u20ac", 1205), "12.05\u20ac");
    EXPECT_EQ(OfferContent::FormatPrice("*", 7), "0.07");
    struct Span {
        int64_t seconds;
        const char* text;
    };
    // A negative span loses its sign, so -5 reads as five seconds. Hours wrap at a full day: 25
    // hours and 61 seconds is one day plus 01:01:01, and the day is not shown.
    for (const Span& s : {Span{3599, "00:59:59"}, Span{0, "00:00:00"}, Span{-5, "00:00:05"},
                          Span{25 * 3600 + 61, "01:01:01"}}) {
        EXPECT_EQ(OfferContent::FormatRemaining(s.seconds), s.text) << s.seconds;
    }
}

TEST_F(OffersWindowTest, TheWindowShowsTitleDescriptionBothPricesAndTheCountdown) {
    OfferViewWrapper& window = Activate("conversion.offer.5");  // $4.99, 50 %, 60 minutes
    OfferContent* content = window.Content();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(window.TitleText()->GetText(), "Memon squad");
    EXPECT_EQ(content->DescriptionText()->GetText(), "Six new memons, one of each kind.");
    EXPECT_EQ(content->ActualPriceText()->GetText(), "$4.99");
    EXPECT_EQ(content->OldPriceText()->GetText(), "$7.48");
    EXPECT_EQ(content->TimerText()->GetText(), "01:00:00");
    // The clock is set from the record's own activation time, so the result does not depend on how
    // long opening the window took. 3600 - 61 leaves 3539 seconds, which is 00:58:59 once the
    // countdown has refreshed.
    SetTotal(Record("conversion.offer.5")->TimeActivated + 61);
    Advance(1.05);
    EXPECT_EQ(content->TimerText()->GetText(), "00:58:59");
}

TEST_F(OffersWindowTest, ADoubleTapBuysOnceAndTheWindowFadesOutWhenTheStoreCompletes) {
    OfferViewWrapper& window = Activate("conversion.offer.5");
    // The window is gone by the end of the test, so its plain reference can't be used to ask about
    // it. The Ref turns false when its object is destroyed.
    Ref<OfferViewWrapper> alive(window);
    Button* buy = window.Content()->BuyButton();
    Tap(buy->gameObject());
    // The second tap comes before the store has answered the first. The two waits below leave time
    // for a second purchase to complete as well, so six memons prove that just one was granted.
    Tap(buy->gameObject());
    WaitStore();
    WaitStore();
    EXPECT_EQ(MemonCount(), 6u);
    EXPECT_TRUE(Record("conversion.offer.5")->Purchased);
    EXPECT_TRUE(Group().UserIsCovered);
    Advance(0.4);
    EXPECT_FALSE(alive) << "the window stays after the purchase";
    // never offered again
    offers->CheckIsNotShownOffer();
    EXPECT_EQ(OpenWindow(), nullptr);
}

TEST_F(OffersWindowTest, APurchaseCompletingAfterTheWindowClosedGrantsOnceAndTouchesNoWindow) {
    OfferViewWrapper& window = Activate("conversion.offer.5");
    Ref<OfferViewWrapper> alive(window);
    Tap(window.Content()->BuyButton()->gameObject());
    // The close button is picked out by its object name among the buttons under the window.
    for (auto* button : window.gameObject().GetComponentsInChildren<Button>())
        if (button->gameObject().Name() == "ButtonClose") Tap(button->gameObject());
    // The close has to finish while the purchase is still open; otherwise the completion would
    // find the window alive and the case would test nothing new.
    Advance(0.3);
    ASSERT_FALSE(alive);
    // Capture starts once the window is gone, so the error count covers the store's completion and
    // not the closing.
    LogCapture log;
    WaitStore();
    EXPECT_EQ(MemonCount(), 6u);
    EXPECT_TRUE(Record("conversion.offer.5")->Purchased);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(OffersWindowTest, AWindowOpenedAfterItsTimeRanOutClosesItselfAfterAboutASecond) {
    const int64_t now = offers->Now();
    // The record is unseen and unbought, but was activated 3700 seconds ago for an offer that
    // lasts 3600. It is therefore 100 seconds late, and since the countdown drops the sign the
    // window first shows 00:01:40.
    Group().OffersUserData.push_back({"conversion.offer.5", false, now - 3700, false});
    offers->CheckIsNotShownOffer();
    OfferViewWrapper* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Ref<OfferViewWrapper> alive(window);
    EXPECT_EQ(window->Content()->TimerText()->GetText(), "00:01:40");
    Advance(0.5);
    EXPECT_TRUE(alive);
    Advance(0.9);
    // About 1.4 seconds in, the window may be fading or already gone, so both are accepted. The
    // 0.3 seconds after this cover the rest of the fade.
    EXPECT_TRUE(!alive || alive->gameObject().GetComponent<WindowBase>()->IsClosing());
    Advance(0.3);
    EXPECT_FALSE(alive);
}

TEST_F(OffersWindowTest, LinesListOffersOnSaleNewestFirstAndATapAnywhereBuysAndRemovesTheLine) {
    const int64_t now = offers->Now();
    // The fields of a record are the product id, whether it was shown, the activation time and
    // whether it was bought. Offers 3 and 5 have the same activation time, so their place in the
    // list decides the order: the later record counts as newer and comes first.
    Group().OffersUserData = {{"conversion.offer.3", true, now, false},
                              {"conversion.offer.4", true, now - 7200, false},  // ran out
                              {"conversion.offer.5", true, now, false},
                              {"conversion.offer.1", true, now, true}};  // bought
    GameObject& parent = LineParent();
    auto& checker = parent.AddComponent<CheckerAvailableOfferLines>();
    // The checker is added by hand, so the test hands it the container and the line parent itself,
    // before any frame runs.
    checker.InjectFrom(app->GetContainer());
    checker.SetOfferLineParent(parent.transform());
    Advance(0.1);
    std::vector<std::string> order;
    for (int i = 0; i < parent.transform().ChildCount(); ++i) {
        auto* line = parent.transform().GetChild(i)->GetGameObject().GetComponent<OfferViewWrapper>();
        ASSERT_NE(line, nullptr);
        order.push_back(line->Content()->Config()->GetProductId());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"conversion.offer.5", "conversion.offer.3"}));

    OfferViewWrapper* memons =
        parent.transform().GetChild(0)->GetGameObject().GetComponent<OfferViewWrapper>();
    Ref<OfferViewWrapper> alive(memons);
    // the menu's list lays the lines out; here they overlap, so the other one steps aside
    parent.transform().GetChild(1)->GetGameObject().SetActive(false);
    // the title, away from the buy button
    Tap(memons->TitleText()->gameObject());
    WaitStore();
    Advance(0.05);
    EXPECT_EQ(MemonCount(), 6u);
    EXPECT_FALSE(alive) << "the bought line stays";
    // The one child left is the line for offer 3: it was switched off for the tap, but an inactive
    // child still counts.
    EXPECT_EQ(parent.transform().ChildCount(), 1);
}

TEST_F(OffersWindowTest, TheTalentOfferShowsOneButtonPerTalentLeftAndATapShowsItsDescription) {
    auto talents = app->Resolve<ITalentService>();
    // 1000 is meant as more than there are, so the list holds the talents not yet bought.
    const std::vector<int> all = talents->GetNumbersFirstNotBoughtTalent(1000);
    ASSERT_GE(all.size(), 3u);
    // Collects all but the last three. Adding 3 to the index, instead of taking 3 from the size,
    // keeps the unsigned arithmetic from wrapping. With ten talents, indexes 0 to 6 are collected
    // and 7 to 9 stay for the offer.
    for (size_t i = 0; i + 3 < all.size(); ++i) talents->CollectTalent(all[i]);
    OfferViewWrapper& window = Activate("conversion.offer.1");
    auto* content = dynamic_cast<TalentOfferContent*>(window.Content());
    ASSERT_NE(content, nullptr);
    Advance(0.05);
    auto buttons = content->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    const TalentData* data = talents->GetTalentData(all[all.size() - 3]);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(buttons[0]->RibbonText()->GetText()[0], '+');
    EXPECT_FALSE(buttons[0]->DescriptionWindow()->ActiveSelf());
    Tap(buttons[0]->GetButton()->gameObject());
    EXPECT_TRUE(buttons[0]->DescriptionWindow()->ActiveSelf());
    // The description stays up for about three seconds after the tap: it is still there at 2.8 and
    // gone by 3.1.
    Advance(2.8);
    EXPECT_TRUE(buttons[0]->DescriptionWindow()->ActiveSelf());
    Advance(0.3);
    EXPECT_FALSE(buttons[0]->DescriptionWindow()->ActiveSelf());
}

TEST_F(OffersWindowTest, AContentWithoutALabelShowsTheOtherCountsAndAnotherKindsConfigOnlyTheBase) {
    auto factory = app->Resolve<IUIFactoryService>();
    auto* currency = factory->CreateElementUI<CurrencyOfferContent>(CurrencyOfferContent::TemplatePath,
                                                                    factory->GetRootTransform());
    // The label has to be gone before Run fills the content, hence the frames that follow. Run
    // must then skip the missing text and still write the ruby and penta counts.
    Destroy(&currency->CountTicketAdsText()->gameObject());
    Advance(0.05);
    offers->TestActivateShowOffer("conversion.offer.3");
    currency->Run(offers->GetOfferConfigByProductId("conversion.offer.3"), offers->Now());
    EXPECT_EQ(currency->CountRubiesText()->GetText(), "x500");
    EXPECT_EQ(currency->CountPentaText()->GetText(), "x10");
    EXPECT_EQ(currency->CountTicketAdsText(), nullptr);

    auto* pvp = factory->CreateElementUI<ItemPvpOfferContent>(ItemPvpOfferContent::TemplatePath,
                                                              factory->GetRootTransform());
    // Offer 3 carries a currency config, which this content can't read its flask count from. That
    // text stays blank, while the price, which comes from the shared base, is filled in.
    pvp->Run(offers->GetOfferConfigByProductId("conversion.offer.3"), offers->Now());
    EXPECT_EQ(pvp->CountFlaskText()->GetText(), "");
    EXPECT_EQ(pvp->ActualPriceText()->GetText(), "$2.99");
}

TEST_F(OffersWindowTest, TheMenuCheckOpensTheUnseenOfferAndLooksAgainAfterTheFirstPurchase) {
    const int64_t now = offers->Now();
    // Both records are unseen, yet one check opens a single window. The second offer has to wait
    // until the first is dealt with.
    Group().OffersUserData = {{"conversion.offer.5", false, now, false},
                              {"progressive.offer.1", false, now, false}};
    GameObject& menu = LineParent();
    auto& checker = menu.AddComponent<CheckerIsNotShownOffers>();
    checker.InjectFrom(app->GetContainer());
    Advance(0.3);
    ASSERT_EQ(Frames(OfferViewWrapperType::Window).size(), 1u);
    OfferViewWrapper* first = OpenWindow();
    EXPECT_EQ(first->Content()->Config()->GetProductId(), "conversion.offer.5");
    Tap(first->Content()->BuyButton()->gameObject());
    WaitStore();
    Advance(0.3);
    // the purchase covered the player: the check ran again and found the next unseen offer
    auto windows = Frames(OfferViewWrapperType::Window);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->Content()->Config()->GetProductId(), "progressive.offer.1");
    EXPECT_TRUE(Record("progressive.offer.1")->IsShown);
}

TEST_F(OffersWindowTest, TheMemonMastersOfferShowsItsListedMemonsSwayingAndDropsTheSpareImages) {
    auto memons = app->Resolve<IMemonsFactoryService>();
    OfferViewWrapper& window = Activate("conversion.offer.6");  // three listed memons
    auto* content = dynamic_cast<MemonsOfferContent*>(window.Content());
    ASSERT_NE(content, nullptr);
    auto images = content->MemonsImages();
    ASSERT_EQ(images.size(), 3u);
    for (size_t i = 0; i < images.size(); ++i) {
        // The cast is to a reference, so a config of another kind throws here instead of giving a
        // null to read through. The pictures must follow the order of the config's list.
        const MemonData& memon = dynamic_cast<const MemonsOfferConfig&>(*content->Config()).MemonDatas[i];
        EXPECT_EQ(images[i]->Sprite(), memons->GetMemonImageByNumber(memon.Number, memon.NumberTier));
        auto* idle = images[i]->gameObject().GetComponent<CombaterAnimation>();
        ASSERT_NE(idle, nullptr);
        EXPECT_TRUE(idle->Playing());
    }
    // the not-enough-memons offer keeps the template's six pictures, standing still
    auto& other = Activate("conversion.offer.5");
    auto* plain = dynamic_cast<MemonsOfferContent*>(other.Content());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->MemonsImages().size(), 6u);
    // The animation component is present on these pictures too; what differs is that it isn't
    // playing.
    EXPECT_FALSE(plain->MemonsImages()[0]->gameObject().GetComponent<CombaterAnimation>()->Playing());
}

}  // namespace
}  // namespace nk
