// The night's windows answered by taps on the real night: the door's recovery offer, a boss's
// second life, leaving the night, and the result and first-win windows.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/DoorData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/NightAnswers.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/ExitNightWindow.h"
#include "game/match/ui/FirstWinRewardWindow.h"
#include "game/match/ui/RecoveryDoorWindow.h"
#include "game/match/ui/ReincarnationWindow.h"
#include "game/match/ui/WinLoseWindow.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "hud_support.h"

namespace nk {
namespace {

// An ad network whose ads are always there and always watched to their end, paying as the real
// service does.
class WatchedAds final : public IAdsService {
public:
    // The stats are the same service the tests read, so a payment made by an ad shows up in
    // Stats().
    explicit WatchedAds(std::shared_ptr<IStatsService> stats) : _stats(std::move(stats)) {}
    bool available = true;
    int shown = 0;

    void ShowRewardAdsUpgradeBuilding(BuildingBase&, WindowUpgradeBuilding&) override {}
    bool IsAvailableAds() const override { return available; }
    // Pays first and calls the action afterwards, so the rubies are already counted when the
    // action leaves the night. A reward of 30 adds 60.
    void ShowRewardAdsWinLose(int reward, std::function<void()> action) override {
        ++shown;
        _stats->IncCountRubies(2 * reward);
        action();
    }
    // The door is raised before the offer goes, and the offer is closed without wrecking, since an
    // ordinary close counts as a refusal and brings the door down.
    void ShowAdsRecovery(Door& door, RecoveryDoorWindow& window) override {
        ++shown;
        door.Recovery();
        window.CloseWithoutWreck();
    }
    void ShowAdsReincarnation(Boss& boss, ReincarnationWindow& window) override {
        ++shown;
        window.CloseWithoutKill();
        boss.StartReincarnation();
    }
    void ShowFlyingGiftAds(const FlyingGiftData&) override { ++shown; }

private:
    std::shared_ptr<IStatsService> _stats;
};

class HudWindows : public hud::NightScreen {
protected:
    IStatsService& Stats() { return *app.Resolve<IStatsService>(); }
    // The service only adds, so the difference is passed: asking for 100 with 30 in hand adds 70,
    // and asking for 0 adds -30.
    void SetRubies(int rubies) { Stats().IncCountRubies(rubies - Stats().CountRubies()); }
    // Finds the door through its survivalist, skipping rooms that have none. The result is null
    // while no door belongs to the player, so the tests look for it only once the player is in
    // bed.
    Door* PlayersDoor() {
        Survivalist* mine = Core().GetMineSurvivalist();
        for (Room* room : Core().Rooms())
            if (room->Door && room->Door->GetSurvivalist() == mine) return room->Door.Get();
        return nullptr;
    }
    // Night 1 with the player in bed behind its door and the bosses in.
    Door& PlayerInBed() {
        StartNight(1);
        Survivalist* mine = Core().GetMineSurvivalist();
        // Waits up to 60 steps of 0.5 s for the player to lie down. If the walk takes longer than
        // 10.1 s, the AdvanceTo below does nothing, because that moment has already passed.
        for (int i = 0; i < 60 && !mine->IsOnBed.Value(); ++i) app.Harness().Advance(0.5);
        EXPECT_TRUE(mine->IsOnBed.Value());
        AdvanceTo(10.1);
        Door* door = PlayersDoor();
        EXPECT_NE(door, nullptr);
        return *door;
    }
    // Fells the door with one blow by lifting the boss's damage multiplier above the door's full
    // health: 200 HP gives 1200. A boss must already be in, as the first of the current ones does
    // the hitting.
    void BreakDown(Door& door) {
        Boss* boss = Core().GetBossFactory()->CurrentBosses().front();
        boss->BoosterValuesBoss.MultiplyDamage = static_cast<float>(door.MaxHp) + 1000;
        door.TakeDamage(*boss);
    }
    // Real-time frames: a paused night moves only its windows' fades.
    void Frames(int count) { app.Harness().Frames(count); }
    void Fade() { app.Harness().Advance(0.3); }
};

TEST_F(HudWindows, TheRecoveryOfferPausesTheNightAndItsRubiesRaiseTheDoorOnceForADoubleTap) {
    Door& door = PlayerInBed();
    Ref<Door> doorRef(door);
    // More than one payment's worth is needed here: with only the price in hand, the second tap
    // would fail for lack of rubies and a double charge could not be seen.
    SetRubies(100);
    BreakDown(door);
    RecoveryDoorWindow* offer = One<RecoveryDoorWindow>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(app.GetEngine().TimeScale(), 0.0f) << "the night waits for the answer";
    EXPECT_EQ(offer->TextPriceRubies()->GetText(), std::to_string(DoorData::PriceRubiesRecovery));
    EXPECT_FALSE(offer->ButtonRecoveryAds()->IsInteractable()) << "no ads tonight";
    Fade();
    Shot("hud-recovery");
    // Game time is noted between two fades. The second fade runs its full length while this value
    // stays put, which shows that the windows do not move on the night's clock.
    const int64_t paused = app.GetEngine().TimeMicros();
    Fade();
    EXPECT_EQ(app.GetEngine().TimeMicros(), paused) << "game time stands still";
    Tap(offer->ButtonRecoveryRubies()->gameObject());
    Tap(offer->ButtonRecoveryRubies()->gameObject());  // during the closing fade
    Fade();
    ASSERT_TRUE(doorRef);
    EXPECT_EQ(Stats().CountRubies(), 100 - DoorData::PriceRubiesRecovery) << "paid once";
    EXPECT_EQ(door.GetCurrentNumberLevel(), 2);
    // MaxHp is read after the recovery, so the door has to be full by the measure of its new
    // level.
    EXPECT_EQ(door.CurrentHp.Value(), door.MaxHp);
    EXPECT_TRUE(Shown<RecoveryDoorWindow>().empty());
    EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);
}

TEST_F(HudWindows, TooFewRubiesKeepTheOfferOpenAndTheNightPaused) {
    Door& door = PlayerInBed();
    // One ruby short is the closest a player can come without being able to pay.
    SetRubies(DoorData::PriceRubiesRecovery - 1);
    BreakDown(door);
    RecoveryDoorWindow* offer = One<RecoveryDoorWindow>();
    ASSERT_NE(offer, nullptr);
    Fade();
    Tap(offer->ButtonRecoveryRubies()->gameObject());
    Frames(2);
    EXPECT_EQ(Shown<NotEnoughCurrencyWindow>().size(), 1u);
    // One() would give null if a second offer had opened, so this checks both that the offer is
    // the same one and that it is alone.
    EXPECT_EQ(One<RecoveryDoorWindow>(), offer);
    EXPECT_EQ(app.GetEngine().TimeScale(), 0.0f);
    EXPECT_EQ(Stats().CountRubies(), DoorData::PriceRubiesRecovery - 1);
}

TEST_F(HudWindows, AWatchedAdRecoversTheDoorForNothing) {
    Door& door = PlayerInBed();
    SetRubies(0);
    BreakDown(door);
    RecoveryDoorWindow* offer = One<RecoveryDoorWindow>();
    ASSERT_NE(offer, nullptr);
    auto ads = std::make_shared<WatchedAds>(app.Resolve<IStatsService>());
    // The offer opened with no ads to show. It is given the watched ones and run again on the same
    // door, which is what makes its ad button pressable.
    offer->Construct(app.Resolve<IStaticDataService>(), ads, app.Resolve<IStatsService>());
    offer->Run(door);
    EXPECT_TRUE(offer->ButtonRecoveryAds()->Interactable());
    Fade();
    Tap(offer->ButtonRecoveryAds()->gameObject());
    Fade();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(door.CurrentHp.Value(), door.MaxHp);
    EXPECT_FALSE(door.IsWrecked());
    EXPECT_EQ(Stats().CountRubies(), 0);
    EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);
}

