/*
 * Drives the combat service inside the running game and checks that an action leaves matching
 * results in memory, in the save file, in the raised events, in the analytics calls and in the
 * windows on screen. The fixture builds the app, sets the language, loads a bare scene and then
 * resolves the services the tests share. A test typically sets rubies or stock, calls the service,
 * and lets frames run before it looks for a window that closes or a scene that loads. The last
 * tests cover the bot's team and the balance table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Canvas.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/LoadSaveService.h"
#include "game/memons/BuyFlaskManaWindow.h"
#include "game/memons/EndCombatWindow.h"
#include "game/memons/MatchingCombatWindow.h"
#include "game/memons/MemonCombatGameCoreService.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/save/SaveTestSupport.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/WindowBase.h"
#include "support/GameApp.h"
#include "tests/game/memons/combat_support.h"

namespace nk {
namespace {

// The real game on a fresh save, in English, on a scene that carries only the UI root.
class CombatSetup : public ::testing::Test {
protected:
    static constexpr const char* SceneName = "CombatSetupTestScene";

    CombatSetup() {
        // Static, so the scene is registered once for the process although the fixture is built
        // anew for each test.
        static const SceneRegistration scene{SceneName, [] { Canvas::CreateRoot(); }};
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
        app.Harness().LoadScene(SceneName);
        combat = app.Resolve<MemonCombatGameCoreService>();
        save = app.Resolve<LoadSaveService>();
        stats = app.Resolve<IStatsService>();
        analytics = app.Resolve<AdapterAnalyticsServicePlaceholder>();
    }
    // The override is set through a static call and does not belong to the app, so it is cleared
    // for the tests that run next.
    ~CombatSetup() override { DeviceLanguage::SetOverride(std::nullopt); }

    // The live save data by reference. Writing here changes memory; the file follows when
    // something saves.
    MemonUserData& Stored() { return save->UserData().MemonData; }
    // Reads the file again, so a check on it fails if an action changed memory without saving. A
    // failed read is recorded and gives empty data, so the caller can carry on without touching a
    // missing value.
    UserData SavedFile() {
        auto result = LoadSaveService::ReadFile(test::SavePath());
        EXPECT_EQ(result.status, LoadSaveService::ReadResult::Status::Loaded) << result.error;
        return result.data ? *result.data : UserData{};
    }
    bool Sent(const std::string& call) const {
        return std::count(analytics->Calls.begin(), analytics->Calls.end(), call) > 0;
    }
    void OwnMemons(int count) {
        for (int i = 0; i < count; ++i) {
            MemonData memon;
            memon.Number = i + 1;
            memon.Hp = 100;
            memon.Defense = 100;
            memon.Dps = 10;
            Stored().HasMemons.push_back(memon);
        }
        save->Save();
    }
    template <typename T>
    std::vector<T*> Windows() {
        return GameObject::FindObjectsOfType<T>();
    }

    // Declared first, so it exists before the services are resolved and is destroyed after the
    // pointers to them are released.
    GameApp app;
    std::shared_ptr<MemonCombatGameCoreService> combat;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<IStatsService> stats;
    std::shared_ptr<AdapterAnalyticsServicePlaceholder> analytics;
};

TEST_F(CombatSetup, TheBotDifficultyFollowsTheSixFightCycle) {
    const BotCombatDifficult E = BotCombatDifficult::Easy, H = BotCombatDifficult::Hard;
    const BotCombatDifficult expected[] = {E, E, H, E, H, H, E, E, H, E, H, H};
    std::vector<int> raised;
    auto sub = combat->CountCombatGameChanged.Subscribe([&](int count) { raised.push_back(count); });
    // Two rounds of the six-fight pattern: fight 7 is Easy like fight 1, and fight 9 is Hard like
    // fight 3. The count goes up before the difficulty is read, so the first fight reads a count
    // of 1.
    for (int fight = 1; fight <= 12; ++fight) {
        combat->IncCountGameCombatStart();
        EXPECT_EQ(combat->GetCurrentDifficult(), expected[fight - 1]) << "fight " << fight;
    }
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(SavedFile().MemonData.CountGameCombatStart, 12);
}

TEST_F(CombatSetup, AnArenaEnteredWithoutAStartedFightPlaysTheFirstFightsDifficulty) {
    // The cycle starts at count 1. C++ keeps the sign of a remainder, so -1 % 6 is -1, and a count
    // below 1 cannot simply be turned into a place in the cycle.
    for (int count : {0, -5}) {
        Stored().CountGameCombatStart = count;
        EXPECT_EQ(combat->GetCurrentDifficult(), BotCombatDifficult::Easy) << count;
    }
}

TEST_F(CombatSetup, AWinPaysTwentyCupsAndALossNothing) {
    struct Case {
        TypeCharacterByAgent winner;
        int cups;
        const char* event;
        const char* shown;
    };
    const Case cases[] = {{TypeCharacterByAgent::Mine, 20, "SendEndCombat(true)", "Mine"},
                          {TypeCharacterByAgent::Agent, 0, "SendEndCombat(false)", "Agent"}};
    auto factory = app.Resolve<IUIFactoryService>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        analytics->Calls.clear();
        const int before = stats->CountCups();
        combat->EndCombat(c.winner);
        EXPECT_EQ(stats->CountCups(), before + c.cups);
        EXPECT_EQ(SavedFile().StatsUserData.CountCups, before + c.cups);
        EXPECT_TRUE(Sent(c.event));
        auto windows = Windows<EndCombatWindow>();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->transform().Parent(), &factory->GetLayerUI(PriorityIndexUI::EndUI));
        ASSERT_EQ(windows[0]->Calls().size(), 1u);
        EXPECT_EQ(windows[0]->Calls()[0].Args, std::vector<std::string>{c.shown});
        // The window must be gone before the next winner, whose pass again expects exactly one.
        Destroy(&windows[0]->gameObject());
        app.Harness().Frames(1);
    }
    EXPECT_EQ(combat->GetCountCupPerWin(), 20);
}

TEST_F(CombatSetup, ATotemCostsItsPriceAndTooFewRubiesOpenTheNotEnoughWindow) {
    for (TotemType type : {TotemType::Defense, TotemType::Damage, TotemType::Health}) {
        SCOPED_TRACE(static_cast<int>(type));
        const int price = combat->GetPricesTotems(type);
        EXPECT_EQ(price, 15);  // the shipped table's cell
        std::vector<std::pair<TotemType, int>> raised;
        auto sub = combat->CountTotemChanged.Subscribe([&](TotemType t, int n) { raised.push_back({t, n}); });

        // IncCountRubies adds, so the difference to the goal is passed: with 0 rubies and a price
        // of 15 it adds 14. One ruby short has to refuse, and one more has to buy and leave 0.
        stats->IncCountRubies(price - 1 - stats->CountRubies());
        EXPECT_FALSE(combat->TryBuyTotem(type));
        EXPECT_EQ(stats->CountRubies(), price - 1);
        EXPECT_EQ(combat->GetCountTotem(type), 0);
        ASSERT_NE(app.Harness().TryFind("RootUI/NotEnoughCurrencyWindow"), nullptr);
        // Removed so that the check after the purchase can tell that paying opened no new one.
        Destroy(app.Harness().TryFind("RootUI/NotEnoughCurrencyWindow"));
        app.Harness().Frames(1);

        stats->IncCountRubies(1);
        EXPECT_TRUE(combat->TryBuyTotem(type));
        EXPECT_EQ(stats->CountRubies(), 0);
        EXPECT_EQ(combat->GetCountTotem(type), 1);
        // One entry in all, so the refused attempt raised nothing.
        EXPECT_EQ(raised, (std::vector<std::pair<TotemType, int>>{{type, 1}}));
        EXPECT_TRUE(Sent("SendBuyingTotem(" + std::to_string(static_cast<int>(type)) + ")"));
        EXPECT_EQ(app.Harness().TryFind("RootUI/NotEnoughCurrencyWindow"), nullptr);
        const UserData file = SavedFile();
        EXPECT_EQ(file.MemonData.CombatTotems[static_cast<size_t>(type)], 1);
        EXPECT_EQ(file.StatsUserData.CountRubies, 0);
    }
}

TEST_F(CombatSetup, TheTotemStockIsSavedAndHasNoLowerBound) {
    combat->IncCountTotem(TotemType::Health, 3);
    // 3 - 5 = -2 is kept, not cut to 0. The same value after Load shows that the change was saved.
    combat->DecCountTotem(TotemType::Health, 5);
    EXPECT_EQ(combat->GetCountTotem(TotemType::Health), -2);
    save->Load();
    EXPECT_EQ(combat->GetCountTotem(TotemType::Health), -2);
}

TEST_F(CombatSetup, ABadTotemKindOrAShortSavedListChangesNothingElseAndLosesNothing) {
    Stored().CombatTotems = {4};  // an old or damaged save
    // Health has index 2, so the one-entry list grows to three and the gap is filled with 0: {4}
    // becomes {4, 0, 2}. The stock already there stays.
    combat->IncCountTotem(TotemType::Health, 2);
    EXPECT_EQ(Stored().CombatTotems, (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(combat->GetCountTotem(TotemType::Defense), 4);
    EXPECT_EQ(combat->GetCountTotem(TotemType::Damage), 0);

    const auto bad = static_cast<TotemType>(7);
    combat->IncCountTotem(bad, 1);
    EXPECT_EQ(combat->GetCountTotem(bad), 0);
    // Enough rubies for a real totem, so the refusal comes from the kind and not from the price. A
    // kind with no slot reads as 0, and neither the rubies nor the list may change.
    stats->IncCountRubies(100);
    EXPECT_FALSE(combat->TryBuyTotem(bad));
    EXPECT_EQ(stats->CountRubies(), 100);
    EXPECT_EQ(Stored().CombatTotems, (std::vector<int>{4, 0, 2}));
}

TEST_F(CombatSetup, AFlaskRefillsWhenOwnedAndOtherwiseOpensItsShop) {
    int activated = 0;
    std::vector<int> counts;
    auto subA = combat->FlaskActivated.Subscribe([&] { ++activated; });
    auto subC = combat->CountFlaskChanged.Subscribe([&](int n) { counts.push_back(n); });

    combat->TryActivateFlaskSpell();
    EXPECT_EQ(activated, 0);
    auto shops = Windows<BuyFlaskManaWindow>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->Calls()[0].Args, std::vector<std::string>{"20"});  // rubies, from the table

    // With a flask in stock the spell uses it up and raises FlaskActivated. The counts 1 and 0
    // come from this gift and its use; the earlier attempt with none raised no count.
    combat->IncCountFlaskSpells(1);
    combat->TryActivateFlaskSpell();
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(combat->GetCountFlaskSpells(), 0);
    EXPECT_EQ(counts, (std::vector<int>{1, 0}));
    EXPECT_TRUE(Sent("SendActivateFlask()"));
    // The shop from the first attempt is still open, so one window means that this use opened
    // none.
    EXPECT_EQ(Windows<BuyFlaskManaWindow>().size(), 1u);
    EXPECT_EQ(SavedFile().MemonData.CountFlaskSpells, 0);
}

TEST_F(CombatSetup, AFlaskCostsItsPriceAndTooFewRubiesOpenTheNotEnoughWindow) {
    combat->TryActivateFlaskSpell();
    auto shops = Windows<BuyFlaskManaWindow>();
    ASSERT_EQ(shops.size(), 1u);
    // Ref turns false when its window is destroyed, which the two checks on shop rely on; a raw
    // pointer would dangle.
    Ref<BuyFlaskManaWindow> shop = shops[0];
    const int price = combat->GetCombatConfig().GetPriceFlaskMana();

    stats->IncCountRubies(price - 1 - stats->CountRubies());
    shop->OnClickButtonBuy();
    EXPECT_EQ(stats->CountRubies(), price - 1);
    EXPECT_EQ(combat->GetCountFlaskSpells(), 0);
    ASSERT_NE(app.Harness().TryFind("RootUI/NotEnoughCurrencyWindow"), nullptr);
    Destroy(app.Harness().TryFind("RootUI/NotEnoughCurrencyWindow"));
    // As long as the wait after the purchase, so a shop that had begun to close would be gone by
    // now.
    app.Harness().Advance(0.5);
    ASSERT_TRUE(shop);  // it stays open for another try

    stats->IncCountRubies(1);
    shop->OnClickButtonBuy();
    EXPECT_EQ(stats->CountRubies(), 0);
    EXPECT_EQ(combat->GetCountFlaskSpells(), 1);
    EXPECT_EQ(app.Harness().TryFind("RootUI/NotEnoughCurrencyWindow"), nullptr);
    const UserData file = SavedFile();
    EXPECT_EQ(file.MemonData.CountFlaskSpells, 1);
    EXPECT_EQ(file.StatsUserData.CountRubies, 0);
    app.Harness().Advance(0.5);
    EXPECT_FALSE(shop);  // closed once bought
}

TEST_F(CombatSetup, FewerThanFiveMemonsShowTheMessageAndStartNothing) {
    OwnMemons(4);
    int closed = 0;
    auto sub = combat->NotEnoughCombatMemonWindowClosed.Subscribe([&] { ++closed; });
    combat->TryStartCombatGame();
    auto messages = Windows<MessageWindow>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ScriptDriver::LabelOf(app.Harness().Find("RootUI/MessageWindow/Panel/TextMessage")),
              app.Resolve<ITranslateService>()->GetTranslate(195));
    EXPECT_TRUE(Sent("SendNotEnoughCombatMemon()"));
    EXPECT_EQ(combat->CountGameCombatStart(), 0);
    EXPECT_TRUE(Windows<TeamCombatMatchingWindow>().empty());
    EXPECT_EQ(closed, 0);
    messages[0]->GetWindowBase()->Close();
    app.Harness().Advance(0.5);
    EXPECT_EQ(closed, 1);
    // Longer than the four seconds or so that a started match needs at most, so a start that
    // slipped through would have left this scene.
    app.Harness().Advance(5);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), SceneName);
}

// The start runs up to the arena's load, a second after the matching window has shown the enemy.
TEST_F(CombatSetup, AStartCountsSavesMatchesAndThenLoadsTheArena) {
    OwnMemons(5);
    stats->SetUserName("Vera");
    LogCapture log;
    // The fight is counted and saved at once, and the enemy's name is already chosen. The window
    // holds that name back until its search ends, which is why it is still empty below.
    combat->TryStartCombatGame();
    EXPECT_EQ(combat->CountGameCombatStart(), 1);
    EXPECT_EQ(SavedFile().MemonData.CountGameCombatStart, 1);
    EXPECT_FALSE(combat->GetEnemyName().empty());

    // A second tap while the window is up starts nothing.
    combat->StartCombatGame();
    EXPECT_EQ(combat->CountGameCombatStart(), 1);
    auto windows = Windows<TeamCombatMatchingWindow>();
    ASSERT_EQ(windows.size(), 1u);
    Ref<TeamCombatMatchingWindow> window = windows[0];
    EXPECT_EQ(window->MyName(), "Vera");
    EXPECT_TRUE(window->ShownEnemyName().empty());

    // -1 means not seen yet; if the name or the arena never appears, the lower bounds below fail.
    double shownAt = -1, loadedAt = -1;
    std::string shownEnemy;
    const auto loaded = [&] { return app.GetEngine().ActiveSceneName() == "MemonCombatScene"; };
    // 50 steps of 0.1 are 5 seconds, past the latest allowed load at 4.1. The window is tested
    // before it is read because it may be gone once the arena loads.
    for (int step = 1; step <= 50 && loadedAt < 0; ++step) {
        app.Harness().Advance(0.1);
        if (shownAt < 0 && window && !window->ShownEnemyName().empty()) {
            shownAt = step * 0.1;
            shownEnemy = window->ShownEnemyName();
        }
        if (loaded()) loadedAt = step * 0.1;
    }
    // The search takes 1 to 3 seconds and the load follows 1 second later, so 2 to 4 in all. Times
    // are seen in steps of 0.1, hence that slack at the top; 1e-9 covers the rounding of step x
    // 0.1.
    EXPECT_GE(shownAt, 1.0 - 1e-9);
    EXPECT_LE(shownAt, 3.0 + 0.1);
    EXPECT_GE(loadedAt, 2.0 - 1e-9);
    EXPECT_LE(loadedAt, 4.0 + 0.1);
    EXPECT_NEAR(loadedAt - shownAt, 1.0, 0.15);
    EXPECT_EQ(shownEnemy, combat->GetEnemyName());
    EXPECT_FALSE(log.Contains("the arena could not be loaded"));

    // The counted fight is on file, and the next fight may be started.
    EXPECT_EQ(SavedFile().MemonData.CountGameCombatStart, 1);
    EXPECT_EQ(SavedFile().MemonData.HasMemons.size(), 5u);
    // Accepted now: with the arena loaded, the block that ignored the second tap has ended.
    combat->StartCombatGame();
    EXPECT_EQ(combat->CountGameCombatStart(), 2);
}

// The bot team comes from the game's seeded source: the same seed, the same team.
TEST_F(CombatSetup, TheBotTeamIsDrawnFromTheSeededGameplaySource) {
    combat_test::FakeTeam team;
    team.Set(0, 0, combat_test::Memon(200, 170, 16, 4));
    team.Set(0, 3, combat_test::Memon(150, 100, 20, 8));
    team.Set(1, 2, combat_test::Totem(TotemType::Damage));
    auto generate = [&](uint64_t seed) {
        Random::InitState(seed);
        return combat->GetMemonDataCombatersForBot(team, true);
    };
    const auto first = generate(77);
    const auto again = generate(77);
    ASSERT_EQ(first.size(), 10u);
    ASSERT_EQ(again.size(), 10u);
    for (size_t i = 0; i < first.size(); ++i) {
        // Fatal on a mismatch, because the next lines dereference both entries.
        ASSERT_EQ(first[i].has_value(), again[i].has_value()) << i;
        if (first[i]) {
            EXPECT_TRUE(first[i]->SameValues(*again[i])) << i;
        }
    }
    // A draw of the cosmetic stream (a name, a Guid) in between changes nothing.
    Random::InitState(77);
    (void)MemonData::NewGuid();
    // If NewGuid drew from the gameplay source, this team would start from a later state and could
    // differ from the first.
    const auto afterCosmetic = combat->GetMemonDataCombatersForBot(team, true);
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i]) {
            EXPECT_TRUE(first[i]->SameValues(*afterCosmetic[i])) << i;
        }
    }
    // The player's cells are read, never changed.
    EXPECT_EQ(team.At(0, 0).Data->LifeCombat->Hp, 200);
    EXPECT_EQ(team.At(0, 0).Data->NumberMemon, 4);
}

TEST_F(CombatSetup, TheConfigurationReadsTheOtherBalanceTable) {
    const auto& config = combat->GetCombatConfig();
    EXPECT_EQ(config.CountManaInManabar(), 100);
    EXPECT_EQ(config.CountManaInFlask(), 50);
    EXPECT_EQ(config.GetPriceSpell(SpellType::Castling), 10);
    EXPECT_EQ(config.GetPriceSpell(SpellType::Merge), 20);
    EXPECT_EQ(config.GetPriceSpell(SpellType::Clone), 30);
    EXPECT_EQ(config.GetPriceFlaskMana(), 20);
    // The defaults used without a table are also 100, 50, 20 for a merge and 20 for a flask, so
    // those values alone would not show that a table was loaded. This flag does.
    EXPECT_TRUE(config.HasBalanceData());
    EXPECT_EQ(combat->GetSpriteTotem(TotemType::Health), "TotemHealth");
    EXPECT_EQ(combat->GetSpriteTotem(static_cast<TotemType>(9)), "");
}

}  // namespace
}  // namespace nk
