/*
 * Checks the timing of deferred work: timers, next-frame actions, coroutine waits and fixed steps.
 * Small components start that work from a chosen callback, the harness or a bare TimerQueue moves
 * time on, and counters show when and how often it ran. Times given to the timers are whole
 * microseconds, while waits and harness advances are in seconds. Three rules run through the
 * tests: work ends with its owner, a throwing callback harms nothing but itself, and results do
 * not depend on frame lengths.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Owner.h"
#include "engine/core/TimerQueue.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Runs a hook once, late in the frame: after the next-frame phase, before destruction.
class LateHook : public Component {
public:
    std::function<void()> once;
    void LateUpdate() override {
        // The exchange empties the member before the function runs, so a later frame finds nothing
        // to call. The function itself lives on as a temporary until the call is over.
        if (once) std::exchange(once, nullptr)();
    }
};

class Plain : public Component {};

enum class OwnerKind { DestroyedComponent, EndedLifetime, Unowned };

struct Deferral {
    const char* name;
    std::function<void(Engine&, Owner, std::function<void()>)> schedule;
};

TEST(Owners, DeferredCallbacksOfAGoneOwnerAreDroppedUnrun) {
    const Deferral deferrals[] = {
        {"game timer",
         [](Engine& e, Owner o, std::function<void()> f) {
             // Due 0.1 seconds from now, well after the owner has gone at the end of this frame
             // but well within the one second the test advances.
             e.GameTimers().Schedule(o, e.TimeMicros() + 100'000, f);
         }},
        {"real timer",
         [](Engine& e, Owner o, std::function<void()> f) {
             e.RealTimers().Schedule(o, e.UnscaledTimeMicros() + 100'000, f);
         }},
        {"periodic timer",
         [](Engine& e, Owner o, std::function<void()> f) {
             e.GameTimers().Schedule(o, e.TimeMicros() + 100'000, f, 100'000);
         }},
        {"next-frame action", [](Engine& e, Owner o, std::function<void()> f) { e.NextFrame(o, f); }},
        {"Rx next-frame action", [](Engine&, Owner o, std::function<void()> f) { Rx::NextFrame(o, f); }},
    };
    // Five ways to defer and three kinds of owner give 15 runs, each with a harness of its own so
    // that no callback carries over.
    for (const Deferral& deferral : deferrals) {
        for (OwnerKind kind : {OwnerKind::DestroyedComponent, OwnerKind::EndedLifetime, OwnerKind::Unowned}) {
            SCOPED_TRACE(Str(deferral.name, ", owner kind ", static_cast<int>(kind)));
            GameHarness game;
            Engine& engine = game.GetEngine();
            auto* ownerObject = GameObject::Create("Owner");
            auto& component = ownerObject->AddComponent<Plain>();
            auto lifetime = std::make_unique<Lifetime>();
            auto& hook = GameObject::Create("Hook")->AddComponent<LateHook>();
            int ran = 0;
            hook.once = [&] {
                Owner owner = kind == OwnerKind::DestroyedComponent ? Owner(component)
                              : kind == OwnerKind::EndedLifetime    ? Owner(*lifetime)
                                                                    : Owner::Unowned();
                deferral.schedule(engine, owner, [&ran] { ++ran; });
                // The owner goes at the end of this very frame, before the callback is due.
                if (kind == OwnerKind::DestroyedComponent) Destroy(ownerObject);
                // A Lifetime ends at once on reset, whereas the component above is only marked and
                // goes when the frame ends. Both are gone before the callback falls due.
                if (kind == OwnerKind::EndedLifetime) lifetime.reset();
            };
            game.Advance(1.0);
            // The unowned case is the control: it proves that the callback would have run. More
            // than one run is allowed because the periodic timer repeats.
            if (kind == OwnerKind::Unowned) {
                EXPECT_GT(ran, 0);
            } else {
                EXPECT_EQ(ran, 0);
            }
        }
    }
}

TEST(Owners, APeriodicTimerStopsWithItsOwner) {
    GameHarness game;
    Engine& engine = game.GetEngine();
    auto* ownerObject = GameObject::Create("Owner");
    auto& component = ownerObject->AddComponent<Plain>();
    int ticks = 0;
    engine.GameTimers().Schedule(component, engine.TimeMicros() + 100'000, [&] { ++ticks; }, 100'000);
    game.Advance(0.5);
    // The ticks fall at 0.1, 0.2, 0.3, 0.4 and 0.5 seconds, so one due exactly at the end of the
    // advance counts.
    EXPECT_EQ(ticks, 5);
    Destroy(ownerObject);
    game.Advance(1.0);
    EXPECT_EQ(ticks, 5);
    // The timer is really taken out of the queue. An unchanged tick count alone could also mean
    // that it is still stored and skipped each time.
    EXPECT_EQ(engine.GameTimers().Pending(), 0u);
}

// Where a probe starts its routine.
enum class StartIn { Awake, Start, Update, FixedUpdate };

// Counts fixed steps as they begin; made before the probes so it steps first.
class StepClock : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct Seen {
    // The value -1 means that the routine never reached that point, so a probe that did not start
    // fails the first check instead of passing by chance.
    int before = -1, after = -1;
};

class Probe : public Component {
public:
    Probe(StartIn where, bool fixedStep, StepClock& clock, Seen& seen)
        : _where(where), _fixedStep(fixedStep), _clock(clock), _seen(seen) {}
    void Awake() override { Begin(StartIn::Awake); }
    void Start() override { Begin(StartIn::Start); }
    void Update() override { Begin(StartIn::Update); }
    void FixedUpdate() override { Begin(StartIn::FixedUpdate); }

private:
    void Begin(StartIn now) {
        // Each callback reports here under its own name and only the chosen one starts the
        // routine. Update and FixedUpdate repeat, so the flag keeps it to a single start.
        if (now != _where || _begun) return;
        _begun = true;
        StartCoroutine(_fixedStep ? AwaitStep() : AwaitFrame());
    }
    Routine AwaitFrame() {
        _seen.before = Time::FrameCount();
        co_await NextFrame();
        _seen.after = Time::FrameCount();
    }
    Routine AwaitStep() {
        // The clock steps before the probe, so a count read inside a step already includes that
        // step. A read outside a step gives the steps completed so far. In both cases the next
        // step adds exactly one.
        _seen.before = _clock.steps;
        co_await NextFixedStep();
        _seen.after = _clock.steps;
    }

    StartIn _where;
    bool _fixedStep;
    StepClock& _clock;
    Seen& _seen;
    bool _begun = false;
};

// Makes the probe inside a frame: in Update, or in a fixed step.
class Spawner : public Component {
public:
    Spawner(bool inFixedStep, std::function<void()> spawn)
        : _inFixedStep(inFixedStep), _spawn(std::move(spawn)) {}
    void Update() override {
        if (!_inFixedStep) Spawn();
    }
    void FixedUpdate() override {
        if (_inFixedStep) Spawn();
    }

private:
    void Spawn() {
        // Emptied before the call, so one probe is made although Update and FixedUpdate come round
        // again.
        if (_spawn) std::exchange(_spawn, nullptr)();
    }
    bool _inFixedStep;
    std::function<void()> _spawn;
};

TEST(NextWaits, ResumeInTheNextFrameOrStepWhereverTheRoutineStarted) {
    struct Case {
        const char* name;
        StartIn where;
        bool fixedStep;         // NextFixedStep, else NextFrame
        bool spawnInFixedStep;  // the probe is made in a fixed step, else in Update
    };
    const Case cases[] = {
        {"next frame from Awake", StartIn::Awake, false, false},
        {"next frame from Start", StartIn::Start, false, false},
        {"next frame from Update", StartIn::Update, false, false},
        {"next frame from FixedUpdate", StartIn::FixedUpdate, false, false},
        {"next step from Awake in a step", StartIn::Awake, true, true},
        {"next step from FixedUpdate", StartIn::FixedUpdate, true, false},
        {"next step from Start", StartIn::Start, true, false},
        {"next step from Update", StartIn::Update, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        auto& clock = GameObject::Create("Clock")->AddComponent<StepClock>();
        Seen seen;
        // The function captures the clock, the case and the result by reference. That holds
        // because it runs during the frames stepped below, within the same pass of the loop.
        GameObject::Create("Spawner")->AddComponent<Spawner>(c.spawnInFixedStep, [&] {
            GameObject::Create("Probe")->AddComponent<Probe>(c.where, c.fixedStep, clock, seen);
        });
        game.Frames(6);
        ASSERT_GE(seen.before, 0);
        // An exact difference of one catches both errors: 0 would mean resuming in the same frame
        // or step, and 2 would mean that one was missed.
        EXPECT_EQ(seen.after, seen.before + 1);
    }
}

TEST(NextWaits, EngineActionsRunInTheNextFrameInTheOrderQueued) {
    GameHarness game;
    Engine& engine = game.GetEngine();
    const int base = engine.FrameCount();
    std::vector<std::pair<std::string, int>> ran;
    auto note = [&](const char* name) { ran.emplace_back(name, engine.FrameCount() - base); };
    // This Update first runs in frame 1, ahead of that frame's next-frame phase. Its action must
    // still wait for frame 2 and not slip into the phase about to run.
    auto& hook = GameObject::Create("Hook")->AddComponent<Spawner>(false, [&] {
        engine.NextFrame(Owner::Unowned(), [&] { note("queued in Update"); });
    });
    (void)hook;
    engine.NextFrame(Owner::Unowned(), [&] {
        note("first");
        engine.NextFrame(Owner::Unowned(), [&] { note("queued by an action"); });
    });
    game.Frames(4);
    // In frame 1 Update queues its action first, then "first" runs and queues another. Both are
    // due in frame 2 and run in the order in which they were queued.
    const std::vector<std::pair<std::string, int>> expected{
        {"first", 1}, {"queued in Update", 2}, {"queued by an action", 2}};
    EXPECT_EQ(ran, expected);
}

TEST(TimerRuns, APeriodTooFarBehindSkipsTicksWithAWarningAndKeepsTicking) {
    LogCapture log;
    TimerQueue queue;
    int ticks = 0;
    // First due at 1 with a period of 1, so a run up to 1,000,000 finds a million ticks due at
    // once. A single run delivers 10,000 of them and skips the rest.
    queue.Schedule(Owner::Unowned(), 1, [&] { ++ticks; }, 1);
    queue.Run(1'000'000);
    EXPECT_EQ(ticks, 10'000);
    EXPECT_TRUE(log.Contains("behind")) << "skipped ticks are logged";
    ASSERT_EQ(queue.Pending(), 1u) << "the timer keeps running";
    // Running to the same time again adds nothing, so the skipped ticks are dropped for good and
    // not made up later.
    queue.Run(1'000'000);
    EXPECT_EQ(ticks, 10'000);
    queue.Run(1'000'001);
    EXPECT_EQ(ticks, 10'001) << "back on its period, from the first tick after the skip";
}

TEST(TimerRuns, ACallbackThrowingAnythingLosesNoOtherTimer) {
    LogCapture log;
    TimerQueue queue;
    std::vector<std::string> ran;
    queue.Schedule(Owner::Unowned(), 10, [&] { ran.push_back("a"); });
    // An int, like the string thrown below, does not derive from std::exception. The queue has to
    // catch it without a type to ask for a message, and logs it as an unknown exception.
    queue.Schedule(Owner::Unowned(), 20, [] { throw 42; });
    queue.Schedule(
        Owner::Unowned(), 20,
        [&] {
            ran.push_back("periodic");
            throw std::string("not a std::exception");
        },
        100);
    queue.Schedule(Owner::Unowned(), 30, [&] { ran.push_back("c"); });
    queue.Schedule(Owner::Unowned(), 40, [] { throw std::runtime_error("plain failure"); });
    queue.Schedule(Owner::Unowned(), 50, [&] { ran.push_back("e"); });
    EXPECT_NO_THROW(queue.Run(60));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "periodic", "c", "e"}));
    EXPECT_TRUE(log.Contains("unknown exception"));
    EXPECT_TRUE(log.Contains("plain failure"));
    // The periodic timer first fired at 20 with a period of 100, so it is due again at exactly
    // 120.
    EXPECT_NO_THROW(queue.Run(120));
    EXPECT_EQ(ran.back(), "periodic") << "a throwing periodic timer still ticks";
}

class Waiter : public Component {
public:
    std::vector<std::string> marks;
    Routine ThrowsOnSecondLook() {
        co_await WaitUntil([looks = 0]() mutable -> bool {
            // The first look returns false so that the routine is left waiting. The throw then
            // comes from a later check of the condition.
            if (looks++ == 0) return false;
            throw 7;
        });
        marks.push_back("thrower");
    }
    Routine UntilTrue() {
        co_await WaitUntil([] { return true; });
        marks.push_back("true at once");
    }
    Routine Later() {
        co_await WaitUntil([looks = 0]() mutable { return looks++ > 0; });
        marks.push_back("later");
    }
};

TEST(FrameGuards, AWaitConditionThrowingAnythingEndsOnlyItsRoutine) {
    GameHarness game;
    LogCapture log;
    Engine& engine = game.GetEngine();
    auto& waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    auto thrower = waiter.StartCoroutine(waiter.ThrowsOnSecondLook());
    waiter.StartCoroutine(waiter.UntilTrue());
    waiter.StartCoroutine(waiter.Later());
    int timers = 0;
    // Both timers are already due when they are added. Their firing shows that the rest of the
    // frame's work goes on despite the throwing condition.
    engine.GameTimers().Schedule(Owner::Unowned(), engine.TimeMicros(), [&] { ++timers; });
    engine.RealTimers().Schedule(Owner::Unowned(), engine.UnscaledTimeMicros(), [&] { ++timers; });
    EXPECT_NO_THROW(game.Frames(2));
    EXPECT_EQ(waiter.marks, (std::vector<std::string>{"true at once", "later"}));
    // The routine has ended and is not left waiting forever, although it never reached its mark.
    EXPECT_TRUE(thrower.IsDone());
    EXPECT_EQ(timers, 2);
    EXPECT_TRUE(log.Contains("wait condition"));
}

class Sleeper : public Component {
public:
    int woke = 0;
    Routine Sleep(double seconds, bool real) {
        if (real) {
            co_await WaitForSecondsRealtime(seconds);
        } else {
            co_await WaitForSeconds(seconds);
        }
        ++woke;
    }
};

TEST(HugeWaits, MeanNeverInsteadOfWrapping) {
    // In microseconds these exceed a signed 64-bit count, which ends near 9.22e18: 9.3e12 seconds
    // is 9.3e18, just past the limit. A wrapped result would be negative, and so due at once.
    for (double seconds : {std::numeric_limits<double>::infinity(), 1e300, 1e13, 9.3e12}) {
        SCOPED_TRACE(seconds);
        GameHarness game;
        auto& sleeper = GameObject::Create("Sleeper")->AddComponent<Sleeper>();
        sleeper.StartCoroutine(sleeper.Sleep(seconds, false));
        sleeper.StartCoroutine(sleeper.Sleep(seconds, true));
        int fired = 0;
        auto timer = Rx::Timer(seconds).Subscribe([&] { ++fired; });
        auto realTimer = Rx::Timer(seconds, TimeKind::Real).Subscribe([&] { ++fired; });
        auto interval = Rx::Interval(seconds).Subscribe([&] { ++fired; });
        auto* doomed = GameObject::Create("Doomed");
        Ref<GameObject> doomedRef(doomed);
        Destroy(doomed, seconds);
        game.Advance(2.0);
        EXPECT_EQ(sleeper.woke, 0);
        EXPECT_EQ(fired, 0);
        EXPECT_TRUE(doomedRef);
    }
}

// The fixed step at which each game-time timer fired, for a run of frames of the given lengths.
std::vector<int> StepsAtWhichTimersFire(const std::vector<int64_t>& framePattern) {
    GameHarness game;
    Engine& engine = game.GetEngine();
    std::vector<int> fired;
    for (int64_t at : {100000, 330000, 500000, 770000})
        engine.GameTimers().Schedule(Owner::Unowned(), at, [&] {
            // Game timers fire from within a fixed step and not once per frame, which is what
            // frees the result from the frame lengths.
            EXPECT_TRUE(engine.InFixedStep());
            fired.push_back(static_cast<int>(engine.FixedStepCount()));
        });
    // The pattern repeats until one second of game time has passed, which covers the last timer at
    // 770,000.
    for (size_t i = 0; engine.TimeMicros() < 1000000; ++i) engine.Tick(framePattern[i % framePattern.size()]);
    return fired;
}

TEST(FixedStep, GameTimersFireOnTheSameStepAtAnyFrameRate) {
    const std::vector<int> headless = StepsAtWhichTimersFire({20000});
    // These numbers fit steps of 20,000 microseconds with each time rounded up to a whole step:
    // 330,000 is 16.5 steps and fires on 17, while 500,000 is exactly 25.
    EXPECT_EQ(headless, (std::vector<int>{5, 17, 25, 39}));
    EXPECT_EQ(StepsAtWhichTimersFire({16667}), headless);
    // Some of these frames are shorter than a step and some span more than two, yet the timers
    // must fire on the same steps.
    EXPECT_EQ(StepsAtWhichTimersFire({16000, 33000, 7000, 50000}), headless);
}

}  // namespace
}  // namespace nk