TEST_F(HudWindows, ClosingTheRecoveryOfferWrecksTheDoorAndTimeRunsAgain) {
    Door& door = PlayerInBed();
    Ref<Door> doorRef(door);
    BreakDown(door);
    RecoveryDoorWindow* offer = One<RecoveryDoorWindow>();
    ASSERT_NE(offer, nullptr);
    Fade();
    TapChild(*offer, "ButtonClose");
    Fade();
    // Refusing may leave a wrecked door or remove it altogether. The Ref is asked first, so a door
    // that is gone is not touched.
    EXPECT_TRUE(!doorRef || door.IsWrecked());
    EXPECT_TRUE(Shown<RecoveryDoorWindow>().empty());
    EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);
    const int64_t before = app.GetEngine().TimeMicros();
    app.Harness().Advance(1);
    EXPECT_GT(app.GetEngine().TimeMicros(), before);
}

TEST_F(HudWindows, TheReincarnationOfferSpendsOneAttemptForADoubleTap) {
    StartNight(1);
    AdvanceTo(10.1);
    Boss* boss = Core().GetBossFactory()->CurrentBosses().front();
    // Two attempts make a double spend visible, as it would leave 0 instead of 1. The tokens are
    // cleared so that the offer has to show its ad icon.
    Stats().IncCountAttempt(2 - Stats().CountAttempt());
    Stats().IncCountSkipAds(-Stats().CountSkipAds());
    app.Resolve<IUIFactoryService>()->ShowReincarnationWindow(*boss);
    ReincarnationWindow* offer = One<ReincarnationWindow>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(app.GetEngine().TimeScale(), 0.0f);
    EXPECT_FALSE(offer->IsSkipAdsIconShown()) << "no token: the ad icon";
    Fade();
    Tap(offer->ButtonAttempt()->gameObject());
    Tap(offer->ButtonAttempt()->gameObject());
    Fade();
    EXPECT_EQ(Stats().CountAttempt(), 1) << "one attempt for one life";
    EXPECT_TRUE(Shown<ReincarnationWindow>().empty());
    EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);
}

