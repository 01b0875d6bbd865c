/*
 * Builds the debug view of a level's house and checks it without comparing pictures. One test
 * finds the labels and marks by their scene paths, then projects the corners of each sprite
 * through the view's camera and holds them to the screen. The other goes through the driver hook,
 * once for a night that has a house and once for a night that has none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/driver/DriverHooks.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/match/LevelDebugView.h"
#include "game/match/LevelLayout.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Without pictures: every piece the view draws lies inside the camera's view, and the parts
// named in the view's description are there.
TEST(LevelDebugViews, EachHouseIsDrawnWholeWithItsParts) {
    for (int level : {1, 3, 6}) {
        SCOPED_TRACE(level);
        GameHarness game;
        // The bounds below come from this size: 0 to 540 and 0 to 960, with one unit of slack on
        // each side.
        Screen::SetSize(540, 960);
        LevelDebugView view = BuildLevelDebugView(level);
        LevelLayout layout = LevelLayout::ForLevel(level);
        ASSERT_TRUE(view.camera);
        EXPECT_EQ(Camera::Main(), view.camera.Get());
        EXPECT_GT(view.outlineEdges, 20);
        for (const auto& room : layout.Rooms()) {
            GameObject* label = game.TryFind(Str("House/Room_", room.number, "/Label"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetComponent<SpriteRenderer>()->Sprite(), Str(room.number));
        }
        for (const char* mark : {"RespawnSurvivalistMark", "RespawnBossMark", "CameraStartMark"})
            EXPECT_NE(game.TryFind(Str("House/Marks/", mark)), nullptr) << mark;
        int drawn = 0;
        for (auto* sprite : GameObject::FindObjectsOfType<SpriteRenderer>()) {
            Vector2 half = sprite->WorldSize() * 0.5f;
            // Each corner is turned by the sprite's own rotation before it is projected, since a
            // turned sprite covers other ground. With half size (2, 1) and 90 degrees, corner (2,
            // 1) becomes (-1, 2).
            for (Vector2 corner : {half, -half, Vector2{half.x, -half.y}, Vector2{-half.x, half.y}}) {
                float r = sprite->transform().Rotation() * kDeg2Rad;
                Vector2 offset{corner.x * std::cos(r) - corner.y * std::sin(r),
                               corner.x * std::sin(r) + corner.y * std::cos(r)};
                Vector2 screen = view.camera->WorldToScreen(sprite->transform().Position().XY() + offset);
                EXPECT_GE(screen.x, -1) << sprite->gameObject().Path();
                EXPECT_LE(screen.x, 541) << sprite->gameObject().Path();
                EXPECT_GE(screen.y, -1) << sprite->gameObject().Path();
                EXPECT_LE(screen.y, 961) << sprite->gameObject().Path();
            }
            ++drawn;
        }
        // Guards the loop above, which would pass without checking a thing if no sprite were
        // found.
        EXPECT_GT(drawn, 100);
        Screen::Reset();
    }
}

TEST(LevelDebugViews, TheAppHookOpensTheViewOrNamesTheMissingNight) {
    GameHarness game;
    const auto& hook = DriverHooks::GetLevelView();
    ASSERT_TRUE(hook);
    std::string error;
    ASSERT_TRUE(hook(game.GetEngine(), 4, error)) << error;
    EXPECT_EQ(game.GetEngine().ActiveSceneName(), "LevelDebugView");
    EXPECT_NE(game.TryFind("House/Room_7/Door/FrontPoint"), nullptr);
    // The same string is reused: a refused night must return false and leave a message that names
    // the night.
    EXPECT_FALSE(hook(game.GetEngine(), 12, error));
    EXPECT_NE(error.find("no house for night 12"), std::string::npos) << error;
}

}  // namespace
}  // namespace nk
