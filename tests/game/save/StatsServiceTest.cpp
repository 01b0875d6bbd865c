/*
 * Runs the stats service on top of the real save service and writes its analytics calls, change
 * events and saves into one shared sequence, so tests can compare their relative order and not
 * just their presence. The fixture wires the listeners, and a table then drives one operation per
 * row from fresh user data. The tests after it look at what the sequence cannot show: what the
 * save file holds while a listener runs, whether the service follows a reloaded tree, when offers
 * run out, and where the country code comes from.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "game/data/LoadSaveService.h"
#include "game/data/StatsService.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/save/SaveTestSupport.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
using Sequence = std::vector<std::string>;

// The real save service, with each save noted in the shared sequence.
class NotingLoadSaveService final : public ILoadSaveService {
public:
    // Keeps a reference, so the sequence has to outlive this object.
    explicit NotingLoadSaveService(Sequence& sequence) : _sequence(sequence) {}
    nk::UserData& UserData() override { return _inner.UserData(); }
    void SetUserData(nk::UserData data) override { _inner.SetUserData(std::move(data)); }
    // The note is made before the inner save runs, so "save" marks the moment the stats service
    // asked for it, after whatever it had already reported or raised.
    void Save() override {
        _sequence.push_back("save");
        _inner.Save();
    }
    void Load() override { _inner.Load(); }
    void Enable() override { _inner.Enable(); }
    void Disable() override { _inner.Disable(); }

private:
    Sequence& _sequence;
    LoadSaveService _inner;
};

// The order of the members below matters: they are built from top to bottom and destroyed in
// reverse, and later ones refer to earlier ones.
class Stats : public ::testing::Test {
protected:
    Stats() {
        // Analytics calls arrive already formatted as text, such as "SendEarnVirtualCurrency(5)",
        // and go into the same sequence as the events and saves.
        analytics->Listener = [this](const std::string& call) { sequence.push_back(call); };
        // Makes a listener for an event that carries a number. The inner lambda copies only the
        // name pointer, which stays valid because string literals are passed. A count of 5 is
        // noted as "CountAttemptChanged(5)", and the current boss or survivalist also arrives as a
        // number, with 0 for None.
        auto note = [this](const char* name) {
            return [this, name](int value) { sequence.push_back(Str(name, "(", value, ")")); };
        };
        keep.push_back(stats.CountAttemptChanged.Subscribe(note("CountAttemptChanged")));
        keep.push_back(stats.CountRubiesChanged.Subscribe(note("CountRubiesChanged")));
        keep.push_back(stats.CountSkipAdsChanged.Subscribe(note("CountSkipAdsChanged")));
        keep.push_back(stats.CountAllCardsBossChanged.Subscribe(note("CountAllCardsBossChanged")));
        keep.push_back(stats.CountCupsChanged.Subscribe(note("CountCupsChanged")));
        keep.push_back(stats.CurrentSurvivalistChanged.Subscribe(note("CurrentSurvivalistChanged")));
        keep.push_back(stats.CurrentBossChanged.Subscribe(note("CurrentBossChanged")));
        keep.push_back(stats.CountNightsChanged.Subscribe(note("CountNightsChanged")));
        keep.push_back(stats.UserNameChanged.Subscribe(
            [this](const std::string& name) { sequence.push_back("UserNameChanged(" + name + ")"); }));
        keep.push_back(stats.CountryIsoChanged.Subscribe(
            [this](const std::string& iso) { sequence.push_back("CountryIsoChanged(" + iso + ")"); }));
        keep.push_back(
            stats.SurvivalistCollected.Subscribe([this] { sequence.push_back("SurvivalistCollected()"); }));
    }

    // Declared first, so the game environment exists before the services are built and is still
    // there while they are destroyed.
    GameHarness harness;
    Sequence sequence;
    // Shared with the stats service, so a test can swap or inspect the same user data that the
    // service works on.
    std::shared_ptr<NotingLoadSaveService> save = std::make_shared<NotingLoadSaveService>(sequence);
    std::shared_ptr<AdapterAnalyticsServicePlaceholder> analytics =
        std::make_shared<AdapterAnalyticsServicePlaceholder>();
    StatsService stats{save, analytics};
    // Holds the subscriptions for the life of the fixture. Being last, they are released before
    // the service whose events they belong to and before the sequence they write to.
    std::vector<Subscription> keep;
};

// One row of the table. What setup causes is not part of expected, which lists only what act
// causes, in order. An empty list means that act must raise nothing and save nothing. The check
// runs last and looks at the resulting state.
struct OperationCase {
    const char* name;
    std::function<void(StatsService&)> setup;
    std::function<void(StatsService&)> act;
    Sequence expected;
    std::function<void(StatsService&)> check;
};

// Fills the setup or check slot of a row that needs none, since the loop calls both without
// testing for an empty function.
void Nothing(StatsService&) {}

TEST_F(Stats, EachOperationReportsRaisesAndSavesInItsOrder) {
    // Several rows rest on the defaults of fresh user data: 3 attempts, so adding 2 gives 5 and
    // taking 4 gives -1 with no clamp at zero; level 1, so one step gives 2; and Draco already
    // owned, so collecting him does nothing. Zero is handled differently by currency: zero rubies
    // are reported as a spend, raised and saved, while zero cups cause nothing at all.
    const OperationCase cases[] = {
        {"IncCountAttempt",
         Nothing,
         [](auto& s) { s.IncCountAttempt(2); },
         {"CountAttemptChanged(5)", "save"},
         [](auto& s) { EXPECT_EQ(s.CountAttempt(), 5); }},
        {"IncCountAttempt below zero",
         Nothing,
         [](auto& s) { s.IncCountAttempt(-4); },
         {"CountAttemptChanged(-1)", "save"},
         [](auto& s) { EXPECT_EQ(s.CountAttempt(), -1); }},
        {"IncCountRubies earn",
         Nothing,
         [](auto& s) { s.IncCountRubies(5); },
         {"SendEarnVirtualCurrency(5)", "CountRubiesChanged(5)", "save"},
         Nothing},
        {"IncCountRubies spend",
         [](auto& s) { s.IncCountRubies(20); },
         [](auto& s) { s.IncCountRubies(-5); },
         {"SendSpendVirtualCurrency(5)", "CountRubiesChanged(15)", "save"},
         Nothing},
        {"IncCountRubies zero",
         Nothing,
         [](auto& s) { s.IncCountRubies(0); },
         {"SendSpendVirtualCurrency(0)", "CountRubiesChanged(0)", "save"},
         Nothing},
        {"IncCountSkipAds",
         Nothing,
         [](auto& s) { s.IncCountSkipAds(1); },
         {"CountSkipAdsChanged(1)", "save"},
         Nothing},
        {"IncCountBossCard new boss",
         [](auto& s) { s.IncCountBossCard(TypeBoss::Noki, 3); },
         [](auto& s) { s.IncCountBossCard(TypeBoss::Mara, 2); },
         {"CountAllCardsBossChanged(5)", "save"},
         [](auto& s) {
             // The event carries the total over the bosses, 3 + 2 = 5, while the count read here
             // is Mara's own 2. A boss without cards reads as 0.
             EXPECT_EQ(s.GetCountBossCards(TypeBoss::Mara), 2);
             EXPECT_EQ(s.GetCountBossCards(TypeBoss::Ven), 0);
         }},
        {"IncCountBossCard same boss",
         [](auto& s) { s.IncCountBossCard(TypeBoss::Mara, 2); },
         [](auto& s) { s.IncCountBossCard(TypeBoss::Mara, -1); },
         {"CountAllCardsBossChanged(1)", "save"},
         [](auto& s) { EXPECT_EQ(s.GetCountBossCards(TypeBoss::Mara), 1); }},
        {"CollectSurvivalist new",
         Nothing,
         [](auto& s) { s.CollectSurvivalist(SurvivalistType::Jay); },
         {"SurvivalistCollected()", "save"},
         [](auto& s) { EXPECT_TRUE(s.IsHasSurvivalist(SurvivalistType::Jay)); }},
        {"CollectSurvivalist owned",
         Nothing,
         [](auto& s) { s.CollectSurvivalist(SurvivalistType::Draco); },
         {},
         Nothing},
        {"SetCurrentSurvivalist",
         [](auto& s) { s.SetCurrentBoss(TypeBoss::Ven); },
         [](auto& s) { s.SetCurrentSurvivalist(SurvivalistType::Rennie); },
         {"CurrentBossChanged(0)", "CurrentSurvivalistChanged(2)", "save"},
         [](auto& s) {
             // A boss and a survivalist are not current at the same time. Choosing Rennie first
             // resets the boss set up before, which raises 0, then raises the new choice as 2, and
             // both changes share a single save.
             EXPECT_EQ(s.CurrentBoss(), TypeBoss::None);
             EXPECT_EQ(s.CurrentTypeCharacter(), TypeCharacter::Survivalist);
         }},
        {"SetCurrentBoss",
         Nothing,
         [](auto& s) { s.SetCurrentBoss(TypeBoss::Noki); },
         {"CurrentSurvivalistChanged(0)", "CurrentBossChanged(1)", "save"},
         [](auto& s) {
             // The same rule the other way round: the survivalist is reset and raised as 0 before
             // the boss is raised as 1.
             EXPECT_EQ(s.CurrentSurvivalist(), SurvivalistType::None);
             EXPECT_EQ(s.CurrentTypeCharacter(), TypeCharacter::Boss);
         }},
        {"IncCurrentLevel",
         Nothing,
         [](auto& s) { s.IncCurrentLevel(); },
         {"save"},
         [](auto& s) { EXPECT_EQ(s.CurrentLevelUser(), 2); }},
        {"CollectTalent new",
         Nothing,
         [](auto& s) { s.CollectTalent(4); },
         {"save"},
         [](auto& s) { EXPECT_TRUE(s.IsHasTalent(4)); }},
        {"CollectTalent owned",
         [](auto& s) { s.CollectTalent(4); },
         [](auto& s) { s.CollectTalent(4); },
         {},
         [](auto& s) { EXPECT_EQ(s.HasTalents(), std::vector<int>{4}); }},
        {"SetUserName saves first",
         Nothing,
         [](auto& s) { s.SetUserName("Ann"); },
         {"save", "UserNameChanged(Ann)"},
         Nothing},
        {"DisableAds", Nothing, [](auto& s) { s.DisableAds(); }, {"save"}, Nothing},
        {"RegisterPurchaseOffer new",
         Nothing,
         [](auto& s) { s.RegisterPurchaseOffer(OfferType::DayOffer); },
         {"save"},
         [](auto& s) { EXPECT_TRUE(s.IsBoughtOffer(OfferType::DayOffer)); }},
        {"RegisterPurchaseOffer owned",
         [](auto& s) { s.RegisterPurchaseOffer(OfferType::DayOffer); },
         [](auto& s) { s.RegisterPurchaseOffer(OfferType::DayOffer); },
         {},
         Nothing},
        {"IncCountNights",
         Nothing,
         [](auto& s) { s.IncCountNights(); },
         {"CountNightsChanged(1)", "save"},
         Nothing},
        {"AddToPlayedChild new",
         Nothing,
         [](auto& s) { s.AddToPlayedChild(TypeBoss::Mara); },
         {"save"},
         [](auto& s) { EXPECT_TRUE(s.BossIsAlreadyPlayed(TypeBoss::Mara)); }},
        {"AddToPlayedChild played",
         [](auto& s) { s.AddToPlayedChild(TypeBoss::Mara); },
         [](auto& s) { s.AddToPlayedChild(TypeBoss::Mara); },
         {"save"},
         Nothing},
        {"IncCountCups",
         Nothing,
         [](auto& s) { s.IncCountCups(3); },
         {"CountCupsChanged(3)", "save"},
         Nothing},
        {"IncCountCups zero", Nothing, [](auto& s) { s.IncCountCups(0); }, {}, Nothing},
        {"GetCountryIso first", Nothing, [](auto& s) { s.GetCountryIso(); }, {"save"}, Nothing},
        {"GetCountryIso filled",
         [](auto& s) { s.GetCountryIso(); },
         [](auto& s) { s.GetCountryIso(); },
         {},
         Nothing},
        {"SetCountryIso",
         Nothing,
         [](auto& s) { s.SetCountryIso("DE"); },
         {"CountryIsoChanged(DE)", "save"},
         Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one service, so fresh data keeps the rubies, cards or talents of one row
        // out of the next. Replacing the tree is not noted in the sequence, because only Save
        // writes there.
        save->SetUserData(UserData{});
        c.setup(stats);
        // Drops what setup raised and saved. Without this, the spend row would also show the
        // earlier earning of 20 rubies.
        sequence.clear();
        analytics->Calls.clear();
        c.act(stats);
        // The whole vector is compared, so an extra, missing or swapped entry fails the row.
        EXPECT_EQ(sequence, c.expected);
        c.check(stats);
    }
}

TEST_F(Stats, TheFileHoldsTheNewNameBeforeListenersHearOfIt) {
    std::string onDisk;
    // The listener reads the file from disk while the event is being raised, so it finds the new
    // name only if the save finished before the event.
    auto sub = stats.UserNameChanged.Subscribe([&](const std::string&) {
        onDisk = LoadSaveService::ReadFile(test::SavePath()).data->StatsUserData.UserName;
    });
    // Cyrillic letters and quotation marks make the name depend on correct UTF-8 and escaping on
    // its way through the file.
    stats.SetUserName("Лиса \"Ф\"");
    EXPECT_EQ(onDisk, "Лиса \"Ф\"");
}

TEST_F(Stats, ReadsTheTreeAfreshAfterALoad) {
    stats.IncCountRubies(10);
    UserData other;
    other.StatsUserData.CountRubies = 77;
    other.StatsUserData.HasTalents = {9};
    save->SetUserData(other);
    save->Save();
    // Blank data removes the 77 from memory, so the value found after Load can only have come from
    // the file.
    save->SetUserData(UserData{});
    save->Load();
    EXPECT_EQ(stats.CountRubies(), 77);
    EXPECT_TRUE(stats.IsHasTalent(9));
    // The change has to start from the loaded value: 77 - 7 = 70. A count kept from the 10 rubies
    // earned at the start would give 3.
    stats.IncCountRubies(-7);
    EXPECT_EQ(save->UserData().StatsUserData.CountRubies, 70);
}

TEST_F(Stats, OffersRunOutOnceAllFiveAreBought) {
    // Four of the five offers are bought here, and after each purchase at least one must still be
    // available; the fifth, below, ends that.
    for (OfferType type :
         {OfferType::DayOffer, OfferType::WithoutAds, OfferType::AnimePumpkin1, OfferType::AnimePumpkin2}) {
        stats.RegisterPurchaseOffer(type);
        EXPECT_TRUE(stats.IsExistsAvailableOffers());
    }
    stats.RegisterPurchaseOffer(OfferType::AnimePumpkin3);
    EXPECT_FALSE(stats.IsExistsAvailableOffers());
}

TEST_F(Stats, CountryIsoComesFromTheDeviceLanguageOnceAndStays) {
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end for the tests that follow.
    const std::string saved = Platform::Env("LC_ALL");
    // LC_ALL outranks LC_MESSAGES and LANG, so the values those have on the machine running the
    // test do not matter.
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(stats.GetCountryIso(), "RU");
    // The first call stored its answer in the user data, so a later change of the device language
    // no longer alters it.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(stats.GetCountryIso(), "RU");
    // The code is also on disk, because filling it in for the first time saves.
    EXPECT_EQ(LoadSaveService::ReadFile(test::SavePath()).data->StatsUserData.CountyIso, "RU");
    // An empty value is taken to mean that the variable was not set, so it is removed and not set
    // to an empty string.
    if (saved.empty())
        unsetenv("LC_ALL");
    else
        setenv("LC_ALL", saved.c_str(), 1);
}

}  // namespace
}  // namespace nk