TEST_F(HudWindows, ClosingTheReincarnationOfferKillsTheBoss) {
    StartNight(1);
    AdvanceTo(10.1);
    Boss* boss = Core().GetBossFactory()->CurrentBosses().front();
    Ref<Boss> bossRef(boss);
    // With no attempts left the attempt button must be dead, and closing is the answer under test.
    Stats().IncCountAttempt(-Stats().CountAttempt());
    app.Resolve<IUIFactoryService>()->ShowReincarnationWindow(*boss);
    ReincarnationWindow* offer = One<ReincarnationWindow>();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->ButtonAttempt()->Interactable()) << "no attempt to spend";
    Fade();
    TapChild(*offer, "ButtonClose");
    Fade();
    // The boss may be destroyed already or merely struck off the factory's list; either one counts
    // as killed.
    EXPECT_TRUE(!bossRef || Core().GetBossFactory()->CurrentBosses().empty());
    EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);
}

TEST_F(HudWindows, LeavingTheNightLoadsTheMenuWithNoReward) {
    StartNight(1);
    AdvanceTo(12);
    const int rubies = Stats().CountRubies();
    const int attempts = Stats().CountAttempt();
    // The window is created directly, because this test is about what leaving does. The way to it
    // through the level's button has a test of its own below.
    app.Resolve<IUIFactoryService>()->CreateElementUI<ExitNightWindow>("ExitNightWindow");
    ExitNightWindow* window = One<ExitNightWindow>();
    ASSERT_NE(window, nullptr);
    Fade();
    Tap(window->ButtonExitNight()->gameObject());
    Frames(3);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
    // The service is taken from the game's container rather than from the scene, so it can still
    // be asked after the menu has replaced the night.
    EXPECT_FALSE(Core().IsNightRunning());
    EXPECT_EQ(Stats().CountRubies(), rubies);
    EXPECT_EQ(Stats().CountAttempt(), attempts);
    EXPECT_TRUE(GameObject::FindObjectsOfType<WinLoseWindow>(true).empty()) << "no end of night";
}

