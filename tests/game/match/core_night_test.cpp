/*
 * Plays whole nights on both sides and checks how they start, who takes part, how they end and
 * what they pay. The fixture boots the game and opens an in-memory record; a test adjusts the
 * stats, launches a night, advances game time or kills characters, and then compares the core, the
 * stats, the result windows and the recorded events. Stats must be set before the launch, because
 * the night count and the chosen boss shape the night. The last test compares the records of
 * separate games to show that the seed decides the play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Log.h"
#include "game/data/FlyingGiftData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/frame/Joystick.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/GameCoreService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/LevelScenes.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/FirstWinRewardWindow.h"
#include "game/match/ui/WinLoseWindow.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "support/GameApp.h"

namespace nk {
namespace {

using Json = nlohmann::json;

// A booted game that plays nights as the lobby starts them, with the record kept in memory.
class CoreNight : public ::testing::Test {
protected:
    // By the time this body runs, the members below are ready and the error listener is attached,
    // so errors logged while the menu loads are collected too.
    explicit CoreNight(uint64_t seed = 1) : app({}, seed) {
        app.GetEngine().Local<NightRecord>().OpenInMemory();
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);  // the title screen is up
    }

    GameCoreService& Core() { return *app.GetContainer().Resolve<GameCoreService>(); }
    IStatsService& Stats() { return *stats; }
    AdapterAnalyticsServicePlaceholder& Analytics() {
        return *app.GetContainer().Resolve<AdapterAnalyticsServicePlaceholder>();
    }
    GameLevelData Level(int n) { return app.Resolve<IStaticDataService>()->GameLevelsData()->GetLevelData(n); }

    // The night starts in the frame after its scene is built.
    void PlaySurvivalistNight(int night) {
        NightLaunch::StartSurvivalistNight(app.GetEngine(), night);
        app.Harness().Frames(2);
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, so later
        // failures in it may just follow from this one.
        ASSERT_TRUE(Core().IsNightRunning()) << "night " << night << " did not start";
    }
    void PlayBossNight(TypeBoss boss) {
        // The boss goes into the stats first, because the launch is given only the engine and no
        // boss type.
        Stats().SetCurrentBoss(boss);
        NightLaunch::StartBossNight(app.GetEngine());
        app.Harness().Frames(2);
        ASSERT_TRUE(Core().IsNightRunning()) << "the boss night did not start";
    }
    // Seconds of game time since the night began (by the record's clock).
    void AdvanceTo(double seconds) {
        // Does nothing when the moment has passed. The start mark is 0 until MarkNightStart is
        // called, so a test has to call that right after launching the night or its seconds count
        // from the engine's zero.
        const double now = NowSeconds();
        if (seconds > now) app.Harness().Advance(seconds - now);
    }
    double NowSeconds() {
        return static_cast<double>(app.GetEngine().TimeMicros() - _nightStart) / 1e6;
    }
    void MarkNightStart() { _nightStart = app.GetEngine().TimeMicros(); }

    // Parses the whole record on each call and keeps the matching lines in the order they were
    // written. The result is a snapshot: events recorded later need another call.
    std::vector<Json> Events(const std::string& name) {
        std::vector<Json> out;
        for (const auto& line : app.GetEngine().Local<NightRecord>().Lines()) {
            Json j = Json::parse(line);
            if (j["event"] == name) out.push_back(j);
        }
        return out;
    }
    template <typename T>
    std::vector<T*> All() {
        return GameObject::FindObjectsOfType<T>(true);
    }
    // The player lies down in a free room whose door nothing can break, so the night runs its length.
    void PutPlayerToSafeBed() {
        Survivalist* mine = Core().GetMineSurvivalist();
        ASSERT_NE(mine, nullptr);
        // The doors of all rooms are protected, not just the player's, so the agents outlive the
        // night as well and no broken door changes its course.
        for (Room* room : Core().Rooms()) room->Door->SetInvulnerability(100000);
        auto beds = Core().GetNotBusyBeds();
        ASSERT_FALSE(beds.empty());
        // The target has to be set before the walk is ordered, since GoTargetBed takes no bed of
        // its own.
        mine->TargetBed = beds.back();
        mine->GoTargetBed();
    }
    void KillAllBosses() {
        // Needs a running night with its bosses already in. Called before the ten-second arrival,
        // there would be nobody to kill.
        ASSERT_NE(Core().GetBossFactory(), nullptr);
        for (Boss* boss : Core().GetBossFactory()->CurrentBosses()) boss->KillBoss();
    }
    // Turns each open result window into four texts: won or not, the side's number, the collected
    // memon's number and the count of memons. A survivalist win on night 2 reads true, 0, 2, 2,
    // and a boss loss reads false, 1, -1, 0. The length of the list also shows how many windows
    // were opened.
    std::vector<std::vector<std::string>> ResultWindowCalls() {
        std::vector<std::vector<std::string>> out;
        auto text = [](bool b) { return std::string(b ? "true" : "false"); };
        for (WinLoseWindow* window : All<WinLoseWindow>())
            out.push_back({text(window->IsWin()), std::to_string(static_cast<int>(window->Type())),
                           std::to_string(window->CollectedNumberMemon()), std::to_string(window->CountMemons())});
        return out;
    }

    GameApp app;
    // Members are initialised in the order they are declared, so app has to stay above this line,
    // and errors above the listener that writes to it.
    std::shared_ptr<IStatsService> stats = app.Resolve<IStatsService>();
    int64_t _nightStart = 0;
    std::vector<std::string> errors;
    int _listener = Log::AddListener([this](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    // The log is shared by the whole program and the listener holds this fixture's address, so it
    // must be removed before the fixture goes.
    ~CoreNight() override { Log::RemoveListener(_listener); }
    // With no error logged this is an empty text, so a search in it fails as an ordinary check
    // instead of reading past an empty list.
    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }
};

// ---- the survivalist side

TEST_F(CoreNight, ASurvivalistNightPlacesThePlayerAndFiveAgentsInDistinctRooms) {
    Stats().IncCountNights();  // not the very first night
    PlaySurvivalistNight(3);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Level_3");
    auto started = Events("night_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["night"], 3);
    EXPECT_EQ(started[0]["side"], "survivalist");
    EXPECT_EQ(started[0]["scene"], "Level_3");
    auto placed = Events("agent_placed");
    ASSERT_EQ(placed.size(), 5u);
    std::set<int> rooms;
    std::set<std::string> types;
    for (const auto& p : placed) {
        rooms.insert(p["room"].get<int>());
        types.insert(p["survivalist"].get<std::string>());
        // The delays are drawn at random, so the test checks the range of 1.5 to 3 s and not exact
        // values.
        EXPECT_GE(p["delay_ms"].get<int>(), 1500);
        EXPECT_LE(p["delay_ms"].get<int>(), 3000);
    }
    EXPECT_EQ(rooms.size(), 5u) << "one agent a room";
    EXPECT_EQ(types.count("Draco"), 0u) << "never the player's own type";
    auto survivalists = Core().CurrentSurvivalists();
    ASSERT_EQ(survivalists.size(), 6u);
    EXPECT_TRUE(survivalists[0]->IsMine()) << "the player's first";
    EXPECT_NE(Core().GetJoystick(), nullptr) << "a joystick on every night but the very first";
    // One night counted by hand above plus the one just started.
    EXPECT_EQ(Stats().CountNights(), 2);
    EXPECT_EQ(Analytics().Calls.back(), "SendStartNightParent(3)");
}

TEST_F(CoreNight, TheBossesComeAtTenSecondsAtTheBossSpawn) {
    Stats().IncCountNights();
    PlaySurvivalistNight(4);
    MarkNightStart();
    AdvanceTo(9.9);
    EXPECT_TRUE(Core().GetBossFactory()->CurrentBosses().empty());
    EXPECT_TRUE(Events("boss_spawned").empty());
    AdvanceTo(10.05);
    // The bosses drawn before the night are the reference, so the test does not depend on how many
    // night 4 happens to have.
    const auto expected = app.Resolve<IPreGameCoreService>()->LevelGameUserData()->LastGeneratedBosses;
    auto bosses = Core().GetBossFactory()->CurrentBosses();
    ASSERT_EQ(bosses.size(), expected.size());
    auto spawned = Events("boss_spawned");
    ASSERT_EQ(spawned.size(), expected.size());
    // The record's times are in milliseconds of the night, and the spawn must fall on exactly ten
    // seconds.
    for (const auto& s : spawned) EXPECT_EQ(s["t"], 10000);
}

TEST_F(CoreNight, TheTimerWinsAtTheNightsLengthPlusTenWithNoLevelRaiseBelowThePlayersLevel) {
    Stats().IncCountNights();
    for (int i = 0; i < 4; ++i) Stats().IncCurrentLevel();  // level 5: night 2 is below it
    // The balance is read before the night and the reward is added to it later, so the test holds
    // for any starting sum.
    const int rubies = Stats().CountRubies();
    PlaySurvivalistNight(2);
    PutPlayerToSafeBed();
    // The timer starts with the bosses' arrival, hence the extra ten seconds: a night of 120 s
    // would end at 130 s, recorded as 130000.
    const int end = Level(2).TimeNightSecond() + 10;
    app.Harness().Advance(end - 0.1);
    EXPECT_TRUE(Core().IsNightRunning()) << "not before length x 60 + 10";
    EXPECT_TRUE(ResultWindowCalls().empty());
    // Crosses the end by a tenth of a second. The recorded time below then pins the exact moment.
    app.Harness().Advance(0.2);
    EXPECT_FALSE(Core().IsNightRunning());
    auto ended = Events("night_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["t"], end * 1000) << "exactly at the night's length x 60 + 10";
    EXPECT_EQ(ended[0]["win"], true);
    EXPECT_EQ(ResultWindowCalls(), (std::vector<std::vector<std::string>>{{"true", "0", "2", "2"}}));
    EXPECT_EQ(Stats().CountRubies(), rubies + Level(2).RewardWin);
    // The player stays at level 5, because winning night 2 is no progress from there.
    EXPECT_EQ(Stats().CurrentLevelUser(), 5);
    EXPECT_EQ(Analytics().Calls.back(), "SendEndNight(2, true)");
}

TEST_F(CoreNight, EveryBossDeadWinsAtOnceAndTheTimerNeverEndsTheNightAgain) {
    Stats().IncCountNights();
    PlaySurvivalistNight(3);
    MarkNightStart();
    AdvanceTo(10.1);
    KillAllBosses();
    app.Harness().Frames(3);
    EXPECT_FALSE(Core().IsNightRunning());
    ASSERT_EQ(Events("night_ended").size(), 1u);
    // Read after the win has paid, so a second payment would change it.
    const int rubies = Stats().CountRubies();
    // Two seconds past the moment the timer would have ended the night.
    AdvanceTo(Level(3).TimeNightSecond() + 12);
    EXPECT_EQ(Events("night_ended").size(), 1u) << "a night ends once";
    EXPECT_EQ(ResultWindowCalls().size(), 1u);
    EXPECT_EQ(Stats().CountRubies(), rubies);
    // The player may already be gone after the win, so the pointer is checked first.
    if (Survivalist* mine = Core().GetMineSurvivalist()) mine->Kill();
    app.Harness().Frames(2);
    EXPECT_EQ(ResultWindowCalls().size(), 1u) << "no loss after the win";
}

TEST_F(CoreNight, ThePlayersDeathLosesWithTheLossRewardAndOneAttempt) {
    Stats().IncCountNights();
    const int rubies = Stats().CountRubies();
    const int attempts = Stats().CountAttempt();
    PlaySurvivalistNight(5);
    app.Harness().Advance(12);
    Core().GetMineSurvivalist()->Kill();
    app.Harness().Frames(1);
    EXPECT_FALSE(Core().IsNightRunning());
    EXPECT_EQ(ResultWindowCalls(), (std::vector<std::vector<std::string>>{{"false", "0", "-1", "0"}}));
    EXPECT_EQ(Stats().CountRubies(), rubies + Level(5).RewardLose);
    // A lost survivalist night costs an attempt; a lost boss night, tested further down, does not.
    EXPECT_EQ(Stats().CountAttempt(), attempts - 1);
    EXPECT_EQ(Analytics().Calls.back(), "SendEndNight(5, false)");
    auto ended = Events("night_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["win"], false);
    // The attempt is the second entry of the rewards, so the order in which a loss records them
    // matters here.
    EXPECT_EQ(ended[0]["rewards"][1]["reward"], "attempts");
}

TEST_F(CoreNight, TheVeryFirstNightHasNoJoystickAndWalksToBedFourAfterHalfASecond) {
    ASSERT_EQ(Stats().CountNights(), 0);
    PlaySurvivalistNight(1);
    MarkNightStart();
    Survivalist* mine = Core().GetMineSurvivalist();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(Core().GetJoystick(), nullptr);
    EXPECT_TRUE(All<Joystick>().empty());
    for (const auto& p : Events("agent_placed")) EXPECT_NE(p["room"], 4) << "room 4 stays free on night 1";
    // 0.45 and 0.55 s stand on either side of the half second after which the player is sent to
    // bed.
    AdvanceTo(0.45);
    EXPECT_EQ(mine->TargetBed.Get(), nullptr);
    AdvanceTo(0.55);
    EXPECT_EQ(mine->TargetBed.Get(), Core().GetBedByNumber(4));
    // Long enough for the walk. The test never orders it, so lying in bed proves that the night
    // did.
    app.Harness().Advance(12);
    EXPECT_TRUE(mine->IsOnBed.Value()) << "it walked there by itself";
}

TEST_F(CoreNight, LeavingTheFirstNightBeforeTheWalkMovesNobodyAndEndsNothing) {
    PlaySurvivalistNight(1);
    Ref<Survivalist> mine(Core().GetMineSurvivalist());
    // Leaves at 0.2 s, before the walk is due at 0.5 s. The two seconds in the menu then pass that
    // moment, so a delayed order that outlived the scene would reach a destroyed survivalist and
    // be logged as a component error.
    app.Harness().Advance(0.2);
    app.GetEngine().LoadScene("Menu");
    app.Harness().Advance(2);
    EXPECT_FALSE(mine);
    EXPECT_FALSE(Core().IsNightRunning()) << "leaving the scene stops the night";
    EXPECT_EQ(Log::ComponentErrorCount(), 0);
    EXPECT_TRUE(Events("night_ended").empty()) << "leaving is no end";
}

TEST_F(CoreNight, TheFirstWinRaisesTheLevelToTwoAndPaysThirtyRubiesHalfASecondLater) {
    Stats().IncCountNights();
    ASSERT_EQ(Stats().CurrentLevelUser(), 1);
    const int rubies = Stats().CountRubies();
    PlaySurvivalistNight(1);
    // Just past the arrival, so there are bosses to kill and the win comes long before the timer.
    app.Harness().Advance(10.1);
    KillAllBosses();
    app.Harness().Frames(2);
    ASSERT_FALSE(Core().IsNightRunning());
    EXPECT_EQ(Stats().CurrentLevelUser(), 2);
    EXPECT_EQ(Stats().CountRubies(), rubies + Level(1).RewardWin);
    // Two frames after the win the level and the night's reward are in, but the extra rubies must
    // still be waiting for their half second.
    EXPECT_TRUE(All<FirstWinRewardWindow>().empty());
    app.Harness().Advance(0.5);
    EXPECT_EQ(Stats().CountRubies(), rubies + Level(1).RewardWin + 30);
    auto windows = All<FirstWinRewardWindow>();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->CountRubies(), 30);
}

TEST_F(CoreNight, ALevelAboveTwoPaysNoFirstWinReward) {
    Stats().IncCountNights();
    Stats().IncCurrentLevel();
    // Level 1 raised twice gives 3, the same as the night played, so the win still raises the
    // level to 4.
    Stats().IncCurrentLevel();  // level 3
    const int rubies = Stats().CountRubies();
    PlaySurvivalistNight(3);
    app.Harness().Advance(10.1);
    KillAllBosses();
    // A full second is twice the delay of the first-win reward, so a reward wrongly given would
    // have been paid by now.
    app.Harness().Advance(1);
    EXPECT_EQ(Stats().CurrentLevelUser(), 4);
    EXPECT_EQ(Stats().CountRubies(), rubies + Level(3).RewardWin);
    EXPECT_TRUE(All<FirstWinRewardWindow>().empty());
}

TEST_F(CoreNight, BossCardsForEveryKillOfThePlayersTurrets) {
    Stats().IncCountNights();
    PlaySurvivalistNight(2);
    app.Harness().Advance(10.1);
    Survivalist* mine = Core().GetMineSurvivalist();
    // Kills are registered directly, so no turret has to be built. Two Nokis with a Mara between
    // them show that cards are counted by type and not just for the latest kill.
    mine->RegisterKill(TypeBoss::Noki);
    mine->RegisterKill(TypeBoss::Mara);
    mine->RegisterKill(TypeBoss::Noki);
    const int noki = Stats().GetCountBossCards(TypeBoss::Noki);
    const int mara = Stats().GetCountBossCards(TypeBoss::Mara);
    // Ends the night directly, with the card counts read just before, so the differences come from
    // this win.
    Core().WinLevelSurvivalist();
    EXPECT_EQ(Stats().GetCountBossCards(TypeBoss::Noki), noki + 2);
    EXPECT_EQ(Stats().GetCountBossCards(TypeBoss::Mara), mara + 1);
}

TEST_F(CoreNight, FlyingGiftsCreditThePlayerAndAnUnknownKindIsRefused) {
    Stats().IncCountNights();
    PlaySurvivalistNight(2);
    Survivalist* mine = Core().GetMineSurvivalist();
    const float coins = mine->CountCoins.Value(), energy = mine->CountEnergy.Value();
    FlyingGiftData gift;
    gift.Type = TypeFlyingGift::CoinsAndEnergy;
    gift.Count = 40;
    gift.CountSecondary = 7;
    Core().CollectFlyingGift(gift);
    // The gift still carries 7 as its second amount, but a plain coin gift must ignore it: coins
    // rise by 40 + 40 = 80 and energy by 7 once.
    gift.Type = TypeFlyingGift::Coins;
    Core().CollectFlyingGift(gift);
    EXPECT_FLOAT_EQ(mine->CountCoins.Value(), coins + 80);
    EXPECT_FLOAT_EQ(mine->CountEnergy.Value(), energy + 7);
    // A number outside the kinds used above. The refusal has to come before any credit, which the
    // last check confirms.
    gift.Type = static_cast<TypeFlyingGift>(5);
    EXPECT_THROW(Core().CollectFlyingGift(gift), std::out_of_range);
    EXPECT_FLOAT_EQ(mine->CountCoins.Value(), coins + 80) << "nothing credited";
}

TEST_F(CoreNight, ClosestSpawnerKeepsTheFirstListedOnATieAndQueriesSeeOnlyWhatIsThere) {
    Stats().IncCountNights();
    PlaySurvivalistNight(2);
    auto spawners = All<SpawnerBoss>();
    ASSERT_GE(spawners.size(), 1u);
    const Vector2 first = spawners.front()->transform().Position().XY();
    EXPECT_EQ(Core().GetClosestSpawner(first), spawners.front());
    if (spawners.size() >= 2) {
        // the point halfway between two spawners is as near to both
        const Vector2 second = spawners[1]->transform().Position().XY();
        // With spawners at x 0 and 10, the point 5 is equally far from both. Keeping the first
        // listed makes the choice depend on the list's order and not on chance.
        EXPECT_EQ(Core().GetClosestSpawner((first + second) * 0.5f), spawners.front());
        EXPECT_EQ(Core().GetClosestSpawner(second), spawners[1]);
    }
    EXPECT_EQ(Core().GetRandomClosedDoor(), nullptr) << "no door is shut before anybody sleeps";
    // Checked right after the start, while the agents are still waiting out their delays and
    // nobody lies in a bed.
    EXPECT_EQ(Core().GetNotBusyBeds().size(), Core().Rooms().size());
    EXPECT_EQ(Core().GetWanderingSurvivalist(), Core().GetMineSurvivalist());
}

// A level that cannot hold its night refuses it by name before anything is counted.
const SceneRegistration noSpawnerScene{"Level_NoSpawner", [] {
    // A complete level 2 is built and then stripped of its spawners, so the missing spawners are
    // the one thing that can make the night refuse it.
    LevelScene scene = BuildLevelScene(2);
    for (const auto& spawner : scene.spawners) Destroy(&spawner->gameObject());
}};

TEST_F(CoreNight, ALevelWithoutASpawnerOrWithTooFewRoomsRefusesTheNightByName) {
    auto preGame = app.Resolve<IPreGameCoreService>();
    // The night is chosen and drawn step by step because PlaySurvivalistNight asserts that the
    // night runs, and here it must not.
    preGame->SelectNextLevelGame(2);
    preGame->GenerateBossNextLevel();
    preGame->GenerateSurvivalistsNextLevel();
    app.GetEngine().LoadScene("Level_NoSpawner");
    app.Harness().Frames(2);
    EXPECT_FALSE(Core().IsNightRunning());
    EXPECT_EQ(Stats().CountNights(), 0) << "a refused night is not counted";
    EXPECT_EQ(Log::ComponentErrorCount(), 1);
    // The message must name both the scene and what it lacks, so whoever builds levels can find
    // the fault from the log.
    EXPECT_NE(LastError().find("Level_NoSpawner"), std::string::npos) << LastError();
    EXPECT_NE(LastError().find("spawner"), std::string::npos) << LastError();

    // seven agents for a house of six rooms
    preGame->LevelGameUserData()->LastGeneratedSurvivalists.push_back(SurvivalistType::Leather);
    preGame->LevelGameUserData()->LastGeneratedSurvivalists.push_back(SurvivalistType::Billy);
    app.GetEngine().LoadScene("Level_1");
    app.Harness().Frames(2);
    EXPECT_FALSE(Core().IsNightRunning());
    EXPECT_NE(LastError().find("Level_1"), std::string::npos) << LastError();
    EXPECT_NE(LastError().find("free rooms"), std::string::npos) << LastError();
    // The room count has to be checked before the first survivalist is created, or a half-filled
    // house would be left behind.
    EXPECT_TRUE(All<Survivalist>().empty()) << "nobody was placed";
}

// ---- the boss side

TEST_F(CoreNight, ABossNightPlaysNightFifteenInLevelEightWithSixAgents) {
    PlayBossNight(TypeBoss::Mara);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Level_8");
    auto started = Events("night_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["night"], 15);
    EXPECT_EQ(started[0]["side"], "boss");
    // Six agents instead of five, because the player is the boss and takes no room.
    EXPECT_EQ(Events("agent_placed").size(), 6u);
    EXPECT_EQ(Core().CurrentCountSurvivalist(), 6);
    EXPECT_EQ(Core().GetCurrentGameLevelData().CountReincarnations, 3);
    EXPECT_EQ(Stats().CountNights(), 0) << "boss nights are not counted";
    EXPECT_EQ(Analytics().Calls.back(), "SendStartNightChild(2)");
}

TEST_F(CoreNight, TheFeeIsChargedAtTheEntryAndNotWhenLeftAtNineSeconds) {
    // Gives the player enough cards to pay from. The balance is read afterwards, so whatever was
    // there before does not matter.
    Stats().IncCountBossCard(TypeBoss::Noki, 20);
    const int cards = Stats().GetCountBossCards(TypeBoss::Noki);
    PlayBossNight(TypeBoss::Noki);
    // Nine seconds is before the boss enters, so leaving now must cost nothing. The three seconds
    // in the menu pass the tenth second, where a charge left pending would fall.
    app.Harness().Advance(9);
    app.GetEngine().LoadScene("Menu");
    app.Harness().Advance(3);
    EXPECT_EQ(Stats().GetCountBossCards(TypeBoss::Noki), cards);
    EXPECT_EQ(Stats().CurrentBoss(), TypeBoss::Noki) << "the side is unchanged";

    PlayBossNight(TypeBoss::Noki);
    MarkNightStart();
    AdvanceTo(9.9);
    EXPECT_EQ(Stats().GetCountBossCards(TypeBoss::Noki), cards);
    AdvanceTo(10.05);
    // The price is read from the balance data as text and converted, so changing its value there
    // does not break the test.
    const int price = std::stoi(app.Resolve<IStaticDataService>()->GetDataOtherBalance(2, 1));
    EXPECT_EQ(Stats().GetCountBossCards(TypeBoss::Noki), cards - price);
    ASSERT_NE(Core().GetMineBoss(), nullptr);
    // Entering uses up the turn as a boss: the choice goes back to the survivalist side with Draco
    // as soon as the fee is paid.
    EXPECT_EQ(Stats().CurrentSurvivalist(), SurvivalistType::Draco);
    EXPECT_EQ(Stats().CurrentTypeCharacter(), TypeCharacter::Survivalist);
    EXPECT_TRUE(Stats().BossIsAlreadyPlayed(TypeBoss::Noki));
}

TEST_F(CoreNight, ABossNightIsWonWhenTheLastAgentDies) {
    PlayBossNight(TypeBoss::Ven);
    const int rubies = Stats().CountRubies();
    app.Harness().Advance(10.1);
    auto agents = Core().CurrentSurvivalists();
    ASSERT_EQ(agents.size(), 6u);
    // Written as i + 1 < size because the size is unsigned and size - 1 would wrap round to a huge
    // number on an empty list.
    for (size_t i = 0; i + 1 < agents.size(); ++i) agents[i]->Kill();
    app.Harness().Frames(1);
    EXPECT_TRUE(Core().IsNightRunning()) << "one agent is left";
    agents.back()->Kill();
    // No frame is run after the last kill, so the win has to be decided within the Kill call
    // itself.
    EXPECT_FALSE(Core().IsNightRunning());
    EXPECT_EQ(ResultWindowCalls(), (std::vector<std::vector<std::string>>{{"true", "1", "15", "2"}}));
    EXPECT_EQ(Stats().CountRubies(), rubies + Level(15).RewardWin);
    EXPECT_EQ(Stats().CurrentLevelUser(), 1) << "no level raised";
}

TEST_F(CoreNight, ABossNightIsLostWhenThePlayersBossDies) {
    PlayBossNight(TypeBoss::Noki);
    const int rubies = Stats().CountRubies();
    const int attempts = Stats().CountAttempt();
    // One second after the entry, so the player's boss exists and can be killed.
    app.Harness().Advance(11);
    ASSERT_NE(Core().GetMineBoss(), nullptr);
    Core().GetMineBoss()->KillBoss();
    app.Harness().Frames(1);
    EXPECT_FALSE(Core().IsNightRunning());
    EXPECT_EQ(ResultWindowCalls(), (std::vector<std::vector<std::string>>{{"false", "1", "-1", "0"}}));
    EXPECT_EQ(Stats().CountRubies(), rubies + Level(15).RewardLose);
    EXPECT_EQ(Stats().CountAttempt(), attempts) << "no attempt spent";
    EXPECT_EQ(Stats().CurrentSurvivalist(), SurvivalistType::Draco);
}

TEST_F(CoreNight, ABossNightIsLostByTimeAtItsLengthPlusTen) {
    PlayBossNight(TypeBoss::Noki);
    // nothing can break a door: the sleepers outlive the night
    for (Room* room : Core().Rooms()) room->Door->SetInvulnerability(100000);
    // The same length plus ten as on the survivalist side, but here running out of time is a loss,
    // since the sleepers have held out.
    const int end = Level(15).TimeNightSecond() + 10;
    app.Harness().Advance(end - 0.1);
    ASSERT_TRUE(Core().IsNightRunning());
    app.Harness().Advance(0.2);
    EXPECT_FALSE(Core().IsNightRunning());
    auto ended = Events("night_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["t"], end * 1000);
    EXPECT_EQ(ended[0]["win"], false);
}

TEST_F(CoreNight, ASecondBossNightHandlesItsWinOnce) {
    PlayBossNight(TypeBoss::Noki);
    // Leaves the first boss night unfinished. If its handlers stayed attached, the second night's
    // win would be handled twice and give two windows and two end events.
    app.GetEngine().LoadScene("Menu");
    app.Harness().Advance(1);
    PlayBossNight(TypeBoss::Noki);
    app.Harness().Advance(10.1);
    for (Survivalist* agent : Core().CurrentSurvivalists()) agent->Kill();
    app.Harness().Frames(1);
    EXPECT_EQ(ResultWindowCalls().size(), 1u);
    EXPECT_EQ(Events("night_ended").size(), 1u);
}

// ---- replay

TEST(CoreNightReplay, TheSameSeedGivesTheSameRecord) {
    // Plays one night in a game of its own, so nothing but the seed passes between calls. The
    // night count is raised to get an ordinary night and not the scripted first one.
    auto play = [](uint64_t seed) {
        GameApp app({}, seed);
        auto& record = app.GetEngine().Local<NightRecord>();
        record.OpenInMemory();
        app.Harness().Advance(1);
        app.Resolve<IStatsService>()->IncCountNights();
        NightLaunch::StartSurvivalistNight(app.GetEngine(), 4);
        // Forty seconds take in the agents' delays, their walks to bed and the bosses' arrival, so
        // the records hold more than the opening draw.
        app.Harness().Advance(40);
        // The lambda returns by value, so the lines outlive the game that is destroyed when it
        // ends.
        return record.Lines();
    };
    const auto first = play(11);
    EXPECT_EQ(first, play(11));
    // Without this check, a record that ignored the seed altogether would pass as repeatable.
    EXPECT_NE(first, play(12)) << "another seed draws other rooms";
}

}  // namespace
}  // namespace nk
