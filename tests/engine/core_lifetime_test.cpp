#include <gtest/gtest.h>

#include "engine/Core.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Counts its callbacks into counters that outlive it.
struct Counts {
    int awake = 0, start = 0, update = 0, destroyed = 0, deleted = 0;
};

class Counted : public Component {
public:
    explicit Counted(Counts& counts) : _counts(counts) {}
    ~Counted() override { ++_counts.deleted; }
    void Awake() override { ++_counts.awake; }
    void Start() override { ++_counts.start; }
    void Update() override { ++_counts.update; }
    void OnDestroy() override { ++_counts.destroyed; }

private:
    Counts& _counts;
};

int LiveObjectsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* go : Engine::Current().Objects())
        if (go->Name() == name) ++n;
    return n;
}

TEST(Lifetime, ChildMadeUnderADyingParentGoesWithIt) {
    Counts counts;
    GameHarness game;
    auto* parent = GameObject::Create("Parent");
    Destroy(parent);
    GameObject& late = parent->AddChild("Late");
    late.AddComponent<Counted>(counts);
    Ref<GameObject> lateRef(late);
    game.Frames(1);
    EXPECT_EQ(lateRef.Get(), nullptr);
    EXPECT_EQ(LiveObjectsNamed("Late"), 0);
    EXPECT_TRUE(GameObject::FindObjectsOfType<Counted>(true).empty());
    EXPECT_EQ(counts.deleted, 1);
    EXPECT_EQ(counts.update, 0);
}

TEST(Lifetime, ChildMovedOutFromUnderADyingParentStillGoes) {
    Counts counts;
    GameHarness game;
    auto* parent = GameObject::Create("Parent");
    GameObject& child = parent->AddChild("Child");
    child.AddComponent<Counted>(counts);
    Ref<GameObject> childRef(child);
    Destroy(parent);
    child.transform().SetParent(nullptr);
    auto* other = GameObject::Create("Other");
    Destroy(parent);
    game.Frames(1);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(LiveObjectsNamed("Child"), 0);
    EXPECT_EQ(counts.destroyed, 1);
    EXPECT_EQ(counts.deleted, 1);
    EXPECT_EQ(game.TryFind("Other"), other);

    // Moved under a dying object, a live one goes with it.
    auto* dying = GameObject::Create("Dying");
    auto* adopted = GameObject::Create("Adopted");
    Ref<GameObject> adoptedRef(adopted);
    Destroy(dying);
    adopted->transform().SetParent(&dying->transform());
    game.Frames(1);
    EXPECT_EQ(adoptedRef.Get(), nullptr);
    EXPECT_EQ(LiveObjectsNamed("Adopted"), 0);
}

// Adds a component to another object from its own OnDestroy, after that object's callbacks ran.
class LateAdder : public Component {
public:
    LateAdder(Counts& counts, GameObject* victim) : _counts(counts), _victim(victim) {}
    void OnDestroy() override { _victim->AddComponent<Counted>(_counts); }

private:
    Counts& _counts;
    GameObject* _victim;
};

TEST(Lifetime, ComponentAddedToADestroyedObjectIsNeverRunAndIsFreed) {
    Counts counts;
    GameHarness game;
    auto* victim = GameObject::Create("Victim");
    auto* adder = GameObject::Create("Adder");
    adder->AddComponent<LateAdder>(counts, victim);
    Destroy(victim);  // its callbacks run first, in order
    Destroy(adder);
    game.Frames(2);
    EXPECT_EQ(counts.awake, 0);
    EXPECT_EQ(counts.start, 0);
    EXPECT_EQ(counts.deleted, 1);
    EXPECT_EQ(LiveObjectsNamed("Victim"), 0);

    // Added while the object is only pending: built, never awoken, gone with it.
    Counts pending;
    auto* soon = GameObject::Create("Soon");
    Destroy(soon);
    soon->AddComponent<Counted>(pending);
    game.Frames(1);
    EXPECT_EQ(pending.awake, 0);
    EXPECT_EQ(pending.update, 0);
    EXPECT_EQ(pending.deleted, 1);
}

