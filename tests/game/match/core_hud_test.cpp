// The night's HUD as a player sees it: every piece sits at the screen's edges, shows what it is
// for, and leaves the house in the middle in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/match/Door.h"
#include "game/match/GameCoreService.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"
#include "game/match/ui/BossIconGroup.h"
#include "game/match/ui/ButtonActivateBoosterSurvPayd.h"
#include "game/match/ui/ButtonRepairDoor.h"
#include "game/match/ui/FlyingGiftArea.h"
#include "game/match/ui/HudStandIn.h"
#include "game/match/ui/ResourcesPlayerHUD_View.h"
#include "game/match/ui/SimpleMessagePanel.h"
#include "game/match/ui/SurvivalistIcon.h"
#include "game/match/ui/Timer.h"
#include "game/match/ui/TimerFirstInstBoss.h"
#include "game/ui/IUIFactoryService.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// Starts a survivalist night 1 on a fixed seed and measures time from two frames after the launch.
// Tests move to a moment with AdvanceTo and then collect the pieces on view with Shown, because
// pointers gathered earlier may belong to pieces that have since gone.
class NightHud : public ::testing::Test {
protected:
    NightHud() {
        app.GetEngine().Local<NightRecord>().OpenInMemory();
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        // the very first night: the player walks to bed 4 and lies down, so the bed's buttons come
        NightLaunch::StartSurvivalistNight(app.GetEngine(), 1);
        app.Harness().Frames(2);
        start = app.GetEngine().TimeMicros();
    }
    // Takes a moment counted from start, not a duration, so successive calls do not add up: 3.5
    // and then 13 advances by 9.5 s. A moment already past changes nothing.
    void AdvanceTo(double seconds) {
        const double now = static_cast<double>(app.GetEngine().TimeMicros() - start) / 1e6;
        if (seconds > now) app.Harness().Advance(seconds - now);
    }
    template <typename T>
    std::vector<T*> Shown() {
        std::vector<T*> out;
        // A piece that exists under a switched-off parent is not on view, so the whole chain of
        // parents has to be active.
        for (T* piece : GameObject::FindObjectsOfType<T>(false))
            if (piece->gameObject().ActiveInHierarchy()) out.push_back(piece);
        return out;
    }
    static std::string Caption(Component& piece) {
        nk::Text* text = HudStandIn::Caption(piece.gameObject());
        return text ? text->GetText() : "(none)";
    }
    // The piece's box on the screen meets the middle of it: a third of the width, half the height.
    static bool CoversTheMiddle(Component& piece) {
        auto corners = piece.gameObject().GetComponent<RectTransform>()->WorldCorners();
        // The smallest and largest corner values give the box whatever order the corners come in.
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const Vector2& c : corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        // On a 900 by 1600 screen the middle runs from x 300 to 600 and y 400 to 1200. The
        // comparisons are strict, so a box that ends exactly at x 300 does not count as covering
        // it.
        return x1 > w / 3 && x0 < 2 * w / 3 && y1 > h / 4 && y0 < 3 * h / 4;
    }

    GameApp app{{}, 3};
    int64_t start = 0;
};

TEST_F(NightHud, EveryPieceSitsAtTheEdgesAndLeavesTheHouseInView) {
    // By now the bosses are in and the player has had time to reach the bed, so the clock and the
    // bed's buttons are expected together.
    AdvanceTo(20);
    std::vector<Component*> pieces;
    auto add = [&](auto found, const char* what, size_t atLeast) {
        // The least count keeps the test from passing on an empty screen. Messages take 0 because
        // one need not be showing at this moment.
        EXPECT_GE(found.size(), atLeast) << what;
        pieces.insert(pieces.end(), found.begin(), found.end());
    };
    add(Shown<Timer>(), "the night's clock", 1);
    add(Shown<SurvivalistIcon>(), "the portraits", 6);
    add(Shown<ResourcesPlayerHUD_View>(), "coins and energy", 1);
    add(Shown<BossIconGroup>(), "the bosses", 1);
    add(Shown<FlyingGiftArea>(), "the gifts", 1);
    add(Shown<ButtonRepairDoor>(), "the bed's repair button", 1);
    add(Shown<ButtonActivateBoosterSurvPayd>(), "the bed's booster buttons", 2);
    add(Shown<SimpleMessagePanel>(), "messages", 0);
    // the gifts' area spans the screen its gifts cross on their way; it takes no tap itself
    for (Component* piece : pieces) {
        if (dynamic_cast<FlyingGiftArea*>(piece)) continue;
        EXPECT_FALSE(CoversTheMiddle(*piece)) << piece->gameObject().Name() << " covers the middle of the screen";
    }
}

