/*
 * Exercises coroutine waits, timed streams, the game clock and the random source by stepping a
 * simulated engine and checking what has happened after each step. Except for the random test,
 * each test builds a GameHarness before it creates objects or subscriptions, and time then moves
 * only through its Advance and Frames calls, 0.02 s a frame at time scale 1. The coroutine tests
 * start a Host routine, step the clock and read the marks that the routine left. The stream tests
 * count callbacks or record their times instead.
 */
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// The routines append to marks only when they get past a wait, or at the start of Inner, so its
// contents and order show which waits have ended. They are member coroutines and reach marks
// through this, so the component has to outlive their running.
class Host : public Component {
public:
    std::vector<std::string> marks;
    Routine WaitGame(double seconds) {
        co_await WaitForSeconds(seconds);
        marks.push_back("game");
    }
    Routine WaitReal(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        marks.push_back("real");
    }
    Routine Forever() {
        for (;;) {
            // The wait comes before the mark, so starting the routine records nothing and each
            // later frame adds exactly one "tick".
            co_await NextFrame();
            marks.push_back("tick");
        }
    }
    Routine Inner() {
        marks.push_back("inner-start");
        co_await WaitForSeconds(0.1);
        marks.push_back("inner-end");
    }
    Routine AwaitLoad(std::shared_ptr<AsyncOperation> op) {
        // The operation is taken by value, so the coroutine frame shares ownership of it for the
        // whole wait.
        co_await WaitFor(op);
        marks.push_back("loaded");
    }
    Routine Outer() {
        co_await Inner();
        marks.push_back("outer-end");
    }
    // Predicates that own what they capture: a Ref, a string too long for the small-string buffer,
    // a shared token to see when they are let go.
    Routine UntilGone(Ref<GameObject> target, std::string label, std::shared_ptr<int> token) {
        {
            // The predicate is a named local, so the wait holds a copy of its own. The enclosing
            // braces end the local's life before the mark is made, which leaves only the
            // parameters holding the captures.
            auto gone = [target, label, token] { return !target && !label.empty(); };
            co_await WaitUntil(gone);
        }
        marks.push_back("until " + label);
        // Looping on keeps the coroutine frame and its parameters alive, so a test can tell the
        // release of the predicate from the end of the routine.
        for (;;) co_await NextFrame();
    }
    Routine WhileThere(Ref<GameObject> target, std::string label, std::shared_ptr<int> token) {
        {
            auto there = [target, label, token] { return target && !label.empty(); };
            co_await WaitWhile(there);
        }
        marks.push_back("while " + label);
        for (;;) co_await NextFrame();
    }
    Routine NestedUntilGone(Ref<GameObject> target, std::string label, std::shared_ptr<int> token) {
        // The arguments are copied into a second coroutine frame, so both the parent and the child
        // hold the token while the child waits.
        co_await UntilGone(target, label, token);
    }
};

TEST(Routines, GameTimeWaitStallsAtTimeScaleZeroWhileRealTimeDoesNot) {
    GameHarness game;
    auto& host = GameObject::Create("Host")->AddComponent<Host>();
    host.StartCoroutine(host.WaitGame(0.5));
    host.StartCoroutine(host.WaitReal(0.5));
    game.Advance(0.2);
    Time::SetTimeScale(0);
    game.Advance(1.0);
    EXPECT_EQ(host.marks, std::vector<std::string>{"real"});
    Time::SetTimeScale(1);
    // Game time reaches 0.2 + 0.28 = 0.48 s, one frame short of the 0.5 s wait.
    game.Advance(0.28);
    EXPECT_EQ(host.marks.size(), 1u);
    game.Advance(0.02);  // 0.2 + 0.3 s of game time
    EXPECT_EQ(host.marks, (std::vector<std::string>{"real", "game"}));
}

