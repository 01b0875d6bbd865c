// Timed offers on the real installer: activation on their triggers, once per save and only for
// the right buyers; the sale time on the network clock; the goods; the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/IStatsService.h"
#include "game/economy/ITalentService.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "tests/game/economy/offers_support.h"

namespace nk {
namespace {

using offers_test::OffersGame;

// The installer's own offers service keeps running next to one made by Restart. Both work on the
// same save and listen to the same game services, so a trigger fired in a test can reach either of
// them.
class OffersServiceTest : public ::testing::Test, public OffersGame {
protected:
    // A second start of the offers on the game's services and this save, with its own offers.
    std::shared_ptr<OffersService> Restart(std::vector<std::shared_ptr<OfferConfig>> configs) {
        // Only the offers passed in are known to the new service, while the records come from the
        // shared save. That is how a test repeats a game start with a chosen offer and the history
        // left by earlier steps.
        auto data = std::make_shared<OffersServiceData>();
        data->OfferConfigs = std::move(configs);
        auto service = std::make_shared<OffersService>(data, shop, app->GetContainer(), save, clock,
                                                       app->Resolve<IUIFactoryService>(), nullptr);
        service->Initialize();
        return service;
    }
    // Keeps the order of activation and any repeated id, so comparing the whole list also catches
    // an offer activated twice.
    std::vector<std::string> RecordIds() {
        std::vector<std::string> ids;
        for (const auto& r : Group().OffersUserData) ids.push_back(r.ProductId);
        return ids;
    }
};

TEST_F(OffersServiceTest, NightsActivateTheTalentAndCharacterOffersOnceEach) {
    // Read before the trigger, because the record's activation time is compared with it exactly.
    const int64_t now = offers->Now();
    stats->IncCountNights();
    ASSERT_NE(Record("conversion.offer.1"), nullptr);
    // the game's night offers wait for the menu's check instead of covering the night
    EXPECT_EQ(*Record("conversion.offer.1"), (OfferUserData{"conversion.offer.1", false, now, false}));
    EXPECT_EQ(OpenWindow(), nullptr);
    EXPECT_EQ(Record("conversion.offer.2"), nullptr) << "the characters offer waits for the second night";
    stats->IncCountNights();
    // The third night has nothing left to activate: the list must still hold one record for each
    // of the two offers.
    stats->IncCountNights();
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{"conversion.offer.1", "conversion.offer.2"}));

    // the records survive the file, and a new start hooks only offers not yet activated
    const OffersGroupUserData before = Group();
    // Reads the save back from its file, so the comparison fails if an activation was left in
    // memory only.
    save->Load();
    EXPECT_EQ(Group(), before);
    auto again = Restart({OffersServiceData::Default()->OfferConfigs[0]});
    stats->IncCountNights();
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{"conversion.offer.1", "conversion.offer.2"}));
}

// Offline from the start: the device's clock never starts an offer.
class OffersOffline : public ::testing::Test, public economy_test::ClockedGame {
protected:
    // The second argument starts the game offline, where OffersGame passes true; the network time
    // arrives when a test calls Connect.
    OffersOffline() : ClockedGame(offers_test::kStartUnix, false, 0) {}
};

TEST_F(OffersOffline, AnOfferTriggeredBeforeTheNetworkTimeWaitsForItAndStartsAtIt) {
    auto offers = app->Resolve<OffersService>();
    auto& group = save->UserData().OffersGroupUserData;
    stats->IncCountNights();
    stats->IncCountNights();
    EXPECT_EQ(group.GetOfferData("conversion.offer.1"), nullptr) << "nothing on the device's clock";
    // The network time is a whole day ahead of the device's. An offer started on the wrong clock
    // would be 86400 seconds off, far outside the one second allowed below.
    Connect(offers_test::kStartUnix + 86400);
    ASSERT_NE(group.GetOfferData("conversion.offer.1"), nullptr);
    EXPECT_NEAR(static_cast<double>(group.GetOfferData("conversion.offer.1")->TimeActivated),
                static_cast<double>(clock->GetCurrentTotalSeconds()), 1.0)
        << "started at the network's time, a day after the device's";
    // GetOfferData returns a single record and cannot reveal a duplicate, so the records are
    // counted.
    auto talentOffers = [&] {
        return std::count_if(group.OffersUserData.begin(), group.OffersUserData.end(),
                             [](const OfferUserData& r) { return r.ProductId == "conversion.offer.1"; });
    };
    EXPECT_EQ(talentOffers(), 1) << "two triggers while waiting make one offer";
    ShiftNetworkTime(60);  // the clock's next download does not start it again
    EXPECT_EQ(talentOffers(), 1);
}

