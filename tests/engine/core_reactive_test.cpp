/*
 * Checks how properties, subjects and events hand values to their handlers, and when a handler
 * stops being called. No engine or frames are involved: delivery happens inside the call to
 * SetValue, OnNext or Raise, so results can be compared right after it. A handler leaves by
 * disposing its subscription, by the end of its owner or of a composite, by Clear, or when an
 * operator such as Take has had enough. Several tests make that happen in the middle of a raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/rx/Observable.h"

namespace nk {
namespace {

TEST(Reactive, PropertyGivesItsValueAtOnceAndOnlyRealChanges) {
    ReactiveProperty<int> coins(5);
    std::vector<int> seen;
    auto s = coins.Subscribe([&](const int& v) { seen.push_back(v); });
    coins.SetValue(5);
    coins.SetValue(7);
    coins.SetValue(7);
    coins.SetValueAndForceNotify(7);
    // The 5 comes from subscribing, and setting 5 again is no change. The first 7 is delivered,
    // the second is dropped as equal, and the forced one gets through.
    EXPECT_EQ(seen, (std::vector<int>{5, 7, 7}));
    s.Dispose();
    coins.SetValue(8);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Reactive, SubjectAndEventDeliverOnlyLaterRaises) {
    Subject<int> subject;
    subject.OnNext(1);
    std::vector<int> seen;
    auto s = subject.Subscribe([&](const int& v) { seen.push_back(v); });
    subject.OnNext(2);
    EXPECT_EQ(seen, std::vector<int>{2});

    Event<int> event;
    int total = 0;
    auto handler = [&](int v) { total += v; };
    auto a = event.Subscribe(handler);
    auto b = event.Subscribe(handler);  // added twice, runs twice
    event.Raise(3);
    EXPECT_EQ(total, 6);
}

TEST(Reactive, ChangingHandlersDuringARaiseIsSafe) {
    Event<> event;
    std::vector<std::string> ran;
    // Declared ahead of the handlers, which capture them by reference. They are assigned when
    // Subscribe returns, before the first Raise can read them.
    Subscription self, other, late;
    self = event.Subscribe([&] {
        ran.push_back("self");
        self.Dispose();  // disposes its own subscription mid-raise
    });
    auto keep = event.Subscribe([&] {
        ran.push_back("keep");
        // The handler added here misses the raise that is under way and first runs in the next
        // one. The check on Active keeps that second raise from adding another.
        if (!late.Active()) late = event.Subscribe([&] { ran.push_back("late"); });
    });
    other = event.Subscribe([&] { ran.push_back("other"); });
    event.Raise();
    EXPECT_EQ(ran, (std::vector<std::string>{"self", "keep", "other"}));
    ran.clear();
    event.Raise();
    EXPECT_EQ(ran, (std::vector<std::string>{"keep", "other", "late"}));

    Event<> clearing;
    int after = 0;
    clearing.Add(Owner::Unowned(), [&] { clearing.Clear(); });
    clearing.Add(Owner::Unowned(), [&] { ++after; });
    clearing.Raise();
    clearing.Raise();
    // Clear takes effect within the running raise: the second handler was still waiting for its
    // turn and is not called even the first time.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(clearing.HandlerCount(), 0u);
}

TEST(Reactive, HandlerExceptionDoesNotStopTheOthers) {
    Event<> event;
    int ran = 0;
    event.Add(Owner::Unowned(), [] { throw std::runtime_error("bad handler"); });
    event.Add(Owner::Unowned(), [&] { ++ran; });
    event.Raise();
    EXPECT_EQ(ran, 1);
}

TEST(Reactive, PermanentHandlersGoWithTheirOwner) {
    Event<int> event;
    auto first = std::make_unique<Lifetime>();
    auto second = std::make_unique<Lifetime>();
    auto token = std::make_shared<int>(0);
    std::vector<std::string> ran;
    // The token is captured by copy, so each stored handler adds one to its use count. A count
    // back at 1 shows that the handlers were destroyed, not merely skipped.
    event.Add(*first, [&, token](int) {
        ran.push_back("first");
        second.reset();  // dies during the raise: its handler is skipped at once
    });
    event.Add(*second, [&, token](int) { ran.push_back("second"); });
    event.Add(Owner::Unowned(), [&](int) { ran.push_back("unowned"); });
    event.Raise(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "unowned"}));
    first.reset();
    // The handlers of ended owners are left out of the count straight away, without another raise
    // in between.
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Raise(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "unowned", "unowned"}));
    EXPECT_EQ(token.use_count(), 1) << "dropped handlers let go of what they hold";

    // An event that is only ever added to still lets go of dead owners' handlers.
    Event<> seldom;
    auto owner = std::make_unique<Lifetime>();
    seldom.Add(*owner, [token] {});
    owner.reset();
    // There is no Raise here, so adding has to clear out the dead handler by itself. Otherwise the
    // token would stay held for as long as the event lives.
    for (int i = 0; i < 40; ++i) seldom.Add(Owner::Unowned(), [] {});
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(seldom.HandlerCount(), 40u);
}

TEST(Reactive, OperatorsSkipTakeWhere) {
    Subject<int> source;
    std::vector<int> seen;
    // The even values are 0, 2, 4 and so on. Skip drops the 0, Take passes 2 and 4 and then ends,
    // so the values from 5 on find no observer.
    auto s = source.AsObservable().Where([](const int& v) { return v % 2 == 0; }).Skip(1).Take(2).Subscribe(
        [&](const int& v) { seen.push_back(v); });
    for (int i = 0; i < 20; ++i) source.OnNext(i);
    EXPECT_EQ(seen, (std::vector<int>{2, 4}));
    EXPECT_EQ(source.ObserverCount(), 0u);  // Take ended the upstream

    // The current value on subscribe uses up the count: the property keeps no observer.
    ReactiveProperty<int> coins(3);
    std::vector<int> first;
    auto once = coins.AsObservable().Take(1).Subscribe([&](const int& v) { first.push_back(v); });
    coins.SetValue(4);
    EXPECT_EQ(first, std::vector<int>{3});
    EXPECT_EQ(coins.ObserverCount(), 0u);
}

TEST(Reactive, CompositeEndsEverything) {
    Event<> event;
    int ran = 0;
    {
        // Leaving this scope disposes both subscriptions. The count of 2 comes from the one raise
        // inside it.
        CompositeDisposable all;
        event.Subscribe([&] { ++ran; }).AddTo(all);
        event.Subscribe([&] { ++ran; }).AddTo(all);
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace nk