TEST_F(HudWindows, TheExitButtonOfTheNightOpensTheLeaveWindow) {
    StartNight(1);
    app.Harness().Frames(1);
    GameObject* button = nullptr;
    for (Button* b : GameObject::FindObjectsOfType<Button>())
        if (b->gameObject().Name() == "ButtonExitNight") button = &b->gameObject();
    ASSERT_NE(button, nullptr) << "the level's way out";
    Tap(*button);
    Fade();
    EXPECT_EQ(Shown<ExitNightWindow>().size(), 1u);
}

// ---- the result

class HudResult : public HudWindows {
protected:
    // Wins by killing the bosses, so it has to wait until they have arrived at 10 s. The few
    // frames let the night come to its end, which is asserted before a test goes looking for the
    // result window.
    void Win() {
        AdvanceTo(10.1);
        for (Boss* boss : Core().GetBossFactory()->CurrentBosses()) boss->KillBoss();
        Frames(3);
        ASSERT_FALSE(Core().IsNightRunning());
    }
    void Lose() {
        AdvanceTo(12);
        Core().GetMineSurvivalist()->Kill();
        Frames(3);
        ASSERT_FALSE(Core().IsNightRunning());
    }
    // Turns each card into one string of sprite and count, such as "boss_mara_face 2", in the
    // order the cards stand in the window. Picture, number and order can then be compared
    // together.
    std::vector<std::string> Cards(WinLoseWindow& window) {
        std::vector<std::string> out;
        for (CardBossPanel* panel : window.BossCardGroup()->GetComponentsInChildren<CardBossPanel>())
            out.push_back(panel->ImageBossIcon()->Sprite() + " " + panel->TextCountCard()->GetText());
        return out;
    }
    int Level() { return app.Resolve<IPreGameCoreService>()->LevelGameUserData()->GetNumberLevel(); }
};

TEST_F(HudResult, AWonNightShowsTheWinGroupTheMemonsTheRewardAndTheCardsInFirstKillOrder) {
    StartNight(2);
    Survivalist* mine = Core().GetMineSurvivalist();
    // Mara, Noki, Mara gives two cards, not three: Mara's comes first with 2, because it fell
    // first, and Noki's follows with 1.
    mine->RegisterKill(TypeBoss::Mara);
    mine->RegisterKill(TypeBoss::Noki);
    mine->RegisterKill(TypeBoss::Mara);
    Win();
    WinLoseWindow* window = One<WinLoseWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Child(*window, "WinGroup")->ActiveSelf());
    EXPECT_FALSE(Child(*window, "LoseGroup")->ActiveSelf());
    EXPECT_EQ(LabelOf(*window, "TextCountMemon"), "x" + std::to_string(window->CountMemons()));
    EXPECT_GT(window->CountMemons(), 0);
    const GameLevelData level = app.Resolve<IStaticDataService>()->GameLevelsData()->GetLevelData(2);
    // LabelOf takes the first child of that name, hidden ones included, so the search is kept to
    // the group that belongs to this result.
    EXPECT_EQ(LabelOf(*Child(*window, "WinGroup"), "TextCount"),
              std::to_string(level.RewardWin));
    auto cards = Cards(*window);
    // Only the first two cards are pinned down, which leaves room for further ones from the bosses
    // killed by Win().
    ASSERT_GE(cards.size(), 2u);
    EXPECT_EQ(cards[0], "boss_mara_face 2");
    EXPECT_EQ(cards[1], "boss_noki_face 1");
    EXPECT_FALSE(window->AdsRewardButton()->gameObject().ActiveSelf()) << "no ads: only the menu button";
    Fade();
    Shot("hud-win");
    EXPECT_NE(window->Sounds()->Source()->Clip(), nullptr) << "the win tune";
}