TEST_F(OffersServiceTest, AnOfferShownAtOnceOpensItsWindowWhenItActivates) {
    auto talents = OffersServiceData::Default()->GetOfferConfig("conversion.offer.1");
    talents->ShowImmediately = true;
    // The number becomes part of the product id, giving conversion.offer.9. Under the game's own
    // id the two services would share one record, and it would be unclear which of them had
    // activated the offer.
    talents->NumberOfferProduct = 9;  // apart from the game's own talent offer, hooked as well
    auto service = Restart({talents});
    stats->IncCountNights();
    ASSERT_NE(Record("conversion.offer.9"), nullptr);
    EXPECT_TRUE(Record("conversion.offer.9")->IsShown);
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_EQ(OpenWindow()->TitleText()->GetText(), "Talent pack");
    // Compares the pointers, so the window must show this very config and not an equal one from
    // the game's own list.
    EXPECT_EQ(OpenWindow()->Content()->Config(), talents.get());
}

TEST_F(OffersServiceTest, ConversionOffersWaitForNonBuyersAndProgressiveOnesForBuyers) {
    auto combat = app->Resolve<IMemonCombatGameCoreService>();
    // Five starts make both arena offers due, which leaves the purchase history as the one thing
    // that separates them.
    for (int i = 0; i < 5; ++i) combat->IncCountGameCombatStart();
    // both arena offers are due, but only the conversion one is for a player who bought nothing
    EXPECT_NE(Record("conversion.offer.4"), nullptr);
    EXPECT_EQ(Record("progressive.offer.1"), nullptr);

    // Completes a purchase without the store. From here on the save counts the player as a buyer.
    offers->ApplyOffer(*offers->GetOfferConfigByProductId("conversion.offer.4"));
    ASSERT_TRUE(Group().UserIsCovered);
    // a conversion offer triggered now creates nothing and keeps waiting
    stats->IncCountNights();
    EXPECT_EQ(Record("conversion.offer.1"), nullptr);
    // The sixth start fires the trigger again, this time for a player who has bought something.
    combat->IncCountGameCombatStart();
    ASSERT_NE(Record("progressive.offer.1"), nullptr);
    EXPECT_FALSE(Record("progressive.offer.1")->Purchased);
}

TEST_F(OffersServiceTest, AnOfferIsOnSaleForExactlyItsMinutesAndASetBackClockNeverLengthensIt) {
    offers->TestActivateShowOffer("conversion.offer.5");  // 60 minutes
    const int64_t start = Record("conversion.offer.5")->TimeActivated;
    // 60 minutes are 3600 seconds: the offer is still on sale at second 3599 and over at second
    // 3600, so the end itself is excluded.
    SetTotal(start + 3599);
    EXPECT_TRUE(offers->IsAvailableOffer("conversion.offer.5"));
    SetTotal(start + 3600);
    EXPECT_FALSE(offers->IsAvailableOffer("conversion.offer.5"));

    offers->TestActivateShowOffer("conversion.offer.6");  // 120 minutes
    const int64_t second = Record("conversion.offer.6")->TimeActivated;
    // After 1800 of its 7200 seconds the offer has 5400 left, which is 01:30:00.
    SetTotal(second + 1800);
    EXPECT_TRUE(offers->IsAvailableOffer("conversion.offer.6"));
    // the network clock jumps back an hour: the offer keeps the time it had left
    SetTotal(second - 1800);
    OfferContent* content = OpenWindow()->Content();
    ASSERT_NE(content, nullptr);
    // Gives the timer more than a second to refresh its text after the jump.
    Advance(1.1);
    // Counting from the activation time alone would give 7200 + 1800 = 9000 seconds, or 02:30:00.
    // The text has a fixed width with leading zeros, so comparing strings orders the times
    // correctly.
    EXPECT_LE(content->TimerText()->GetText(), std::string("01:30:00"));
    SetTotal(second + 7200);
    EXPECT_FALSE(offers->IsAvailableOffer("conversion.offer.6"));
    EXPECT_EQ(RecordIds().size(), 2u) << "a clock set back never restarts an offer";
}

