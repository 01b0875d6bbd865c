/*
 * Drives objects, components and engine systems through real frames of a harness and checks when
 * each effect shows. The usual path is to create objects, attach a small helper component, advance
 * the game, then compare a journal, a counter or a Ref with the expected result. Helper components
 * write through references into locals of the test. Journals are therefore declared before the
 * harness: locals die in reverse order, so the objects go first. Destroy only marks its target,
 * and the end of the frame completes it, which is why the checks on destruction follow another
 * advance.
 */
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Records every callback it receives into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string id) : _journal(journal), _id(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Entries have the form id.callback, so id "a" in Awake gives "a.Awake". The expected lists in
    // the tests are compared against exactly this text.
    void Note(const char* what) { _journal.lines.push_back(_id + "." + what); }
    Journal& _journal;
    std::string _id;
};

TEST(Objects, CallbacksRunInTheEngineOrder) {
    Journal journal;  // outlives the objects that write to it
    GameHarness game;
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>(journal, "a");
    // Awake and OnEnable run inside AddComponent, before any frame. Start is held back until the
    // first frame, where it comes ahead of Update.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    game.Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.lines.clear();
    // Switching the object off and on again reports OnDisable and OnEnable at once, but not Awake
    // or Start, which a component gets a single time.
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    game.Frames(1);
    // The list holds no Update although a frame ran: an object marked by Destroy gets no more
    // updates, only OnDisable and then OnDestroy.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

class Spawner : public Component {
public:
    Spawner(Journal& journal) : _journal(journal) {}
    void Update() override {
        // Update comes round in each frame, so without this guard the second frame would make
        // another "B" and add its callbacks to the journal.
        if (_spawned) return;
        _spawned = true;
        GameObject::Create("B")->AddComponent<Recorder>(_journal, "b");
    }

private:
    Journal& _journal;
    bool _spawned = false;
};

TEST(Objects, ObjectMadeMidFrameStartsBeforeItsFirstUpdate) {
    Journal journal;  // outlives the objects that write to it
    GameHarness game;
    GameObject::Create("S")->AddComponent<Spawner>(journal);
    game.Frames(1);
    // "B" was made during Update, with LateUpdate still to come in that frame, yet it gets
    // neither. Start, Update and LateUpdate all wait for the next frame, so Start cannot be
    // overtaken.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    game.Frames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}));
}

TEST(Objects, RefReadsNullOnlyAfterTheFrameEnds) {
    GameHarness game;
    auto* parent = GameObject::Create("Parent");
    auto& child = parent->AddChild("Child");
    Ref<GameObject> parentRef(parent), childRef(child);
    Destroy(parent);
    Destroy(parent);  // idempotent
    // Until the frame ends the objects still exist and can be used. Marking the parent has marked
    // the child as well, which the test sees through IsDestroyPending on the child.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(childRef->IsDestroyPending());
    game.Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Going through an empty Ref throws instead of handing out a dangling object, so a stale Ref
    // shows up as an ordinary exception.
    EXPECT_THROW(childRef->Name(), std::runtime_error);
}

TEST(Objects, DelayedDestroyWaitsGameTime) {
    GameHarness game;
    auto* go = GameObject::Create("Later");
    Ref<GameObject> ref(go);
    bool watched = false;
    go->Destroyed.Add(Owner::Unowned(), [&](GameObject&) { watched = true; });
    Destroy(go, 0.5);
    // The two advances end at 0.48 and 0.52 seconds, on either side of the 0.5 second delay. The
    // object must survive the first and be gone after the second.
    game.Advance(0.48);
    EXPECT_TRUE(ref);
    game.Advance(0.04);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(watched);
}

TEST(Objects, FindByTagTypeAndPathFollowCreationOrder) {
    Journal journal;
    GameHarness game;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->SetTag("Spawn");
    b->SetTag("Spawn");
    // The pairing is crossed on purpose of the order check: ra sits on B and rb on Inner, a child
    // of A. Walking the hierarchy from A would meet rb first, while creation order gives ra first.
    auto& ra = b->AddComponent<Recorder>(journal, "1");
    auto& rb = a->AddChild("Inner").AddComponent<Recorder>(journal, "2");
    EXPECT_EQ(GameObject::FindWithTag("Spawn"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spawn").size(), 2u);
    auto all = GameObject::FindObjectsOfType<Recorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &ra);  // B was created before Inner
    EXPECT_EQ(all[1], &rb);
    EXPECT_EQ(&game.Find("A/Inner"), &rb.gameObject());
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), &rb);
    // The search towards the parents begins at the object itself: A carries no Recorder, so the
    // match can only be the one on Inner.
    EXPECT_EQ(rb.gameObject().GetComponentInParent<Recorder>(), &rb);
    // Inner is not switched off itself but becomes inactive through A. The plain search then finds
    // only the Recorder on B, and passing true brings the inactive one back in.
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST(Objects, TransformKeepsWorldPositionWhenReparented) {
    GameHarness game;
    auto* parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({10, 0, 1});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale(2);
    auto* child = GameObject::Create("C");
    child->transform().SetPosition(Vector3{10, 4, 1});
    child->transform().SetParent(&parent->transform(), true);
    // The child is offset (0, 4) from the parent. Undoing the 90 degree rotation turns that into
    // (4, 0), and dividing by the scale of 2 gives the local position (2, 0).
    Vector3 local = child->transform().LocalPosition();
    EXPECT_NEAR(local.x, 2, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    EXPECT_NEAR(child->transform().Position().y, 4, 1e-4);
    // The local position stays (2, 0) when the parent moves. Scaled to (4, 0) and rotated by 90
    // degrees it becomes (0, 4), now measured from the origin.
    parent->transform().SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().Position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().Position().y, 4, 1e-4);
    auto& second = parent->AddChild("D");
    // C already holds index 0, so the new child is appended at 1. Moving D to the front then makes
    // it child 0.
    EXPECT_EQ(second.transform().SiblingIndex(), 1);
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &second.transform());
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(Objects, ExceptionInACallbackIsLoggedWithThePathAndTheFrameGoesOn) {
    GameHarness game;
    LogCapture log;
    GameObject::Create("Root")->AddChild("Bad").AddComponent<Thrower>();
    auto& counter = GameObject::Create("Good")->AddComponent<Counter>();
    game.Frames(2);
    // Counter reaches 2 although another component throws in both frames. The error count is also
    // 2, so a component that threw once is not switched off but called again in the next frame.
    EXPECT_EQ(counter.updates, 2);
    EXPECT_TRUE(log.Contains("Root/Bad"));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(Log::ComponentErrorCount(), 2);
}

TEST(Objects, DestroyingAComponentAloneKeepsTheObject) {
    GameHarness game;
    auto* go = GameObject::Create("X");
    auto& counter = go->AddComponent<Counter>();
    // The counter reference dangles once the component is destroyed, so the later check goes
    // through this Ref.
    Ref<Counter> ref(counter);
    game.Frames(1);
    Destroy(&counter);
    game.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
}

TEST(Objects, DestroyingAChildThenItsParentEndsEachOnce) {
    Journal journal;  // outlives the objects that write to it
    GameHarness game;
    auto* parent = GameObject::Create("P");
    auto& child = parent->AddChild("C");
    child.AddComponent<Recorder>(journal, "c");
    int watched = 0;
    child.Destroyed.Add(Owner::Unowned(), [&](GameObject&) { ++watched; });
    game.Frames(1);
    // Drops the entries from the first frame, so that the comparison below sees only what the
    // destruction causes.
    journal.lines.clear();
    // The child is now marked twice, once directly and once through its parent. The exact journal
    // and the watcher count of 1 would both expose a second ending.
    Destroy(&child);
    Destroy(parent);
    game.Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(game.TryFind("P"), nullptr);
}

class DestroysItsObject : public Component {
public:
    explicit DestroysItsObject(int& destroys) : _destroys(destroys) {}
    void OnDestroy() override {
        ++_destroys;
        // Asks for the owning object to go while one of its components is already being ended, so
        // the engine has to accept a new request in the middle of its destruction work.
        Destroy(&gameObject());
    }

private:
    int& _destroys;
};

TEST(Objects, ComponentDestroyedBeforeItsObjectEndsOnce) {
    GameHarness game;
    int destroys = 0;
    auto* go = GameObject::Create("X");
    auto& component = go->AddComponent<DestroysItsObject>(destroys);
    game.Frames(1);
    Destroy(&component);
    game.Frames(1);
    // The component ends first and its object follows. A count of 2 would mean that the object's
    // ending called OnDestroy again on a component that had already ended.
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(game.TryFind("X"), nullptr);
}

TEST(Frame, SystemRemovingItselfOrAnotherSkipsNoOther) {
    GameHarness game;
    Engine& engine = game.GetEngine();
    std::vector<std::string> ran;
    int first = 0, third = 0;
    // The id exists only once AddSystem has returned, so the callback captures the variable by
    // reference and reads it when it runs.
    first = engine.AddSystem(EnginePhase::Tweens, [&] {
        ran.push_back("first");
        engine.RemoveSystem(first);
    });
    engine.AddSystem(EnginePhase::Tweens, [&] {
        ran.push_back("second");
        engine.RemoveSystem(third);
    });
    third = engine.AddSystem(EnginePhase::Tweens, [&] { ran.push_back("third"); });
    game.Frames(2);
    // In frame one "first" removes itself, "second" still gets its turn and removes "third" before
    // that one runs. In frame two only "second" is left, and removing "third" again does nothing.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(Frame, FixedStepSystemsRunByOrderThenByAddition) {
    GameHarness game;
    Engine& engine = game.GetEngine();
    std::vector<std::string> ran;
    // Physics is added first but runs last, since the order value decides before the order of
    // addition. The two steering systems share a value, so for them addition decides.
    engine.AddSystem(EnginePhase::FixedStep, [&] { ran.push_back("physics"); }, Engine::kOrderPhysics);
    engine.AddSystem(EnginePhase::FixedStep, [&] { ran.push_back("steering"); }, Engine::kOrderSteering);
    engine.AddSystem(EnginePhase::FixedStep, [&] { ran.push_back("late steering"); }, Engine::kOrderSteering);
    game.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"steering", "late steering", "physics"}));
}