const SceneRegistration lifetimeA{"LifetimeSceneA", [] { GameObject::Create("InA"); }};
const SceneRegistration lifetimeB{"LifetimeSceneB", [] { GameObject::Create("InB"); }};

// Loads a scene at once from its Update, then keeps using itself.
class ImmediateLoader : public Component {
public:
    explicit ImmediateLoader(int& after) : _after(after) {}
    void Update() override {
        Engine::Current().LoadSceneImmediate("LifetimeSceneB");
        ++_after;  // still alive here: the load waits for the frame's end
        gameObject().SetName("StillHere");
    }
    void LateUpdate() override { ++_after; }

private:
    int& _after;
};

TEST(Lifetime, ImmediateSceneLoadInsideAFrameWaitsForTheFrameEnd) {
    int after = 0;
    GameHarness game;
    game.LoadScene("LifetimeSceneA");
    GameObject::Create("Loader")->AddComponent<ImmediateLoader>(after);
    GameObject::Create("Next")->AddComponent<ImmediateLoader>(after);
    game.Frames(1);
    EXPECT_EQ(after, 4);  // both Updates and both LateUpdates ran
    EXPECT_EQ(game.GetEngine().ActiveSceneName(), "LifetimeSceneB");
    EXPECT_NE(game.TryFind("InB"), nullptr);
    EXPECT_EQ(game.TryFind("StillHere"), nullptr);
}

TEST(Lifetime, ReplacedAsyncLoadEndsAsCancelled) {
    GameHarness game;
    game.LoadScene("LifetimeSceneA");
    auto first = game.GetEngine().LoadSceneAsync("LifetimeSceneB");
    first->allowSceneActivation = false;
    auto second = game.GetEngine().LoadSceneAsync("LifetimeSceneA");
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(first->cancelled);
    game.Frames(1);
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->cancelled);
    EXPECT_EQ(game.GetEngine().ActiveSceneName(), "LifetimeSceneA");
}

// Kills tweens and builds a sequence from OnDestroy, as a door leaf would during shutdown.
class ShutdownTweener : public Component {
public:
    void OnDestroy() override { Tweens::Kill(transform()); }
};

TEST(Lifetime, EngineServicesDieWithTheirEngine) {
    {
        GameHarness game;
        GameObject::Create("A")->AddComponent<ShutdownTweener>();
        Tweens::Scale(GameObject::Create("B")->transform(), 2.0f, 1.0f);
    }
    // A new engine, possibly at the same address, gets tweens that run.
    GameHarness game;
    auto* target = GameObject::Create("T");
    Tweens::Scale(target->transform(), 2.0f, 0.1f);
    game.Advance(0.2);
    EXPECT_FLOAT_EQ(target->transform().LocalScale().x, 2.0f);
}

// A door-like component whose leaf tween and timeline call back into it.
class Leafy : public Component {
public:
    explicit Leafy(int& calls) : _calls(calls) {}
    void Start() override {
        GameObject* leaf = GameObject::Create("Leaf");  // not a child: it outlives the component
        Tweens::Scale(leaf->transform(), 2.0f, 0.5f).OnComplete(*this, [this] { Touch(); });
        Tweens::CreateSequence().AppendInterval(0.5f).AppendCallback(*this, [this] { Touch(); });
        Tweens::To(*this, [this] { return _value; }, [this](float v) { _value = v; }, 1.0f, 0.5f);
    }

private:
    void Touch() { ++_calls; }
    int& _calls;
    float _value = 0;
};

TEST(Lifetime, TweenAndSequenceCallbacksDieWithTheirOwner) {
    int calls = 0;
    GameHarness game;
    auto* door = GameObject::Create("Door");
    door->AddComponent<Leafy>(calls);
    game.Frames(2);
    Destroy(door);
    game.Advance(1.0);
    EXPECT_EQ(calls, 0);

    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<Leafy>(calls);
    game.Advance(1.0);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace nk