TEST_F(OffersServiceTest, EveryKindGrantsItsGoodsOnceEvenWhenThePurchaseCompletesTwice) {
    auto memons = app->Resolve<IMemonsFactoryService>();
    auto combat = app->Resolve<IMemonCombatGameCoreService>();
    auto talents = app->Resolve<ITalentService>();
    struct Case {
        const char* id;
        std::function<void()> check;
    };
    // Taken once before any purchase, while the checks run after each one. The currency check
    // therefore also requires that the talent and character offers before it changed none of these
    // three counts.
    const int rubies = stats->CountRubies(), attempts = stats->CountAttempt(), skip = stats->CountSkipAds();
    const int noki = stats->GetCountBossCards(TypeBoss::Noki);
    const std::vector<Case> cases = {
        {"conversion.offer.1",
         [&] {
             EXPECT_EQ(stats->HasTalents().size(),
                       static_cast<size_t>(FirstTalentsOfferConfig::CountTalents));
         }},
        {"conversion.offer.2",
         [&] {
             for (auto type : {SurvivalistType::Jay, SurvivalistType::Boogie, SurvivalistType::Penny})
                 EXPECT_TRUE(stats->IsHasSurvivalist(type));
             EXPECT_EQ(stats->GetCountBossCards(TypeBoss::Noki), noki + shop->GetPriceBoss(TypeBoss::Noki));
         }},
        {"conversion.offer.3",
         [&] {
             EXPECT_EQ(stats->CountRubies(), rubies + 500);
             EXPECT_EQ(stats->CountAttempt(), attempts + 10);
             EXPECT_EQ(stats->CountSkipAds(), skip + 5);
         }},
        {"conversion.offer.4",
         [&] {
             // These are absolute counts and not differences, so they rely on a fresh save without
             // flasks or totems.
             EXPECT_EQ(combat->GetCountFlaskSpells(), 5);
             EXPECT_EQ(combat->GetCountTotem(TotemType::Defense), 3);
             EXPECT_EQ(combat->GetCountTotem(TotemType::Health), 3);
         }},
        {"conversion.offer.5",
         [&] {
             // an empty memon list: one new memon of each number 1 to 6
             std::multiset<int> numbers;
             for (const auto& m : memons->GetHasMemoms()) numbers.insert(m.Number);
             EXPECT_EQ(numbers, (std::multiset<int>{1, 2, 3, 4, 5, 6}));
         }},
    };
    int covered = 0;
    // The subscription is held in a local so that it lasts through all the purchases below.
    auto sub = offers->UserCovered.Subscribe([&] { ++covered; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto config = offers->GetOfferConfigByProductId(c.id);
        ASSERT_NE(config, nullptr);
        offers->ApplyOffer(*config);
        // A second grant would show in the checks, for example as 1000 more rubies instead of 500.
        offers->ApplyOffer(*config);  // the store delivered it twice
        c.check();
        // The loop fires no trigger itself, yet each purchase has to leave a record, or a restart
        // would forget that the offer was bought.
        ASSERT_NE(Record(c.id), nullptr);
        EXPECT_TRUE(Record(c.id)->Purchased);
        EXPECT_FALSE(offers->IsAvailableOffer(c.id));
    }
    // Ten completed deliveries of five offers raise the event once, because the player becomes a
    // buyer only once.
    EXPECT_EQ(covered, 1) << "raised at the first purchase only";
    const OffersGroupUserData before = Group();
    save->Load();
    EXPECT_EQ(Group(), before);
}

TEST_F(OffersServiceTest, TheSecondDayCurrencyOfferNeedsALaterDayAndFewerThanAHundredRubies) {
    // the installer's start stored the first day
    const int firstDay = Group().NumberDayOfYearFisrtStartGame;
    EXPECT_EQ(firstDay, clock->GetCurrentDateTime().DayOfYear());
    struct Case {
        int rubies;
        int64_t daysLater;
        bool activates;
    };
    // The middle case meets both conditions; the first fails on the day alone and the last on the
    // rubies alone, where 100 is already too many.
    for (const Case& c : {Case{99, 0, false}, Case{99, 1, true}, Case{100, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.rubies) + " rubies, days later " + std::to_string(c.daysLater));
        // An offer activates once per save, so a record left by the previous case would decide
        // this one.
        Group().OffersUserData.clear();
        SetTotal(TotalAt(offers_test::kStartUnix) + c.daysLater * 86400);
        // Adds the difference, which may be negative, so that the player holds exactly the number
        // in the case. From 99 to 100 it adds 1.
        stats->IncCountRubies(c.rubies - stats->CountRubies());
        // Day and rubies have to be set before this, because the offer is decided as the service
        // starts.
        auto service = Restart({OffersServiceData::Default()->GetOfferConfig("conversion.offer.3")});
        EXPECT_EQ(Record("conversion.offer.3") != nullptr, c.activates);
        // A later start must keep the stored first day; overwriting it would make every day look
        // like the first.
        EXPECT_EQ(Group().NumberDayOfYearFisrtStartGame, firstDay);
        // An activated offer may have opened its window, which must not stay for the next case.
        for (auto* frame : Frames(OfferViewWrapperType::Window)) Destroy(&frame->gameObject());
        Advance(0.05);
    }
}

TEST_F(OffersServiceTest, TheNextCurrencyOfferComesADayAfterThePreviousOneRanOut) {
    offers->TestActivateShowOffer("conversion.offer.3");  // 1440 minutes
    const int64_t start = Record("conversion.offer.3")->TimeActivated;
    // Looks the config up anew for each start instead of handing one to both services.
    auto next = [] { return OffersServiceData::Default()->GetOfferConfig("conversion.offer.7"); };
    // The sale lasts 1440 * 60 = 86400 seconds and the wait another 86400. At exactly 172800
    // seconds after the start the next offer is still not due; two seconds later it is.
    SetTotal(start + 1440 * 60 + 86400);
    auto early = Restart({offers->GetOfferConfigByProductId("conversion.offer.3"), next()});
    EXPECT_EQ(Record("conversion.offer.7"), nullptr);
    SetTotal(start + 1440 * 60 + 86400 + 2);
    auto late = Restart({offers->GetOfferConfigByProductId("conversion.offer.3"), next()});
    EXPECT_NE(Record("conversion.offer.7"), nullptr);
}

TEST_F(OffersServiceTest, AnUnknownTriggerStopsTheStartWithAnError) {
    auto characters = std::make_shared<CharactersOfferConfig>();
    // The cast makes a value that the enum does not name, as a damaged or newer config could hold.
    // The start has to throw instead of leaving an offer that nothing can trigger.
    characters->_triggerType = static_cast<CharactersOfferTriggerType>(9);
    EXPECT_THROW(Restart({characters}), std::invalid_argument);
    auto memons = std::make_shared<MemonsOfferConfig>();
    memons->TypeTrigger = static_cast<MemonsOfferTriggerType>(4);
    EXPECT_THROW(Restart({memons}), std::invalid_argument);
}

TEST_F(OffersServiceTest, TheNotShownCheckOpensTheFirstUnseenOfferButNeverABoughtOne) {
    const int64_t now = offers->Now();
    // The fields are the product id, whether it was shown, the activation time and whether it was
    // bought. Offer 4 is unseen but bought and offer 5 was already seen, so offer 6 is the first
    // that qualifies.
    Group().OffersUserData = {{"conversion.offer.4", false, now, true},
                              {"conversion.offer.5", true, now, false},
                              {"conversion.offer.6", false, now, false},
                              {"conversion.offer.1", false, now, false}};
    offers->CheckIsNotShownOffer();
    // Offer 1 qualifies too but comes later in the list: one check opens one window, and the
    // record of offer 1 stays unseen.
    ASSERT_EQ(Frames(OfferViewWrapperType::Window).size(), 1u);
    EXPECT_EQ(OpenWindow()->Content()->Config()->GetProductId(), "conversion.offer.6");
    EXPECT_TRUE(Record("conversion.offer.6")->IsShown);
    EXPECT_FALSE(Record("conversion.offer.4")->IsShown);
    EXPECT_FALSE(Record("conversion.offer.1")->IsShown);
}

}  // namespace
}  // namespace nk