TEST(Objects, ComponentsThatCannotRunStartWhenTheyFirstCan) {
    Journal journal;
    GameHarness game;
    auto& disabled = GameObject::Create("A")->AddComponent<Recorder>(journal, "a");
    disabled.SetEnabled(false);
    auto* sleeping = GameObject::Create("B");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(journal, "b");
    auto& flicker = GameObject::Create("C")->AddComponent<Recorder>(journal, "c");
    flicker.SetEnabled(false);
    flicker.SetEnabled(true);  // back on before any start ran
    game.Frames(3);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "c.Start"), 1);
    // The object of "b" was inactive when the component was added, so not even Awake may have run.
    // The rfind call with position 0 tests whether the line begins with "b.".
    for (const auto& line : journal.lines) EXPECT_TRUE(line != "a.Start" && line.rfind("b.", 0) != 0) << line;

    journal.lines.clear();
    disabled.SetEnabled(true);
    sleeping->SetActive(true);
    game.Frames(1);
    // A line that is absent gives the size of the journal, which is not less than any other
    // result. The comparisons below therefore fail when their left-hand callback never ran.
    auto at = [&](const std::string& line) {
        return std::find(journal.lines.begin(), journal.lines.end(), line) - journal.lines.begin();
    };
    EXPECT_LT(at("a.Start"), at("a.Update"));
    EXPECT_LT(at("b.Awake"), at("b.Start"));
    EXPECT_LT(at("b.Start"), at("b.Update"));
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "a.Start"), 1);
}

