#include <gtest/gtest.h>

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
    Subscription self, other, late;
    self = event.Subscribe([&] {
        ran.push_back("self");
        self.Dispose();  // disposes its own subscription mid-raise
    });
    auto keep = event.Subscribe([&] {
        ran.push_back("keep");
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
    clearing.Add([&] { clearing.Clear(); });
    clearing.Add([&] { ++after; });
    clearing.Raise();
    clearing.Raise();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(clearing.HandlerCount(), 0u);
}

TEST(Reactive, HandlerExceptionDoesNotStopTheOthers) {
    Event<> event;
    int ran = 0;
    event.Add([] { throw std::runtime_error("bad handler"); });
    event.Add([&] { ++ran; });
    event.Raise();
    EXPECT_EQ(ran, 1);
}

TEST(Reactive, OperatorsSkipTakeWhere) {
    Subject<int> source;
    std::vector<int> seen;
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