TEST_F(NightHud, TheClocksCountGameTimeAndTheBossCountdownGoesOnceTheyHaveCome) {
    // no door falls, so no recovery offer pauses the night
    for (Door* door : GameObject::FindObjectsOfType<Door>()) door->SetInvulnerability(100000);
    AdvanceTo(3.5);
    auto countdown = Shown<TimerFirstInstBoss>();
    ASSERT_EQ(countdown.size(), 1u);
    // 10 - 3.5 leaves 6.5 s, shown as whole seconds without rounding up.
    EXPECT_EQ(countdown[0]->TimerText()->GetText(), "6 sec");
    EXPECT_TRUE(Shown<Timer>().empty()) << "the night's clock starts with the bosses";
    AdvanceTo(13);
    EXPECT_TRUE(Shown<TimerFirstInstBoss>().empty()) << "out of the way once the bosses are in";
    // night 1 lasts two minutes from the bosses' arrival at 10 s
    auto clock = Shown<Timer>();
    ASSERT_EQ(clock.size(), 1u);
    // Three seconds after the arrival, 120 - 3 = 117 s are left, which is 1 minute 57.
    EXPECT_EQ(clock[0]->TextTimer()->GetText(), "01:57");
    AdvanceTo(70);
    // The pointer from 13 s is used again, so the clock must be the same object for the whole
    // night. Sixty of its 120 seconds are gone.
    EXPECT_EQ(clock[0]->TextTimer()->GetText(), "01:00");
}

TEST_F(NightHud, EachPortraitShowsItsOwnSurvivalistInARow) {
    AdvanceTo(1);
    auto icons = Shown<SurvivalistIcon>();
    ASSERT_EQ(icons.size(), 6u) << "the player and five agents";
    // Sets drop duplicates, so two portraits with the same picture or the same left edge would
    // leave fewer than six entries.
    std::set<std::string> pictures;
    std::set<float> lefts;
    for (SurvivalistIcon* icon : icons) {
        Image* picture = HudStandIn::Icon(icon->gameObject());
        ASSERT_NE(picture, nullptr);
        // Finding the prefix at position 0 means the sprite's name starts with it.
        EXPECT_EQ(picture->Sprite().rfind("survivalist_", 0), 0u) << picture->Sprite();
        pictures.insert(picture->Sprite());
        lefts.insert(icon->gameObject().GetComponent<RectTransform>()->WorldCorners()[0].x);
    }
    EXPECT_EQ(pictures.size(), 6u) << "six different survivalists";
    EXPECT_EQ(lefts.size(), 6u) << "side by side, not on top of each other";
}

TEST_F(NightHud, AMessageFadesInStaysASecondFadesOutAndGoesDriftingDown) {
    auto ui = app.Resolve<IUIFactoryService>();
    ui->ShowSimpleMessage("Noki get level 2");
    auto shown = Shown<SimpleMessagePanel>();
    ASSERT_EQ(shown.size(), 1u);
    // Held as a Ref so that the last check can see the panel destroyed. The raw text pointer is
    // not used after that point.
    Ref<SimpleMessagePanel> panel(shown[0]);
    EXPECT_EQ(panel->Message(), "Noki get level 2");
    Text* text = panel->_textMessage.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->RaycastTarget()) << "it takes no taps from the night";
    // The checks fall at 0.15, 0.65, 1.35 and 1.55 s of the message's life: fading in, fully
    // shown, fading out and gone.
    app.Harness().Advance(0.15);
    EXPECT_GT(text->Alpha(), 0.2f);
    EXPECT_LT(text->Alpha(), 0.8f) << "fading in";
    app.Harness().Advance(0.5);
    EXPECT_FLOAT_EQ(text->Alpha(), 1);
    const float y = text->transform().Position().y;
    app.Harness().Advance(0.7);  // 1.35 s: fading out, lower than before
    ASSERT_TRUE(panel);
    EXPECT_LT(text->Alpha(), 1);
    EXPECT_LT(text->transform().Position().y, y) << "drifting down";
    app.Harness().Advance(0.2);  // past 1.5 s
    EXPECT_FALSE(panel) << "gone";
}

TEST(HudStandInClock, ShowsMinutesAndTwoDigitSeconds) {
    // Minutes are not padded, unlike on the night's own clock: 610 s is 10 * 60 + 10, so 10:10,
    // while 9 s is 0:09. A negative time shows as zero.
    const std::pair<int, const char*> cases[] = {{0, "0:00"}, {9, "0:09"}, {60, "1:00"}, {610, "10:10"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(HudStandIn::Clock(seconds), text) << seconds;
}

}  // namespace
}  // namespace nk