class UpdateCounter final : public Component {
public:
    explicit UpdateCounter(int& updates) : _updates(updates) {}
    void Update() override { ++_updates; }

private:
    int& _updates;
};

TEST(Objects, DestroyingManyLeavesTheRestInCreationOrderAndRunning) {
    GameHarness game;
    // Sized once and never resized: the components hold references to single elements, and growing
    // the vector would leave those dangling.
    std::vector<int> updates(90, 0);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 90; ++i) {
        GameObject* go = GameObject::Create("N" + std::to_string(i));
        go->SetTag("Numbered");
        go->AddComponent<UpdateCounter>(updates[static_cast<size_t>(i)]);
        objects.push_back(go);
    }
    game.Frames(1);
    // Three rounds that each free most of what is left, so the lists are compacted between them.
    std::vector<int> alive;
    for (int i = 0; i < 90; ++i) alive.push_back(i);
    for (int round = 0; round < 3; ++round) {
        std::vector<int> next;
        for (size_t k = 0; k < alive.size(); ++k) {
            // Keeps the first of each three survivors, so 90 objects shrink to 30, then 10, then
            // 4. The last ones are the multiples of 27: 0, 27, 54 and 81.
            if (k % 3 == 0) {
                next.push_back(alive[k]);
            } else {
                Destroy(objects[static_cast<size_t>(alive[k])]);
            }
        }
        alive = next;
        game.Frames(1);
        std::vector<std::string> names, expected;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Numbered")) names.push_back(go->Name());
        for (int i : alive) expected.push_back("N" + std::to_string(i));
        EXPECT_EQ(names, expected) << "round " << round;
    }
    // Clears the counts from the earlier frames in place, so after two more frames a survivor must
    // show exactly 2 and a destroyed object 0.
    std::fill(updates.begin(), updates.end(), 0);
    game.Frames(2);
    for (int i = 0; i < 90; ++i) {
        bool isAlive = std::find(alive.begin(), alive.end(), i) != alive.end();
        EXPECT_EQ(updates[static_cast<size_t>(i)], isAlive ? 2 : 0) << i;
    }
}

}  // namespace
}  // namespace nk
