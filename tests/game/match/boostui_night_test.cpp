/*
 * Plays a boss night through the loaded scene and checks the booster interface of the player's own
 * boss: the panel that offers a choice at a level, the buttons some boosters put on screen, and
 * the lock and countdown of the boss's skill. A test starts the night with StartAs; the choice
 * tests then repeat one round: UpTo raises the level, Choice finds the panel, Choose answers it.
 * Time is moved by hand through the harness, so timed states are read at offsets from a noted
 * press.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/IStatsService.h"
#include "game/match/Boss.h"
#include "game/match/NightAnswers.h"
#include "game/match/boosters/BoostersLevelBoss.h"
#include "game/match/ui/ButtonActivateBooster.h"
#include "game/match/ui/ButtonSwitchBoosterLevelBoss.h"
#include "game/match/ui/PanelBoosterLevelBoss.h"
#include "game/match/ui/SwitchPanelBoosterLevelBoss.h"
#include "game/match/ui/Timer.h"
#include "hud_support.h"

namespace nk {
namespace {

using T = TypeBoosterLevelBoss;

// The player's boss on a boss night, in English, from the moment it is in the house.
class BossNightUi : public hud::NightScreen {
protected:
    // The boss type and the in-memory record are set up before the night is launched, so the
    // launch finds the right type and whatever it logs can be read back through Lines().
    Boss& StartAs(TypeBoss type) {
        app.Resolve<IStatsService>()->SetCurrentBoss(type);
        app.GetEngine().Local<NightRecord>().OpenInMemory();
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        NightLaunch::StartBossNight(app.GetEngine());
        app.Harness().Frames(2);
        start = app.GetEngine().TimeMicros();
        // Waits at most 40 steps of 0.5, so 20 s, for the boss to appear. The result is returned
        // as a reference, so a boss that never comes has to end in the exception below.
        for (int i = 0; i < 40 && !Core().GetMineBoss(); ++i) app.Harness().Advance(0.5);
        Boss* boss = Core().GetMineBoss();
        if (!boss) throw std::logic_error("the player's boss never came");
        return *boss;
    }
    static void UpTo(Boss& boss, int level) {
        // One call adds one kick, and the level follows by itself when its total is reached. The
        // bound of 10000 ends the loop should the level stop rising.
        for (int i = 0; i < 10000 && boss.GetCurrentNumberLevel() < level; ++i) boss.IncrementExp();
    }
    SwitchPanelBoosterLevelBoss* Choice() {
        // A frame passes first, so that a panel just opened or just destroyed is seen in its
        // settled state. Null means that no panel is shown.
        app.Harness().Frames(1);
        return One<SwitchPanelBoosterLevelBoss>();
    }
    // Taps the offered booster of the kind and lets the panel fade out.
    void Choose(SwitchPanelBoosterLevelBoss& panel, T type) {
        app.Harness().Advance(0.3);
        for (auto* button : panel.Buttons())
            if (button->Type() == type) {
                Tap(button->gameObject());
                app.Harness().Advance(0.3);
                // Leaves at once: the panel may be destroyed during the wait, so the loop must not
                // go on to its other buttons.
                return;
            }
        ADD_FAILURE() << "no choice of kind " << static_cast<int>(type);
    }
    PanelBoosterLevelBoss* LevelButtons() { return One<PanelBoosterLevelBoss>(); }
};

TEST_F(BossNightUi, LevelTwoOffersDefenseAttackSpeedAndAChoiceAppliesIt) {
    Boss& boss = StartAs(TypeBoss::Noki);
    SwitchPanelBoosterLevelBoss* panel = Choice();
    ASSERT_NE(panel, nullptr) << "the first level's choice opens with the boss";
    EXPECT_EQ(panel->Buttons().front()->Booster()->NumberLevel, 1);
    Choose(*panel, T::Attack);
    ASSERT_EQ(Choice(), nullptr);

    UpTo(boss, 2);
    panel = Choice();
    ASSERT_NE(panel, nullptr);
    const auto buttons = panel->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    const struct {
        T type;
        const char* title;
        const char* description;
    } offered[] = {
        {T::Defense, "Defense", "Turrets nearby shoot 5% slower for 3 s."},
        {T::Attack, "Attack", "Doors nearby are repaired 30% slower."},
        {T::Speed, "Speed", "Movement speed +29%."},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(offered[i].title);
        EXPECT_EQ(buttons[i]->Type(), offered[i].type) << "in the order defense, attack, speed";
        EXPECT_EQ(buttons[i]->TitleType()->GetText(), offered[i].title);
        EXPECT_EQ(buttons[i]->Description()->GetText(), offered[i].description);
        EXPECT_EQ(buttons[i]->Booster()->NumberLevel, 2);
    }
    const int64_t before = app.GetEngine().TimeMicros();
    app.Harness().Advance(1);
    Shot("boss-choice-panel");
    EXPECT_GT(app.GetEngine().TimeMicros(), before) << "time runs on while the panel is open";

    // Read before the choice, so the check below holds whatever the first level's booster did. One
    // application gives speed x 1.3; a second one from the extra taps would give x 1.69.
    const float speed = boss.GetMultiplySpeed();
    // the choice, then more taps on the closing panel while it lasts: they choose nothing more
    const std::vector<Ref<ButtonSwitchBoosterLevelBoss>> held(buttons.begin(), buttons.end());
    Tap(buttons[2]->gameObject());
    // The clicks go straight to the handler, so they count even where a tap would no longer reach
    // the button. A Ref yields null once its button is destroyed.
    for (const auto& button : held)
        if (ButtonSwitchBoosterLevelBoss* live = button.Get()) live->OnClickButton();
    app.Harness().Advance(0.3);
    EXPECT_FLOAT_EQ(boss.GetMultiplySpeed(), speed * 1.3f);
    EXPECT_EQ(Choice(), nullptr) << "the panel closed with the choice";
}

TEST_F(BossNightUi, AButtonBoosterTakesItsSlotALaterOneOfTheKindReplacesItAndLevelFiveOffersNothing) {
    Boss& boss = StartAs(TypeBoss::Noki);
    SwitchPanelBoosterLevelBoss* panel = Choice();
    ASSERT_NE(panel, nullptr);
    Choose(*panel, T::Speed);  // faster attacks, by a button
    ASSERT_NE(LevelButtons(), nullptr);
    // Held as a Ref, not a pointer, so that the later checks can tell a button that stayed (true)
    // from one that was destroyed (false).
    Ref<ButtonActivateBooster> speedOne(LevelButtons()->CurrentButton(T::Speed));
    ASSERT_TRUE(speedOne);

    UpTo(boss, 2);
    panel = Choice();
    ASSERT_NE(panel, nullptr);
    Choose(*panel, T::Defense);  // turrets slower, by a button: a second slot
    Ref<ButtonActivateBooster> defenseTwo(LevelButtons()->CurrentButton(T::Defense));
    ASSERT_TRUE(defenseTwo);
    EXPECT_NE(defenseTwo->transform().Position(), speedOne->transform().Position()) << "a place of its own";

    UpTo(boss, 3);
    panel = Choice();
    ASSERT_NE(panel, nullptr);
    Choose(*panel, T::Defense);  // the turrets' stun, by a button of the same slot
    ButtonActivateBooster* defenseThree = LevelButtons()->CurrentButton(T::Defense);
    ASSERT_NE(defenseThree, nullptr);
    EXPECT_FALSE(defenseTwo) << "the level-3 button replaced the level-2 one";
    EXPECT_FLOAT_EQ(defenseThree->Data().DurationCooldown, 30);

    UpTo(boss, 4);
    panel = Choice();
    ASSERT_NE(panel, nullptr);
    Choose(*panel, T::Speed);  // passive: the level-1 button stays
    EXPECT_TRUE(speedOne);
    EXPECT_EQ(LevelButtons()->CurrentButton(T::Speed), speedOne.Get());
    Shot("boss-level-buttons");

    UpTo(boss, 5);
    EXPECT_EQ(Choice(), nullptr) << "no level boosters beyond level 4";
    EXPECT_EQ(Shown<SwitchPanelBoosterLevelBoss>().size(), 0u);
}

// The skill runs 5 s and then cools down for 25 s, so it is locked for 30 s from the press.
// Halfway through the effect, at 2.5 s, the fill is 0.5; at 5.1 s there are 24.9 s left, which the
// countdown rounds up to 00:25.
TEST_F(BossNightUi, MarasSkillButtonLocksForItsEffectAndCooldownAndShowsTheCountdown) {
    Boss& boss = StartAs(TypeBoss::Mara);
    // The level-1 choice is answered first. Its defense booster adds no button, so the skill's
    // button is the only one found.
    if (SwitchPanelBoosterLevelBoss* panel = Choice()) Choose(*panel, T::Defense);
    auto buttons = Shown<ButtonActivateBooster>();
    ASSERT_EQ(buttons.size(), 1u);
    ButtonActivateBooster& button = *buttons.front();
    AdvanceTo(Now() + 1);
    const double pressed = Now();
    Tap(button.gameObject());
    app.Harness().Frames(1);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 0.8f);
    EXPECT_FALSE(button.IsCanActivate());

    AdvanceTo(pressed + 2.5);
    EXPECT_NEAR(button.FillButton()->FillAmount(), 0.5f, 0.05f) << "the fill empties over the effect";
    AdvanceTo(pressed + 5.1);
    Shot("boss-skill-cooldown");
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 1.0f);
    ASSERT_TRUE(button.GetTimer()->gameObject().ActiveSelf());
    EXPECT_EQ(button.GetTimer()->TextTimer()->GetText(), "00:25");

    AdvanceTo(pressed + 10);
    Tap(button.gameObject());
    app.Harness().Frames(1);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 1.0f) << "a press while it cools down does nothing";
    AdvanceTo(pressed + 29.8);
    EXPECT_FALSE(button.IsCanActivate());
    AdvanceTo(pressed + 30.2);
    EXPECT_TRUE(button.IsCanActivate()) << "it answers again 30 s after the press";
    EXPECT_FALSE(button.GetTimer()->gameObject().ActiveSelf()) << "the countdown only hid itself";
    const double again = Now();
    Tap(button.gameObject());
    app.Harness().Frames(1);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 0.8f);
    AdvanceTo(again + 5.3);
    ASSERT_TRUE(button.GetTimer()->gameObject().ActiveSelf()) << "the same countdown runs again";
    EXPECT_EQ(button.GetTimer()->TextTimer()->GetText(), "00:25");
}

TEST_F(BossNightUi, UnattendedTheFirstBoosterOfferedIsTaken) {
    // Set before the start, because the first panel opens together with the boss and is answered
    // without a tap.
    app.GetEngine().Local<NightAnswers>().SetAnswer(NightAnswer::Decline);
    Boss& boss = StartAs(TypeBoss::Noki);
    app.Harness().Advance(0.5);
    EXPECT_TRUE(Shown<SwitchPanelBoosterLevelBoss>().empty()) << "answered";
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MaxHpMultiply, 1.1f) << "the level-1 defense booster";
    int chosen = 0;
    for (const auto& line : app.GetEngine().Local<NightRecord>().Lines())
        if (line.find("level_booster_chosen") != std::string::npos) {
            ++chosen;
            EXPECT_NE(line.find("\"booster\": 0"), std::string::npos) << line;
        }
    EXPECT_EQ(chosen, 1);
}

TEST_F(BossNightUi, ACountdownGoneBeforeItsStartIsSkippedAndTheButtonStillComesBack) {
    StartAs(TypeBoss::Mara);
    if (SwitchPanelBoosterLevelBoss* panel = Choice()) Choose(*panel, T::Defense);
    ButtonActivateBooster& button = *Shown<ButtonActivateBooster>().front();
    Ref<ButtonActivateBooster> alive(button);
    const double pressed = Now();
    button.TryActivateBooster();
    // The countdown is due when the effect ends at 5 s. Removing it right after the press means
    // that this moment, passed at 6 s, finds no timer.
    Destroy(&button.GetTimer()->gameObject());
    AdvanceTo(pressed + 6);
    ASSERT_TRUE(alive);
    EXPECT_EQ(button.GetTimer(), nullptr);
    AdvanceTo(pressed + 30.2);
    EXPECT_TRUE(button.IsCanActivate());
    // and a button gone mid-cooldown takes its timers with it
    button.TryActivateBooster();
    Destroy(&button.gameObject());
    // The second press came at about 30.2 s, so its 30 s cycle would end near 60.2 s. At 70 s
    // whatever it could have left behind is overdue.
    AdvanceTo(pressed + 70);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace nk
