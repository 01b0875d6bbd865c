// The night's HUD read back as a player sees it: the countdowns, the clock, the bosses' lives and
// the survivalists' portraits, on the real night.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Door.h"
#include "game/match/GameCoreCamera.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/BossIcon.h"
#include "game/match/ui/BossIconGroup.h"
#include "game/match/ui/SurvivalistIcon.h"
#include "game/match/ui/Timer.h"
#include "game/match/ui/TimerFirstInstBoss.h"
#include "game/ui/IUIFactoryService.h"
#include "hud_support.h"
#include "match_test_core.h"

namespace nk {
namespace {

using hud::NightScreen;

class HudNight : public NightScreen {};

TEST_F(HudNight, TheBossCountdownReadsNineAtOnceZeroAtNineAndGoesAtTen) {
    StartNight(1);
    TimerFirstInstBoss* countdown = One<TimerFirstInstBoss>();
    ASSERT_NE(countdown, nullptr);
    // A Ref turns false once its object is destroyed, which the raw pointer cannot tell. The last
    // check needs that, because the countdown is expected to be gone by then.
    Ref<TimerFirstInstBoss> ref(countdown);
    EXPECT_EQ(countdown->TimerText()->GetText(), "9 sec") << "9 first, not 10";
    // Four whole seconds have passed at 4.5, so the label has gone from 9 down to 5. The later
    // times sit just past a tick for the same reason: 9.01 comes after the ninth.
    AdvanceTo(4.5);
    EXPECT_EQ(countdown->TimerText()->GetText(), "5 sec");
    AdvanceTo(9.01);
    ASSERT_TRUE(ref);
    EXPECT_EQ(countdown->TimerText()->GetText(), "0 sec");
    AdvanceTo(10.05);
    EXPECT_FALSE(ref) << "gone once the bosses come";
}

TEST_F(HudNight, TheNightsClockCountsDownInMinutesAndSecondsFromTheBossesArrival) {
    StartNight(1);
    // no door falls, so no recovery offer pauses the night
    for (Door* door : GameObject::FindObjectsOfType<Door>()) door->SetInvulnerability(100000);
    EXPECT_TRUE(Shown<Timer>().empty()) << "the clock starts with the bosses";
    AdvanceTo(10.05);
    Timer* clock = One<Timer>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->TextTimer()->GetText(), "02:00") << "night 1 lasts two minutes";
    EXPECT_EQ(LabelOf(*clock, "TextLiveUntilDown"), "Survive until dawn");
    // The clock started at 10 s with 120 s to run. At 13.05 three ticks have passed, leaving 117
    // s, or 01:57; at 70.05 sixty have passed, leaving 01:00. The extra 0.05 keeps each reading
    // clear of the tick itself.
    AdvanceTo(13.05);
    EXPECT_EQ(clock->TextTimer()->GetText(), "01:57");
    AdvanceTo(70.05);
    EXPECT_EQ(clock->TextTimer()->GetText(), "01:00");
}

TEST(TimerFormat, MinutesAndSecondsInTwoDigitsWithoutHours) {
    // The odd cases are the ends of the range: 3725 s is 1 h 2 min 5 s and reads 02:05 because the
    // hours are dropped, and a negative time reads as zero.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},   {9, "00:09"},    {60, "01:00"},   {610, "10:10"},
                                                 {3599, "59:59"}, {3725, "02:05"}, {-3, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Timer::Format(seconds), text) << seconds;
}

TEST_F(HudNight, ATimerRunWithZeroShowsZeroAndStopsAtTheFirstTick) {
    StartNight(1);
    // A length of zero is still a run: the label reads 00:00 at once, but the timer ends only at
    // its first tick a second later, hence the 1.05 s advance below.
    Timer* timer = app.Resolve<IUIFactoryService>()->CreateTimerEndGame(0);
    Ref<Timer> ref(timer);
    EXPECT_EQ(timer->TextTimer()->GetText(), "00:00");
    app.Harness().Advance(1.05);
    // Hiding leaves the component alive, so the Ref must still hold before the timer is asked
    // anything more.
    ASSERT_TRUE(ref);
    EXPECT_FALSE(timer->gameObject().ActiveSelf()) << "the end clock hides itself at 0";
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(HudNight, AStoppedClockStaysWhereItWas) {
    StartNight(1);
    // Two ticks after the start at 10 s the clock reads 01:58. Left running until 20 s it would
    // read 01:50, so the unchanged label shows that Stop took hold.
    AdvanceTo(12.05);
    Timer* clock = One<Timer>();
    ASSERT_NE(clock, nullptr);
    clock->Stop();
    AdvanceTo(20);
    EXPECT_EQ(clock->TextTimer()->GetText(), "01:58");
}

// Night 7: three bosses with two reincarnations each.
TEST_F(HudNight, EachBossShowsItsLivesAndAScarOnceNoneIsLeft) {
    StartNight(7);
    AdvanceTo(10.05);
    BossIconGroup* group = One<BossIconGroup>();
    ASSERT_NE(group, nullptr);
    auto icons = group->Icons();
    ASSERT_EQ(icons.size(), 3u);
    AdvanceTo(25);
    Shot("hud-midnight");
    for (BossIcon* icon : icons) {
        // The total counts the boss's first life as well as its reincarnations: 1 + 2 gives 3/3.
        EXPECT_EQ(icon->TextCounter()->GetText(), "3/3");
        EXPECT_FALSE(icon->IsScarShown());
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // test for the prefix.
        EXPECT_EQ(icon->Portrait()->Sprite().rfind("boss_", 0), 0u) << icon->Portrait()->Sprite();
        EXPECT_FALSE(icon->IsYouShown()) << "the player is no boss tonight";
    }
    const TypeBoss first = Core().GetCurrentGameLevelData().TypeBosses.front();
    AgentBossesFactory& factory = *Core().GetBossFactory();
    // The event is raised by hand, so lives drop on the portraits without any boss having to be
    // fought. The portraits follow the order of TypeBosses, which is why the front type belongs to
    // icons[0].
    factory.BossDecCountLife.Raise(first);
    EXPECT_EQ(icons[0]->TextCounter()->GetText(), "2/3");
    EXPECT_EQ(icons[1]->TextCounter()->GetText(), "3/3") << "only that boss's portrait";
    factory.BossDecCountLife.Raise(first);
    factory.BossDecCountLife.Raise(first);
    EXPECT_EQ(icons[0]->TextCounter()->GetText(), "0/3");
    EXPECT_TRUE(icons[0]->IsScarShown());
    factory.BossDecCountLife.Raise(first);
    EXPECT_EQ(icons[0]->TextCounter()->GetText(), "0/3") << "never below zero";
    EXPECT_TRUE(icons[0]->IsScarShown());
}

TEST_F(HudNight, TwoBossesOfOneTypeCountApartAndAnUnknownTypeIsIgnored) {
    StartNight(7);
    AdvanceTo(10.05);
    // a night record with two bosses of one type, for the portraits alone
    auto core = std::make_shared<MatchTestCore>();
    // One reincarnation makes two lives, so each portrait starts at 2/2. Two lives are enough to
    // see the first Mara used up and the count pass on to the second.
    core->LevelData.CountReincarnations = 1;
    core->LevelData.TypeBosses = {TypeBoss::Mara, TypeBoss::Noki, TypeBoss::Mara};
    BossIconGroup* group = app.Resolve<IUIFactoryService>()->CreateBossIconGroup();
    // The group is given the made-up record in place of the night's own, and must have it before
    // Run builds the portraits from it. The real night still supplies the factory whose event
    // drives them.
    group->Construct(app.Resolve<IStaticDataService>(), core, app.Resolve<IStatsService>());
    AgentBossesFactory& factory = *Core().GetBossFactory();
    group->Run(factory);
    auto icons = group->Icons();
    ASSERT_EQ(icons.size(), 3u);
    auto counts = [&] {
        std::vector<std::string> out;
        for (BossIcon* icon : icons) out.push_back(icon->TextCounter()->GetText());
        return out;
    };
    EXPECT_EQ(counts(), (std::vector<std::string>{"2/2", "2/2", "2/2"}));
    factory.BossDecCountLife.Raise(TypeBoss::Mara);
    factory.BossDecCountLife.Raise(TypeBoss::Mara);
    EXPECT_EQ(counts(), (std::vector<std::string>{"0/2", "2/2", "2/2"})) << "the first Mara until it has none";
    // The event carries only a type, not which boss lost the life. The first Mara is already at
    // 0/2, so this third raise goes to the other one and leaves it at 1/2.
    factory.BossDecCountLife.Raise(TypeBoss::Mara);
    EXPECT_EQ(counts(), (std::vector<std::string>{"0/2", "2/2", "1/2"})) << "then the second";
    factory.BossDecCountLife.Raise(TypeBoss::Ven);
    EXPECT_EQ(counts(), (std::vector<std::string>{"0/2", "2/2", "1/2"})) << "no Ven tonight";
    EXPECT_TRUE(icons[0]->IsScarShown());
    EXPECT_FALSE(icons[2]->IsScarShown());
}

TEST_F(HudNight, APortraitPulsesWhileItsDoorIsAttackedAndNotOnceItsSurvivalistIsKilled) {
    StartNight(1);
    auto icons = Shown<SurvivalistIcon>();
    ASSERT_EQ(icons.size(), 6u);
    SurvivalistIcon* agent = nullptr;
    // Any survivalist but the player's will do, and the loop simply keeps the last one found.
    // Portraits without a survivalist are passed over.
    for (SurvivalistIcon* icon : icons)
        if (icon->GetSurvivalist() && !icon->GetSurvivalist()->IsMine()) agent = icon;
    ASSERT_NE(agent, nullptr);
    Survivalist& survivalist = *agent->GetSurvivalist();
    survivalist.DoorAttacked.Raise(true);
    EXPECT_TRUE(agent->IsPulsing());
    app.Harness().Advance(0.3);
    EXPECT_GT(agent->GetFadedRed()->Alpha(), 0.5f) << "red at the pulse's peak";
    survivalist.DoorAttacked.Raise(false);
    // No frame is run after the event: the end of an attack must stop the pulse and clear the red
    // at once.
    EXPECT_FALSE(agent->IsPulsing());
    EXPECT_EQ(agent->GetFadedRed()->Alpha(), 0.0f);
    // The pulse is started again so that the kill has something to stop.
    survivalist.DoorAttacked.Raise(true);
    survivalist.Kill();
    app.Harness().Frames(1);
    EXPECT_FALSE(agent->IsPulsing()) << "killed: the pulse stops";
    EXPECT_TRUE(agent->IsKilledShown());
    // The portrait may have let go of its survivalist after the kill, so the pointer is asked for
    // again and the event raised only if there is still one to raise it on.
    if (agent->GetSurvivalist()) {
        agent->GetSurvivalist()->DoorAttacked.Raise(true);
        EXPECT_FALSE(agent->IsPulsing()) << "a killed survivalist's door no longer pulses";
    }
}

TEST_F(HudNight, ThePlayersPortraitComesFirstAndATapFindsTheSurvivalistOnlyInBed) {
    StartNight(1);
    auto icons = Shown<SurvivalistIcon>();
    ASSERT_EQ(icons.size(), 6u);
    SurvivalistIcon* mine = nullptr;
    for (SurvivalistIcon* icon : icons)
        if (icon->IsMineShown()) mine = icon;
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->transform().SiblingIndex(), 0);
    Survivalist* player = mine->GetSurvivalist();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player, Core().GetMineSurvivalist());
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    ASSERT_FALSE(player->IsOnBed.Value()) << "night 1 starts with the walk to bed";
    const Vector3 before = camera->transform().Position();
    Tap(mine->gameObject());
    EXPECT_EQ(camera->transform().Position().x, before.x) << "a walking survivalist: the camera stays";
    // The walk gets at most 60 steps of 0.5 s, or 30 s, and the loop ends as soon as the
    // survivalist lies down. The assert after it fails the test if the bed was not reached.
    for (int i = 0; i < 60 && !player->IsOnBed.Value(); ++i) app.Harness().Advance(0.5);
    ASSERT_TRUE(player->IsOnBed.Value());
    // look elsewhere, then back through the portrait
    auto* coreCamera = GameObject::FindObjectOfType<GameCoreCamera>();
    ASSERT_NE(coreCamera, nullptr);
    // The camera is sent 6 units off on both axes, so that the return through the portrait is a
    // move large enough to measure.
    coreCamera->SetPosition(Vector3{player->transform().Position().x + 6, player->transform().Position().y + 6, -10});
    const Vector3 away = camera->transform().Position();
    Tap(mine->gameObject());
    const Vector3 after = camera->transform().Position();
    EXPECT_NE(after.x, away.x) << "the camera comes to the survivalist in bed";
    // Only a smaller distance is asked for, not an exact position, so the test does not depend on
    // the camera centring on the survivalist.
    EXPECT_LT(std::abs(after.x - player->transform().Position().x), std::abs(away.x - player->transform().Position().x));
}

}  // namespace
}  // namespace nk
