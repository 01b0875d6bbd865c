/*
 * Tests how the container builds services and hands them on. Factories are bound by type,
 * optionally under interfaces, and Start makes the instances, following each Resolve inside a
 * factory to what it needs; late injection and then the Initialize hooks come after. Failures
 * surface as logic errors that name the types. The last test joins this to the engine: once a
 * container is set, instantiated templates get their services before Awake.
 */
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "engine/core/Injectable.h"
#include "engine/di/Container.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
struct IReset {
    virtual ~IReset() = default;
};
// Several bases on purpose: IClock and IReset sit at different places inside a Clock, so sharing
// one instance under both needs properly converted pointers.
struct Clock : IClock, IReset, IInitializable {
    explicit Clock(int start) : start(start) {}
    int Now() const override { return start; }
    void Initialize() override { initialised = true; }
    int start;
    bool initialised = false;
};
struct Bank : IInitializable {
    explicit Bank(std::shared_ptr<IClock> clock) : clock(std::move(clock)) {}
    void Initialize() override { order.push_back("bank"); }
    std::shared_ptr<IClock> clock;
    std::vector<std::string> order;
};

TEST(Container, BindsInOrderResolvesConstructorServicesAndSharesOneInstance) {
    Container c;
    std::vector<std::string> made;
    // Bound ahead of the Clock it needs: binding runs no factory, so the order of the Bind calls
    // does not have to follow the dependencies.
    c.Bind<Bank>([&](Container& c) {
         made.push_back("bank");
         return std::make_shared<Bank>(c.Resolve<IClock>());
     }).WithInitialize();
    c.Bind<Clock>([&](Container&) {
         made.push_back("clock");
         return std::make_shared<Clock>(12);
     })
        .As<IClock>()
        .As<IReset>()
        .WithInitialize();
    c.Start();
    // Bank's factory notes "bank" first and then, through its Resolve, sets off Clock's. Clock is
    // nevertheless finished first, and CreationOrder lists finished instances, hence its front is
    // Clock.
    EXPECT_EQ(made, (std::vector<std::string>{"bank", "clock"}));  // asked for first, made first
    EXPECT_EQ(c.CreationOrder().front(), "nk::(anonymous namespace)::Clock");
    auto clock = c.Resolve<Clock>();
    // The cast shifts the Clock pointer to its IClock part, so equal addresses prove the same
    // object and not a second Clock.
    EXPECT_EQ(c.Resolve<IClock>().get(), static_cast<IClock*>(clock.get()));
    EXPECT_EQ(c.Resolve<IReset>().get(), static_cast<IReset*>(clock.get()));
    EXPECT_EQ(c.Resolve<Bank>()->clock->Now(), 12);
    EXPECT_TRUE(clock->initialised);
}

struct A;
struct B;
struct A {
    explicit A(std::shared_ptr<B> b) : b(std::move(b)) {}
    std::shared_ptr<B> b;
};
struct B {
    explicit B(std::shared_ptr<A> a) : a(std::move(a)) {}
    std::shared_ptr<A> a;
};

TEST(Container, CycleAndMissingBindingAreClearErrorsNamingTheTypes) {
    Container c;
    // Each factory needs the other's finished object, so neither can complete. The container has
    // to notice this itself, or the two would call each other until the stack ran out.
    c.Bind<A>([](Container& c) { return std::make_shared<A>(c.Resolve<B>()); });
    c.Bind<B>([](Container& c) { return std::make_shared<B>(c.Resolve<A>()); });
    // Caught by hand instead of with EXPECT_THROW because the message is checked too: it should
    // show the path, such as "A -> ", and not just say that something failed.
    try {
        c.Start();
        FAIL() << "expected a cycle error";
    } catch (const std::logic_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("cycle"), std::string::npos);
        EXPECT_NE(message.find("A -> "), std::string::npos);
        EXPECT_NE(message.find("B"), std::string::npos);
    }
    Container missing;
    missing.Bind<Bank>([](Container& c) { return std::make_shared<Bank>(c.Resolve<IClock>()); });
    try {
        missing.Start();
        FAIL() << "expected a missing-binding error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("IClock"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("needed by"), std::string::npos);
    }
}

TEST(Container, LateInjectionBreaksACycleAndRunsBeforeTheHooks) {
    struct Core : IInitializable {
        std::shared_ptr<Bank> bank;
        bool bankAtInit = false;
        // Keeps what Initialize saw. Checking bank after Start would pass even if the injection
        // had come after the hook.
        void Initialize() override { bankAtInit = bank != nullptr; }
    };
    Container c;
    c.Bind<Core>([](Container&) { return std::make_shared<Core>(); })
        .WithLateInject([](Core& core, Container& c) { core.bank = c.Resolve<Bank>(); })
        .WithInitialize();
    c.Bind<Clock>([](Container&) { return std::make_shared<Clock>(1); }).As<IClock>();
    c.Bind<Bank>([](Container& c) { return std::make_shared<Bank>(c.Resolve<IClock>()); });
    c.Start();
    EXPECT_TRUE(c.Resolve<Core>()->bankAtInit);
}

class Panel : public Component, public Injectable {
public:
    void InjectFrom(Container& c) override { Construct(c.Resolve<IClock>()); }
    void Construct(std::shared_ptr<IClock> clock) { _clock = std::move(clock); }
    // Three outcomes stay apart: the clock's value if injected, -1 if Awake ran without a clock,
    // and the initial 0 if Awake never ran.
    void Awake() override { seenInAwake = _clock ? _clock->Now() : -1; }
    int seenInAwake = 0;

private:
    std::shared_ptr<IClock> _clock;
};

// A namespace-scope object, so the template is registered before the tests run. The Inner child
// carries a Panel as well, to show that injection reaches below the root.
const TemplateRegistration panelTemplate{"Test/Panel", [](GameObject& root) {
                                             root.AddComponent<Panel>();
                                             root.AddChild("Inner").AddComponent<Panel>();
                                         }};

TEST(Container, TemplateComponentsSeeTheirServicesInAwake) {
    GameHarness game;
    Container c;
    c.Bind<Clock>([](Container&) { return std::make_shared<Clock>(33); }).As<IClock>();
    c.Start();
    // Set before Instantiate, since Awake runs during that call and a container set later would
    // come too late for it.
    game.GetEngine().SetContainer(&c);
    auto* panel = Resources::Instantiate("Test/Panel", nullptr, Vector3{1, 2, 0});
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->GetComponent<Panel>()->seenInAwake, 33);
    EXPECT_EQ(game.Find("Panel/Inner").GetComponent<Panel>()->seenInAwake, 33);
    EXPECT_FLOAT_EQ(panel->transform().Position().y, 2);
    // The last argument turns injection off: the container is still set, yet Awake finds no clock
    // and leaves -1.
    auto* plain = Resources::Instantiate("Test/Panel", nullptr, std::nullopt, false);
    EXPECT_EQ(plain->GetComponent<Panel>()->seenInAwake, -1);
    EXPECT_THROW(Resources::Instantiate("Test/Nothing"), std::runtime_error);
    // The engine holds a plain pointer, and c, declared after game, is destroyed before it;
    // without this the engine would be torn down pointing at a dead container.
    game.GetEngine().SetContainer(nullptr);
}

}  // namespace
}  // namespace nk
