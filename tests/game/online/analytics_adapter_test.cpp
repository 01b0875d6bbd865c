// The analytics adapter as the game's services use it: which back end hears what, in which types,
// and what the switch-off gate lets through; read back from the stand-ins' files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/CloudAnalytics.h"
#include "engine/sdk/ServicesAnalytics.h"
#include "game/data/IStatsService.h"
#include "game/online/AdapterAnalyticsService.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "support/GameApp.h"

namespace nk {
namespace {

using Lines = std::vector<std::string>;

// Each test gets its own game and one read position per back end. A line that was returned once is
// not returned again, so the order of NewCloud, NewServices and Forget calls within a test
// matters.
class AnalyticsAdapter : public ::testing::Test {
protected:
    IAdapterAnalyticsService& Analytics() { return *app.Resolve<IAdapterAnalyticsService>(); }
    // The lines each back end wrote since the last call.
    Lines NewCloud() { return Since(app.GetEngine().Local<CloudAnalytics>().File(), _cloudSeen); }
    Lines NewServices() { return Since(app.GetEngine().Local<ServicesAnalytics>().File(), _servicesSeen); }
    // Moves both read positions to the end by reading and dropping what is there, so lines from
    // start-up or earlier steps cannot fail the next expectation.
    void Forget() {
        NewCloud();
        NewServices();
    }

