/*
 * Checks the easing curves as plain functions, then runs tweens on a live object and reads its
 * values after chosen spans of time. Tweens are set up in a chain of calls, and they move on only
 * when the harness advances the clock. The checks cover loops, sequences, delays, rotation modes,
 * paused game time, and what becomes of a tween that is killed or loses its target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
    // The flash eases read this as their number of flashes, which is why some cases below give a
    // whole number here.
    float overshoot = Easing::kDefaultOvershoot;
};

TEST(Easing, CurvesHitKnownValues) {
    // The values follow from the formulas: OutSine at a third is sin(30 degrees) = 0.5, InExpo at
    // a half is 2^-5 = 1/32, and OutBounce first reaches 1 at 1/2.75.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InOutBack, 0.5f, 0.5f},
        // One flash unless told: the plain shapes.
        {Ease::Flash, 0.25f, 0.25f},
        {Ease::InOutFlash, 0.5f, 0.5f},
        // Two flashes go there and back: at the middle on the end value, at the end back at the start.
        {Ease::Flash, 0.5f, 1.0f, 2},
        {Ease::Flash, 0.75f, 0.5f, 2},
        {Ease::Flash, 1.0f, 0.0f, 2},
        {Ease::InFlash, 0.25f, 0.25f, 2},
        {Ease::OutFlash, 0.75f, 0.25f, 2},
        {Ease::InOutFlash, 1.0f, 1.0f, 3},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-4f)
            << Easing::Name(c.ease) << " at " << c.t << " with " << c.overshoot;
}

TEST(Easing, EveryStandardCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so an ease placed between Linear and InOutBounce is tested too and
    // has to run from 0 to 1.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-5f) << Easing::Name(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-5f) << Easing::Name(ease);
    }
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0);        // pulls back first
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.2f), 1);    // overshoots
}

class TweenTest : public ::testing::Test {
protected:
    GameHarness game;
    // Members are initialised in the order they are declared, so the harness exists before the
    // object is created, and the object before its transform is bound. Keep this order.
    GameObject* object = GameObject::Create("Thing");
    Transform& t = object->transform();
};

TEST_F(TweenTest, UnscaledFadeCompletesWhilePausedAndScaledFadeStands) {
    auto& unscaledGroup = object->AddComponent<CanvasGroup>();
    auto& scaledGroup = object->AddChild("Other").AddComponent<CanvasGroup>();
    bool completed = false;
    unscaledGroup.SetAlpha(0);
    Tweens::Fade(unscaledGroup, 1, 0.2f).SetUnscaledTime().OnComplete(Owner::Unowned(), [&] { completed = true; });
    Tweens::Fade(scaledGroup, 0, 0.2f);
    // Stops game time after both fades were created. From here only the unscaled one can move,
    // while the other keeps its alpha of 1 and still counts as fading.
    Time::SetTimeScale(0);
    game.Advance(0.1);
    EXPECT_GT(unscaledGroup.Alpha(), 0);
    EXPECT_LT(unscaledGroup.Alpha(), 1);
    EXPECT_TRUE(unscaledGroup.IsFading());
    game.Advance(0.1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(unscaledGroup.Alpha(), 1);
    EXPECT_FALSE(unscaledGroup.IsFading());
    EXPECT_EQ(scaledGroup.Alpha(), 1);
    EXPECT_TRUE(scaledGroup.IsFading());  // still waiting for game time
}

TEST_F(TweenTest, YoyoLoopGoesThereAndBack) {
    // Each pass takes 0.5 s and -1 repeats without end. At 1.1 s the third pass is 0.1 s old, a
    // fifth of the way from 1 to 2, hence 1.2.
    Tweens::Scale(t, 2, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    const std::pair<double, float> checkpoints[] = {{0.25, 1.5f}, {0.5, 2}, {0.75, 1.5f}, {1.0, 1}, {1.1, 1.2f}};
    double now = 0;
    for (auto [at, scale] : checkpoints) {
        // Advance takes a span while the checkpoints are absolute times, so the time already
        // passed is taken off.
        game.Advance(at - now);
        now = at;
        EXPECT_NEAR(t.LocalScale().x, scale, 1e-4f) << "at " << at;
    }
}

TEST_F(TweenTest, RestartAndIncrementalLoopsCountTheirSteps) {
    int steps = 0;
    bool done = false;
    Tweens::LocalMoveY(t, 1, 0.2f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental)
        .OnStepComplete(Owner::Unowned(), [&] { ++steps; })
        .OnComplete(Owner::Unowned(), [&] { done = true; });
    // An incremental loop starts where the one before ended: after 0.3 s one whole loop has given
    // 1 and half of the second 0.5. The last loop counts as a step too, besides completing the
    // tween.
    game.Advance(0.3);
    EXPECT_NEAR(t.LocalPosition().y, 1.5f, 1e-4f);
    game.Advance(0.3);
    EXPECT_NEAR(t.LocalPosition().y, 3, 1e-4f);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SequenceRunsAppendJoinIntervalAndCallbacksOnItsTimeline) {
    std::vector<std::string> calls;
    auto seq = Tweens::CreateSequence();
    // The move fills 0 to 1 s and the joined scale starts with it. The interval lasts until 1.5,
    // where the callback sits, and the second move ends at 2.5. InsertCallback takes an absolute
    // time, so it fires at 0.25 although it is added last.
    seq.Append(Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 3, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(Owner::Unowned(), [&] { calls.push_back("after interval"); })
        .Append(Tweens::LocalMove(t, {10, 4, 0}, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Owner::Unowned(), [&] { calls.push_back("early"); });
    seq.OnComplete(Owner::Unowned(), [&] { calls.push_back("complete"); });

    game.Advance(0.5);
    EXPECT_NEAR(t.LocalPosition().x, 5, 1e-4f);
    EXPECT_NEAR(t.LocalScale().x, 3, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"early"});
    game.Advance(1.0);  // 1.5: the interval has just ended
    EXPECT_NEAR(t.LocalPosition().x, 10, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().y, 0, 1e-4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "after interval"}));
    game.Advance(0.5);  // halfway up: this move started from where the first ended
    EXPECT_NEAR(t.LocalPosition().y, 2, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().x, 10, 1e-4f);
    game.Advance(0.6);
    EXPECT_NEAR(t.LocalPosition().y, 4, 1e-4f);
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_FALSE(seq.IsActive());
}

// The fortune wheel: a rotation to an absolute angle three turns away with an out-exponential
// ease, then a marker, then a second's wait.
TEST_F(TweenTest, RotationToAnAbsoluteAngleBeyond360Lands) {
    t.SetLocalRotation(30);
    // This comes to -1232, so the turn from 30 covers 1262 degrees. The angle must not be wrapped
    // on the way, or the checks against it would fail.
    const float target = -17 - 45 * 3 - 1080;
    bool marked = false, done = false;
    float angleAtMarker = 0;
    auto seq = Tweens::CreateSequence();
    seq.Append(Tweens::Rotate(t, target, 7, RotateMode::FastBeyond360).SetEase(Ease::OutExpo))
        .AppendCallback(Owner::Unowned(), [&] {
            marked = true;
            angleAtMarker = t.LocalRotation();
        })
        .AppendInterval(1)
        .OnComplete(Owner::Unowned(), [&] { done = true; });
    game.Advance(1);
    EXPECT_LT(t.LocalRotation(), -360);  // already more than a turn round
    // Seven seconds in, the rotation is over and the marker has run, but the appended second still
    // holds back completion.
    game.Advance(6);
    EXPECT_TRUE(marked);
    EXPECT_FLOAT_EQ(angleAtMarker, target);
    EXPECT_FALSE(done);
    game.Advance(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(t.LocalRotation(), target);
}

TEST_F(TweenTest, FastRotationTakesTheShortWay) {
    t.SetLocalRotation(30);
    // Taking off whole turns, -1132 is the same angle as -52. From 30 that is 82 degrees one way
    // against 278 the other.
    Tweens::Rotate(t, -1132, 1, RotateMode::Fast);
    game.Advance(1);
    EXPECT_NEAR(t.LocalRotation(), -52, 1e-3f);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    auto& image = object->AddComponent<Image>();
    bool completed = false, killed = false;
    // Both callbacks are unowned, so their silence comes from the lost target and not from an
    // owner that has gone.
    auto fade = Tweens::Fade(image, 0, 1).OnComplete(Owner::Unowned(), [&] { completed = true; }).OnKill(Owner::Unowned(), [&] { killed = true; });
    game.Advance(0.5);
    Destroy(object);
    game.Advance(1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killed);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    GameObject& other = object->AddChild("Other");
    bool firstDone = false, secondDone = false;
    auto first = Tweens::LocalMoveY(t, 10, 1).SetEase(Ease::Linear).OnComplete(Owner::Unowned(), [&] { firstDone = true; });
    Tweens::LocalMoveY(other.transform(), 10, 1).OnComplete(Owner::Unowned(), [&] { secondDone = true; });
    game.Advance(0.5);
    first.Kill();
    // Killing by target returns how many tweens it ended. With true the tween first jumps to its
    // end value and its completion callback runs, whereas the plain Kill above leaves the value at
    // 5.
    EXPECT_EQ(Tweens::Kill(other.transform(), true), 1);
    EXPECT_NEAR(t.LocalPosition().y, 5, 1e-4f);
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(other.transform().LocalPosition().y, 10);
    game.Advance(1);
    EXPECT_NEAR(t.LocalPosition().y, 5, 1e-4f);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtItsStart) {
    Tweens::LocalMoveY(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    game.Advance(0.3);
    EXPECT_EQ(t.LocalPosition().y, 0);
    t.SetLocalPosition({0, 6, 0});  // moved during the delay
    // The delay ends here, and the start value is read now: half a second later the tween is
    // midway from 6 to 10, at 8. A start value taken at creation would give 5.
    game.Advance(0.2);
    game.Advance(0.5);
    EXPECT_NEAR(t.LocalPosition().y, 8, 1e-4f);
}

TEST_F(TweenTest, RunningTweenIgnoresLateSettings) {
    LogCapture log;
    auto tween = Tweens::LocalMoveY(t, 10, 1).SetEase(Ease::Linear);
    game.Advance(0.5);
    // Has no effect but a logged message. At 0.6 s the linear ease gives 6, where InQuad would
    // give 3.6.
    tween.SetEase(Ease::InQuad);
    game.Advance(0.1);
    EXPECT_NEAR(t.LocalPosition().y, 6, 1e-4f);
    EXPECT_TRUE(log.Contains("already running"));
}

}  // namespace
}  // namespace nk