TEST_F(HudResult, ALostNightShowsXZeroTheTemplatesMemonAndTheLossReward) {
    StartNight(2);
    Lose();
    WinLoseWindow* window = One<WinLoseWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Child(*window, "WinGroup")->ActiveSelf());
    EXPECT_TRUE(Child(*window, "LoseGroup")->ActiveSelf());
    EXPECT_EQ(LabelOf(*window, "TextCountMemon"), "x0");
    EXPECT_EQ(Child(*window, "ImageMemon")->GetComponent<Image>()->Sprite(), "memon");
    const GameLevelData level = app.Resolve<IStaticDataService>()->GameLevelsData()->GetLevelData(2);
    EXPECT_EQ(LabelOf(*Child(*window, "LoseGroup"), "TextCount"),
              std::to_string(level.RewardLose));
    EXPECT_TRUE(Cards(*window).empty()) << "no boss life taken";
    Fade();
    Shot("hud-loss");
}

TEST_F(HudResult, TheMenuButtonLoadsTheMenu) {
    StartNight(2);
    Lose();
    WinLoseWindow* window = One<WinLoseWindow>();
    ASSERT_NE(window, nullptr);
    Fade();
    Tap(window->RewardButton()->gameObject());
    Frames(2);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
}

TEST_F(HudResult, AWatchedAdDoublesTheRewardAndLoadsTheMenu) {
    StartNight(2);
    Win();
    WinLoseWindow* window = One<WinLoseWindow>();
    ASSERT_NE(window, nullptr);
    auto ads = std::make_shared<WatchedAds>(app.Resolve<IStatsService>());
    window->Construct(app.Resolve<IStaticDataService>(), app.Resolve<IPreGameCoreService>(),
                      app.Resolve<ISceneLoaderService>(), ads, app.Resolve<IGameCoreService>(),
                      app.Resolve<IMemonsFactoryService>());
    // The button was hidden while there were no ads, and has to be brought up to date with the new
    // service before it can be tapped.
    window->UpdateAdsButton();
    // The balance is read after the win, so the sum below covers only what the ad pays: a reward
    // of 30 has to add exactly 60.
    const int rubies = Stats().CountRubies();
    const int reward = window->GetCountRewardWin();
    Fade();
    Tap(window->AdsRewardButton()->gameObject());
    Frames(2);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(Stats().CountRubies(), rubies + 2 * reward);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
}

TEST_F(HudResult, TheBossSideShowsNoCards) {
    StartNight(2);
    // A kill is on record, so the missing cards come from the window being the boss side's and not
    // from an empty list.
    Core().GetMineSurvivalist()->RegisterKill(TypeBoss::Mara);
    Win();
    app.Resolve<IUIFactoryService>()->CreateWinLosePanel(true, TypeCharacter::Boss, -1, 0);
    auto windows = Shown<WinLoseWindow>();
    // The win has already put up a window of its own, so two are on screen and the boss side's has
    // to be picked out by its type.
    ASSERT_EQ(windows.size(), 2u);
    for (WinLoseWindow* window : windows)
        if (window->Type() == TypeCharacter::Boss) {
            EXPECT_TRUE(Cards(*window).empty());
        }
}

TEST_F(HudResult, TheFirstWinReadsXThirtyAndItsButtonAsksForARating) {
    StartNight(1);
    Win();
    // The first-win window is looked for only 0.6 s after the win, which gives it time to come up.
    app.Harness().Advance(0.6);
    FirstWinRewardWindow* window = One<FirstWinRewardWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CountRubiesText()->GetText(), "x30");
    Fade();
    Shot("hud-first-win");
    TapChild(*window, "ButtonOk");
    Fade();
    EXPECT_TRUE(Shown<FirstWinRewardWindow>().empty());
    EXPECT_NE(app.GetEngine().FindByPath("RootUI/ReviewWindow"), nullptr);
}

}  // namespace
}  // namespace nk
