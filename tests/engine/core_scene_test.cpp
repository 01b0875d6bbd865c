/*
 * Loads registered scenes and builds a registered template, checking when a change becomes visible
 * and what is left after a failure. Scenes and templates are registered by namespace-level
 * constants, each a name with a builder function, and the tests ask for them by that name. An
 * asynchronous load returns an operation whose activation gate the test opens and closes while it
 * steps frames. The resource tests also cover which paths may be read and what the errors say.
 */
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

const SceneRegistration first{"SceneTestFirst", [] { GameObject::Create("First"); }};
const SceneRegistration second{"SceneTestSecond", [] { GameObject::Create("Second"); }};

TEST(Scenes, AsyncLoadActivatesOnlyAtABoundaryWhereTheGateIsOpen) {
    GameHarness game;
    game.LoadScene("SceneTestFirst");
    std::vector<std::string> events;
    auto loaded = game.GetEngine().SceneLoaded.Subscribe([&](const std::string& n) { events.push_back("+" + n); });
    auto unloaded =
        game.GetEngine().SceneUnloaded.Subscribe([&](const std::string& n) { events.push_back("-" + n); });
    auto op = game.GetEngine().LoadSceneAsync("SceneTestSecond");
    // With the gate closed, loading may finish but the switch may not happen: progress stands at
    // 0.9, and the old scene remains the active one however many frames pass.
    op->allowSceneActivation = false;
    game.Frames(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(game.GetEngine().ActiveSceneName(), "SceneTestFirst");

    // Releasing and holding again within one frame does not activate.
    struct Flip : Component {
        std::shared_ptr<AsyncOperation> op;
        void Update() override {
            // Only the state of the gate at the frame boundary counts. It is closed again before
            // Update returns, so the brief opening has no effect.
            op->allowSceneActivation = true;
            op->allowSceneActivation = false;
        }
    };
    auto* flipper = GameObject::Create("Flipper");
    // The operation is handed over after AddComponent returns, which is in time because Update
    // first runs in a later frame.
    flipper->AddComponent<Flip>().op = op;
    game.Frames(3);
    EXPECT_FALSE(op->IsDone());
    // The flipper must be gone before the gate is opened for good, or its Update would close it
    // again in the same frame.
    Destroy(flipper);
    game.Frames(1);

    op->allowSceneActivation = true;
    game.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(game.GetEngine().ActiveSceneName(), "SceneTestSecond");
    EXPECT_EQ(game.TryFind("First"), nullptr);
    EXPECT_NE(game.TryFind("Second"), nullptr);
    // The old scene is reported as unloaded before the new one is reported as loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"-SceneTestFirst", "+SceneTestSecond"}));
}

const SceneRegistration chaining{"SceneTestChaining", [] {
    GameObject::Create("Chaining");
    // This starts another load while the scene's own builder is still running. The closed gate
    // keeps that load pending, so the Chaining scene stays active for the test to look at.
    Engine::Current().LoadSceneAsync("SceneTestSecond")->allowSceneActivation = false;
}};

TEST(Scenes, SceneThatStartsTheNextAsyncLoadIsReportedUnderItsOwnName) {
    GameHarness game;
    game.LoadScene("SceneTestFirst");
    std::vector<std::string> loaded;
    auto s = game.GetEngine().SceneLoaded.Subscribe([&](const std::string& n) { loaded.push_back(n); });
    game.GetEngine().LoadSceneAsync("SceneTestChaining");
    game.Frames(2);
    // By the time the load is reported, a newer operation for SceneTestSecond already exists. The
    // report must still carry the name of the scene that was just built.
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneTestChaining"});
    EXPECT_EQ(game.GetEngine().ActiveSceneName(), "SceneTestChaining");
    EXPECT_NE(game.TryFind("Chaining"), nullptr);
}

TEST(Scenes, UnknownSceneIsAnErrorNamingIt) {
    GameHarness game;
    try {
        game.GetEngine().LoadScene("Nowhere");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
    }
}

TEST(Resources, TextAssetsAreReadAndPathsStayInsideTheAssets) {
    EXPECT_NE(Resources::LoadText("data/settings.json").find('{'), std::string::npos);
    EXPECT_TRUE(Resources::TextExists("data/settings.json"));
    // A relative path that climbs out of the assets and an absolute path are both refused with an
    // exception.
    EXPECT_THROW(Resources::LoadText("../CMakeLists.txt"), std::runtime_error);
    EXPECT_THROW(Resources::LoadText("/etc/passwd"), std::runtime_error);
    try {
        Resources::LoadText("data/missing.json");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("data/missing.json"), std::string::npos);
    }
}

struct AwakeCounter : Component {
    // Static, so the count can still be read after the failed objects are gone. It is shared by
    // all instances, and the test resets it before use.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};
const TemplateRegistration brokenTemplate{"Test/Broken", [](GameObject& root) {
                                              root.AddComponent<AwakeCounter>();
                                              root.AddChild("Inner").AddComponent<AwakeCounter>();
                                              // Thrown after both the root and its child have a
                                              // component, so the failure leaves a partly built
                                              // tree. Neither component may have been woken by
                                              // then, which means Awake waits until the builder
                                              // has finished.
                                              throw std::runtime_error("broken template");
                                          }};

TEST(Resources, FailedTemplateIsNeverAwokenAndIsRemoved) {
    GameHarness game;
    AwakeCounter::awakes = 0;
    EXPECT_THROW(Resources::Instantiate("Test/Broken"), std::runtime_error);
    EXPECT_EQ(AwakeCounter::awakes, 0);
    game.Frames(1);
    EXPECT_EQ(game.TryFind("Broken"), nullptr);
    // Checked again after a frame, because a leftover object could otherwise be woken late.
    EXPECT_EQ(AwakeCounter::awakes, 0);
}

}  // namespace
}  // namespace nk