    GameApp app;

private:
    // Reads the whole log again and keeps the entries from index seen on: with 5 entries and seen
    // at 3 it returns entries 3 and 4 and sets seen to 5. Entries are compared as dumped JSON
    // text, so the expected strings fix types as well as values: 0 does not match false.
    static Lines Since(const AnalyticsLog& log, size_t& seen) {
        Lines lines;
        const auto all = log.ReadAll();
        for (size_t i = seen; i < all.size(); ++i) lines.push_back(all[i].dump());
        seen = all.size();
        return lines;
    }
    size_t _cloudSeen = 0, _servicesSeen = 0;
};

// One operation and the exact lines it must leave in each file. An empty list is a demand too:
// that back end must hear nothing.
struct EventCase {
    const char* name;
    std::function<void(IAdapterAnalyticsService&)> send;
    Lines cloud;
    Lines services;
};

TEST_F(AnalyticsAdapter, EachOperationReachesItsBackEndsWithTheTablesNamesAndTypes) {
    // A survivalist night is told to the cloud three times: with its number as a parameter, with
    // the number in the event's name, and as a level event. The services get one event. For
    // tutorial steps, totems, spells and the A/B version the cloud has the value in the name, as
    // in Step_tutorial_3, where the services have a parameter.
    const std::vector<EventCase> cases = {
        {"start of a survivalist night",
         [](auto& a) { a.SendStartNightParent(3); },
         {R"({"event":"Start_night","parameters":{"Number":3}})",
          R"({"event":"Start_night_3","parameters":{}})",
          R"({"event":"level_start","parameters":{"level":3}})"},
         {R"({"event":"start_night_parent","parameters":{"number":3}})"}},
        {"a lost night: 0 in the cloud, false in the services",
         [](auto& a) { a.SendEndNight(5, false); },
         {R"({"event":"End_night","parameters":{"Number":5,"Status_win":0}})",
          R"({"event":"End_night_5","parameters":{}})",
          R"({"event":"level_end","parameters":{"level":5,"success":0}})"},
         {R"({"event":"end_night_parent","parameters":{"number":5,"status_win":false}})"}},
        {"a won night",
         [](auto& a) { a.SendEndNight(2, true); },
         {R"({"event":"End_night","parameters":{"Number":2,"Status_win":1}})",
          R"({"event":"End_night_2","parameters":{}})",
          R"({"event":"level_end","parameters":{"level":2,"success":1}})"},
         {R"({"event":"end_night_parent","parameters":{"number":2,"status_win":true}})"}},
        {"tutorial step",
         [](auto& a) { a.SendStepTutorial(3); },
         {R"({"event":"Step_tutorial_3","parameters":{}})"},
         {R"({"event":"Step_tutorial","parameters":{"number_step":3}})"}},
        {"boss night by the boss's name",
         [](auto& a) { a.SendStartNightChild(TypeBoss::Mara); },
         {},
         {R"({"event":"start_night_child","parameters":{"child_name":"Mara"}})"}},
        {"ad placement",
         [](auto& a) { a.SendAdsRewardShown("Collect_talent"); },
         {},
         {R"({"event":"ads_reward","parameters":{"ads_name":"Collect_talent"}})"}},
        {"memon pack by its name",
         [](auto& a) { a.SendBuyingExtraMemon(TypeExtraMemon::AnimePumpkin2); },
         {R"({"event":"AnimePumpkin2","parameters":{}})"},
         {R"({"event":"AnimePumpkin2","parameters":{}})"}},
        {"totem",
         [](auto& a) { a.SendBuyingTotem(TotemType::Damage); },
         {R"({"event":"Buying_totem_Damage","parameters":{}})"},
         {R"({"event":"Buying_totem","parameters":{"Type":"Damage"}})"}},
        {"spell carried out",
         [](auto& a) { a.SendActivatedSpell(SpellType::Clone); },
         {R"({"event":"Activated_spell_Clone","parameters":{}})"},
         {R"({"event":"Activated_spell","parameters":{"Type_spell":"Clone"}})"}},
        {"spell started",
         [](auto& a) { a.SendStartActivationSpell(SpellType::Castling); },
         {R"({"event":"Start_activation_spell_Castling","parameters":{}})"},
         {R"({"event":"Start_activation_spell","parameters":{"Type_spell":"Castling"}})"}},
        {"arena end: a flag only in the services",
         [](auto& a) { a.SendEndCombat(true); },
         {R"({"event":"End_combat","parameters":{}})"},
         {R"({"event":"End_combat","parameters":{"status_win":true}})"}},
        {"A/B version",
         [](auto& a) { a.SendAbTestVersion(7); },
         {R"({"event":"Ab_test_7","parameters":{}})"},
         {R"({"event":"Ab_test","parameters":{"number_version_test":7}})"}},
        {"first start, cloud only",
         [](auto& a) { a.SendStartGameWithTutorial(false); },
         {R"({"event":"First_start_without_tutorial","parameters":{}})"},
         {}},
        {"paid booster, services only",
         [](auto& a) { a.SendActivateVampirism(); },
         {},
         {R"({"event":"Activate_vampirism","parameters":{}})"}},
        {"offer event",
         [](auto& a) { a.SendEvent("PurchaseOffer", "productID", "offer_day"); },
         {},
         {R"({"event":"PurchaseOffer","parameters":{"productID":"offer_day"}})"}},
        {"talent bought",
         [](auto& a) { a.SendBuyingTalent(12); },
         {},
         {R"({"event":"buying_talent","parameters":{"number_talent":12}})"}},
        {"merges",
         [](auto& a) { a.SendMergeMemons(); },
         {R"({"event":"Merge_memons","parameters":{}})"},
         {R"({"event":"Merge_memons","parameters":{}})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one game, so the lines of the row before must be dropped first.
        Forget();
        c.send(Analytics());
        EXPECT_EQ(NewCloud(), c.cloud);
        EXPECT_EQ(NewServices(), c.services);
    }
}

TEST_F(AnalyticsAdapter, RubyChangesReportEarningAndSpendingWithTheSignRemoved) {
    auto stats = app.Resolve<IStatsService>();
    // Gives the player rubies to spend. This is reported as earning in its turn, so Forget has to
    // follow.
    stats->IncCountRubies(100);
    Forget();
    // No analytics call is made here: the change in the stats reaches the adapter by itself. The
    // sign picks the event and is then dropped, so -20 becomes a spend of 20.
    stats->IncCountRubies(-20);
    EXPECT_EQ(
        NewCloud(),
        Lines{
            R"({"event":"spend_virtual_currency","parameters":{"virtual_currency_name":"TempRubies","value":20}})"});
    EXPECT_EQ(NewServices(), Lines{R"({"event":"spend_rubies","parameters":{"count":20}})"});
    // Nothing changes hands, and it is still a spend.
    stats->IncCountRubies(0);
    EXPECT_EQ(
        NewCloud(),
        Lines{
            R"({"event":"spend_virtual_currency","parameters":{"virtual_currency_name":"TempRubies","value":0}})"});
    EXPECT_EQ(NewServices(), Lines{R"({"event":"spend_rubies","parameters":{"count":0}})"});
    // Above zero the change counts as earning, and both back ends switch to their earn event.
    stats->IncCountRubies(35);
    EXPECT_EQ(
        NewCloud(),
        Lines{
            R"({"event":"earn_virtual_currency","parameters":{"virtual_currency_name":"TempRubies","value":35}})"});
    EXPECT_EQ(NewServices(), Lines{R"({"event":"earn_rubies","parameters":{"count":35}})"});
}

TEST_F(AnalyticsAdapter, SwitchedOffOnlyRatingsAndTheCommunityButtonGetThrough) {
    auto& analytics = Analytics();
    analytics.Disable();
    // Comes after Disable, so whatever was logged up to then is out of the way and an empty answer
    // below means the gate held.
    Forget();
    analytics.SendStartNightParent(1);
    analytics.SendStepTutorial(2);
    analytics.SendEvent("ShownOfferWindow", "productID", "x");
    // Ruby changes come in through the stats service, not by a direct call, and the gate has to
    // stop them as well.
    app.Resolve<IStatsService>()->IncCountRubies(5);
    EXPECT_TRUE(NewCloud().empty());
    EXPECT_TRUE(NewServices().empty());

    analytics.SendFeedbackStars(4);
    analytics.SendClickButtonCommunity();
    // The rating is an event for the services alone, so the cloud shows the button and nothing
    // else.
    EXPECT_EQ(NewCloud(), Lines{R"({"event":"Click_button_community","parameters":{}})"});
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(NewServices(), (Lines{R"({"event":"feedback_stars","parameters":{"count_stars":4}})",
                                    R"({"event":"Click_button_community","parameters":{}})"}));

    analytics.Enable();
    analytics.SendStepTutorial(2);
    // One line and no more: the tutorial step sent while switched off was dropped, not kept for
    // later.
    EXPECT_EQ(NewCloud(), Lines{R"({"event":"Step_tutorial_2","parameters":{}})"});
}

TEST_F(AnalyticsAdapter, EveryServicesEventIsFlushedAtOnce) {
    Analytics().SendStartTutorial();
    // Checked straight after the call, with no frame run in between, so the flush must be part of
    // sending.
    EXPECT_EQ(app.GetEngine().Local<ServicesAnalytics>().Queued(), 0u);
    EXPECT_EQ(NewServices().back(), R"({"event":"Start_tutorial","parameters":{}})");
}

TEST_F(AnalyticsAdapter, AnOfferIdThatLooksLikeJsonStaysOneEventWithItsExactValue) {
    // Pasted into the log without escaping, the quote and brace would end the record early and the
    // line break would start a second one.
    const std::string productId = "offer\"},\n{\"event\":\"forged\"";
    Analytics().SendEvent("PurchaseOffer", "productID", productId);
    const auto lines = app.GetEngine().Local<ServicesAnalytics>().File().ReadAll();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "PurchaseOffer");
    EXPECT_EQ(lines.back()["parameters"]["productID"], productId);
    for (const auto& line : lines) EXPECT_NE(line.value("event", ""), "forged");
}

TEST_F(AnalyticsAdapter, TheCallJournalKeepsItsFormatAndStaysBounded) {
    // The journal belongs to the concrete class, so that is resolved here; the calls below go
    // through the interface and must land in the same object.
    auto adapter = app.Resolve<AdapterAnalyticsService>();
    adapter->Calls.clear();
    Analytics().SendBuyingTotem(TotemType::Health);
    Analytics().SendEndNight(4, true);
    // Enum arguments are written as their number, here 2 for Health, and flags as words.
    EXPECT_EQ(adapter->Calls, (Lines{"SendBuyingTotem(2)", "SendEndNight(4, true)"}));
    // Goes ten past the limit, on top of the two entries already there, so the journal has to
    // discard some. The check on the last entry shows that the newest is kept.
    for (size_t i = 0; i < AdapterAnalyticsService::kMaxCalls + 10; ++i) Analytics().SendMergeBottle();
    EXPECT_LE(adapter->Calls.size(), AdapterAnalyticsService::kMaxCalls);
    EXPECT_EQ(adapter->Calls.back(), "SendMergeBottle()");
}

}  // namespace
}  // namespace nk

namespace nk {
namespace {

TEST_F(AnalyticsAdapter, AFullLogIsMovedAsideSoItCannotGrowWithoutEnd) {
    const auto path = app.GetEngine().Local<CloudAnalytics>().File().Path();
    {
        // One byte over the limit, in line breaks only, so the log is too big without holding a
        // single record. Binary mode keeps each break at one byte, and the block closes the file
        // before the adapter writes.
        std::ofstream filler(path, std::ios::binary | std::ios::trunc);
        filler << std::string(AnalyticsLog::kMaxBytes + 1, '\n');
    }
    Analytics().SendStartTutorial();
    // The exact size shows that the move came before the write: the new event went to the fresh
    // file, not to the full one.
    EXPECT_EQ(std::filesystem::file_size(path.string() + ".old"), AnalyticsLog::kMaxBytes + 1);
    const auto lines = app.GetEngine().Local<CloudAnalytics>().File().ReadAll();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "Start_tutorial");
}

}  // namespace
}  // namespace nk
