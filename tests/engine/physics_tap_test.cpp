/*
 * Sets a tile with a building as its child before a camera and taps both through the event system.
 * Each tap goes from a world point to a screen point, then into the pointer queue, and a frame
 * delivers it to the recorder on the object that was hit. The recorders share one list, so its
 * order is the order of the taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IMouseHandler.h"
#include "engine/world/Camera.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

class TapRecorder : public Component, public IMouseHandler {
public:
    explicit TapRecorder(std::vector<std::string>& taps) : _taps(taps) {}
    void OnMouseUpAsButton() override { _taps.push_back(gameObject().Name()); }

private:
    std::vector<std::string>& _taps;
};

// A tap on a building standing on a floor tile takes the building: the event system asks the
// physics point query, front-most first.
TEST(PhysicsTap, ATapOnABuildingOverATileTakesTheBuilding) {
    GameHarness game;
    auto& cameraObject = *GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(Vector3{0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>(7.0f);
    std::vector<std::string> taps;
    auto& tile = *GameObject::Create("Tile");
    tile.transform().SetPosition(Vector2{1, 1});
    tile.AddComponent<BoxCollider2D>(Vector2{1, 1});
    tile.AddComponent<TapRecorder>(taps);
    auto& building = tile.AddChild("Turret");
    building.transform().SetLocalPosition({0, 0.2f, -2});
    // The building's box covers y 0.9 to 1.5 and the tile's 0.5 to 1.5, so the first tap lies in
    // both and the second, at 0.6, in the tile alone.
    building.AddComponent<BoxCollider2D>(Vector2{0.8f, 0.6f});
    building.AddComponent<TapRecorder>(taps);
    game.Frames(1);

    auto tap = [&](Vector2 world) {
        Vector2 screen = camera.WorldToScreen(world);
        EventSystem::Current().QueuePointerDown(screen);
        game.Frames(1);
        EventSystem::Current().QueuePointerUp(screen);
        game.Frames(1);
    };
    tap({1, 1.2f});
    tap({1, 0.6f});  // the tile's strip below the building
    EXPECT_EQ(taps, (std::vector<std::string>{"Turret", "Tile"}));
}

}  // namespace
}  // namespace nk