TEST(Routines, NestedRoutineRunsAtOnceAndTheParentWaitsForIt) {
    GameHarness game;
    auto& host = GameObject::Create("Host")->AddComponent<Host>();
    auto handle = host.StartCoroutine(host.Outer());
    // No frame has run yet: StartCoroutine carries Outer into Inner and up to its first wait
    // before it returns.
    EXPECT_EQ(host.marks, std::vector<std::string>{"inner-start"});
    game.Advance(0.2);
    EXPECT_EQ(host.marks, (std::vector<std::string>{"inner-start", "inner-end", "outer-end"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST(Routines, EndWithTheirHostAndCanBeStopped) {
    GameHarness game;
    auto* go = GameObject::Create("Host");
    auto& host = go->AddComponent<Host>();
    auto handle = host.StartCoroutine(host.Forever());
    game.Frames(3);
    EXPECT_EQ(host.marks.size(), 3u);
    // Deactivation ends the routine rather than pausing it, and the handle reports so without
    // another frame.
    go->SetActive(false);
    EXPECT_TRUE(handle.IsDone());
    go->SetActive(true);
    auto second = host.StartCoroutine(host.Forever());
    game.Frames(1);
    second.Stop();
    game.Frames(2);
    // Three ticks from the first routine and one from the second. A first routine revived by the
    // reactivation, or a second one that outlived Stop, would push the count past 4.
    EXPECT_EQ(host.marks.size(), 4u);
    auto third = host.StartCoroutine(host.Forever());
    Destroy(go);
    game.Frames(2);
    // Only the handle is read here, as marks belongs to the destroyed component.
    EXPECT_TRUE(third.IsDone());
}

TEST(Routines, WaitPredicatesMayHoldRefsAndStringsAndAreLetGoWhenTheWaitEnds) {
    GameHarness game;
    auto* target = GameObject::Create("Target");
    auto& host = GameObject::Create("Host")->AddComponent<Host>();
    const std::string label = "a label long enough to live on the heap";
    auto token = std::make_shared<int>(0);
    host.StartCoroutine(host.UntilGone(Ref<GameObject>(target), label, token));
    host.StartCoroutine(host.WhileThere(Ref<GameObject>(target), label, token));
    game.Frames(3);
    EXPECT_TRUE(host.marks.empty());
    // The test's own token plus three holders in each of two routines: 1 + 2 * 3 = 7.
    EXPECT_EQ(token.use_count(), 7) << "each routine's parameter, local and waiting predicate hold one";
    // Destroying the object turns the Refs false, which makes UntilGone's condition true and
    // WhileThere's false, so both waits end.
    Destroy(target);
    game.Frames(2);
    EXPECT_EQ(host.marks, (std::vector<std::string>{"until " + label, "while " + label}));
    // The test's token and one parameter in each of the two live frames: 1 + 2 = 3.
    EXPECT_EQ(token.use_count(), 3) << "the predicates went with their waits; the frames still run";
}

TEST(Routines, AWaitingPredicateGoesWithItsHostEvenWhileItsHandleIsKept) {
    GameHarness game;
    auto* target = GameObject::Create("Target");
    auto* hostObject = GameObject::Create("Host");
    auto& host = hostObject->AddComponent<Host>();
    auto token = std::make_shared<int>(0);
    Ref<GameObject> targetRef(target);
    RoutineHandle nested = host.StartCoroutine(host.NestedUntilGone(targetRef, "nested, on a Ref", token));
    game.Frames(2);
    EXPECT_FALSE(nested.IsDone());
    // The target stays alive, so the predicate never comes true and only the loss of the host can
    // end the wait.
    Destroy(hostObject);
    game.Frames(2);
    EXPECT_TRUE(nested.IsDone());
    // Only the test's own token is left, so parent frame, child frame and predicate are all gone
    // although the handle still exists.
    EXPECT_EQ(token.use_count(), 1);
}

TEST(Routines, WaitForAnAsyncSceneLoad) {
    static const SceneRegistration target{"RoutineSceneTarget", [] {}};
    GameHarness game;
    auto* go = GameObject::Create("Runner");
    // The runner must outlive the scene change, or its routine would end with it before it could
    // mark "loaded".
    DontDestroyOnLoad(go);
    auto& host = go->AddComponent<Host>();
    auto op = Engine::Current().LoadSceneAsync("RoutineSceneTarget");
    // Holds the load back from completing, so the five frames below show the routine really
    // waiting on the operation.
    op->allowSceneActivation = false;
    host.StartCoroutine(host.AwaitLoad(op));
    game.Frames(5);
    EXPECT_TRUE(host.marks.empty());
    op->allowSceneActivation = true;
    game.Frames(2);
    EXPECT_EQ(host.marks, std::vector<std::string>{"loaded"});
}

TEST(Routines, PersistentHostSurvivesASceneLoad) {
    static const SceneRegistration a{"RoutineSceneA", [] { GameObject::Create("InA"); }};
    static const SceneRegistration b{"RoutineSceneB", [] { GameObject::Create("InB"); }};
    GameHarness game;
    game.LoadScene("RoutineSceneA");
    auto* go = GameObject::Create("Runner");
    DontDestroyOnLoad(go);
    auto& host = go->AddComponent<Host>();
    auto handle = host.StartCoroutine(host.Forever());
    // A Ref can be tested after its object is destroyed by the load, where a raw pointer would
    // dangle.
    Ref<GameObject> inA(game.TryFind("InA"));
    Engine::Current().LoadScene("RoutineSceneB");
    game.Frames(3);
    EXPECT_FALSE(inA);
    EXPECT_NE(game.TryFind("InB"), nullptr);
    EXPECT_FALSE(handle.IsDone());
    // One tick for each of the three frames, so the scene change cost the routine none.
    EXPECT_EQ(host.marks.size(), 3u);
}

TEST(Streams, IntervalWithSkipAndCountTicksOnWholeSeconds) {
    GameHarness game;
    std::vector<double> at;
    // Skip drops the tick at 1 s and Take keeps the next twenty, at 2 to 21 s. The 30 s run goes
    // well past that to show that the stream stops.
    auto subscription = Rx::Interval(1.0).Skip(1).Take(20).Subscribe(
        [&](const int64_t&) { at.push_back(Time::TimeSeconds()); });
    game.Advance(30);
    ASSERT_EQ(at.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(at[i], 2.0 + i);
}

TEST(Streams, TimerOnRealTimeIgnoresTheTimeScaleAndDisposedTimerNeverFires) {
    GameHarness game;
    int real = 0, game_ = 0, cancelled = 0;
    auto s1 = Rx::Timer(0.2, TimeKind::Real).Subscribe([&] { ++real; });
    auto s2 = Rx::Timer(0.2).Subscribe([&] { ++game_; });
    auto s3 = Rx::Timer(0.1).Subscribe([&] { ++cancelled; });
    // Disposed before the first frame, so its callback must stay silent even once 0.1 s of game
    // time has gone by.
    s3.Dispose();
    Time::SetTimeScale(0);
    game.Advance(0.5);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game_, 0);
    Time::SetTimeScale(1);
    game.Advance(0.5);
    EXPECT_EQ(game_, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(Streams, SubscriptionAddedToAComponentEndsWithItsObject) {
    GameHarness game;
    int frames = 0;
    auto* go = GameObject::Create("Owner");
    // Host serves here only as a component to tie the subscription to; none of its routines run.
    auto& counter = go->AddComponent<Host>();
    Rx::EveryUpdate().Subscribe([&] { ++frames; }).AddTo(counter);
    game.Frames(2);
    Destroy(go);
    game.Frames(3);
    EXPECT_EQ(frames, 3);  // the destroying frame still raised before destruction
}

TEST(Time, FixedStepsFollowGameTimeAndHeadlessFramesAreExact) {
    GameHarness game;
    int steps = 0;
    auto s = Rx::EveryFixedUpdate().Subscribe([&] { ++steps; });
    game.Advance(10);
    EXPECT_EQ(Time::FrameCount(), 500);
    // 10 s at 0.02 s makes 500 frames, with one fixed step in each at time scale 1.
    EXPECT_EQ(steps, 500);
    EXPECT_EQ(Time::TimeMicros(), 10'000'000);
    Time::SetTimeScale(0);
    game.Advance(1);
    EXPECT_EQ(steps, 500);
    EXPECT_EQ(Time::UnscaledTimeMicros(), 11'000'000);
    Time::SetTimeScale(0.5f);
    game.Advance(1);
    // One second at half scale is 0.5 s of game time, or 25 more fixed steps: 500 + 25.
    EXPECT_EQ(steps, 525);
}

TEST(RandomSource, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    auto draw = [] {
        Random::InitState(42);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) values.push_back(Random::Value());
        values.push_back(static_cast<float>(Random::Range(3, 7)));
        return values;
    };
    // Each call seeds again before drawing, so the two runs must agree in all 50 floats and the
    // integer drawn after them.
    EXPECT_EQ(draw(), draw());
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        EXPECT_GE(v, 3);
        // The integer range leaves out its upper bound, giving 3 to 6, while the float range below
        // may return either end.
        EXPECT_LT(v, 7);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty integer range yields its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Two separate generators with equal seeds must shuffle equal lists into the same order.
    RandomGenerator a(9), b(9);
    std::vector<int> x{1, 2, 3, 4, 5, 6}, y = x;
    Shuffle(x, a);
    Shuffle(y, b);
    EXPECT_EQ(x, y);
}

}  // namespace
}  // namespace nk
