/*
 * Checks how the night's camera zooms, steps towards a target and pans under a dragging finger.
 * The step is tested as a pure function on a table of cases. The rest runs on a small scene with a
 * camera and a drag area, where game time drives the zoom and pointer events drive the pan. The
 * drag area moves nothing until a camera is registered with it.
 */
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/world/Camera.h"
#include "game/match/GameCoreCamera.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

struct FollowCase {
    const char* what;
    float dt;
    Vector3 expected;
};

TEST(GameCoreCamera, FollowStepClosesThePartOfTheWayOfTheFrame) {
    const Vector3 from{0, 0, -4}, target{10, -20, 99};
    const float posZ = -10;
    // The step covers the fraction dt of the way, held between 0 and 1. With dt 0.02, x goes 0 +
    // 10 * 0.02 = 0.2 and z goes -4 + (-10 + 4) * 0.02 = -4.12. The target's own z of 99 would
    // give a very different depth if it were used.
    const FollowCase cases[] = {
        {"a fiftieth of a second", 0.02f, {0.2f, -0.4f, -4.12f}},
        {"half a second", 0.5f, {5, -10, -7}},
        {"a whole second", 1, {10, -20, -10}},
        {"a frame longer than a second lands on the target", 3, {10, -20, -10}},
        {"no time moves nothing", 0, from},
        {"time never runs back", -1, from},
    };
    for (const auto& c : cases) {
        Vector3 p = GameCoreCamera::FollowStep(from, target, posZ, c.dt);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.what << ": z goes to the camera's depth, not the target's";
    }
}

class CameraScene : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = *GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(Vector3{3, 4, -10});
        camera = &object.AddComponent<Camera>(12.0f);
        gameCoreCamera = &object.AddComponent<GameCoreCamera>();
        GameObject* root = Canvas::CreateRoot();
        drag = &root->AddChild("DragControlCamera").AddComponent<DragControlCamera>();
        game.Frames(1);
    }
    GameHarness game;
    Camera* camera = nullptr;
    GameCoreCamera* gameCoreCamera = nullptr;
    DragControlCamera* drag = nullptr;
};

TEST_F(CameraScene, ZoomsToSevenOverThreeSeconds) {
    game.Advance(1.5);
    EXPECT_LT(camera->Size(), 12.0f);
    EXPECT_GT(camera->Size(), 7.0f);
    // 1.5 + 1.6 = 3.1 s, just past the end of the zoom.
    game.Advance(1.6);
    EXPECT_FLOAT_EQ(camera->Size(), GameCoreCamera::TargetOrthoSize);
}

TEST_F(CameraScene, DragKeepsTheTouchedWorldPointUnderThePointer) {
    game.Advance(3.1);  // the zoom is over: the drag alone moves the view
    drag->RegisterCamera(*gameCoreCamera);
    const Vector2 press{200, 300};
    // Taken before the drag begins, while the camera has not moved. The pointer then jumps both
    // ways across the screen, so an error that builds up from one drag event to the next would
    // show.
    const Vector2 touched = camera->ScreenToWorld(press);
    PointerEventData data;
    data.position = press;
    drag->OnBeginDrag(data);
    for (Vector2 pointer : {Vector2{260, 330}, Vector2{500, 900}, Vector2{10, 20}}) {
        data.position = pointer;
        drag->OnDrag(data);
        const Vector2 under = camera->ScreenToWorld(pointer);
        EXPECT_NEAR(under.x, touched.x, 1e-3f);
        EXPECT_NEAR(under.y, touched.y, 1e-3f);
        EXPECT_FLOAT_EQ(camera->transform().Position().z, -10) << "the depth stays";
    }
}

TEST_F(CameraScene, APressAndMoveOverTheWorldPansOnlyOnceRegistered) {
    game.Advance(3.1);
    const Vector3 start = camera->transform().Position();
    ScriptDriver::Drag(game.GetEngine(), {300, 800}, {400, 600});
    game.Frames(1);
    // The comparison is exact, since an unregistered drag must not shift the camera even slightly.
    EXPECT_EQ(camera->transform().Position(), start) << "no camera registered: no pan";

    drag->RegisterCamera(*gameCoreCamera);
    const Vector2 touched = camera->ScreenToWorld({300, 800});
    ScriptDriver::Drag(game.GetEngine(), {300, 800}, {400, 600});
    game.Frames(1);
    const Vector2 under = camera->ScreenToWorld({400, 600});
    EXPECT_NEAR(under.x, touched.x, 0.05f);
    EXPECT_NEAR(under.y, touched.y, 0.05f);
}

}  // namespace
}  // namespace nk
