/*
 * Draws one level's house as a labelled picture for checking its layout. The driver hook checks
 * the level number, stores it in g_level and loads the "LevelDebugView" scene, whose registered
 * builder reads that number back. BuildLevelDebugView then builds the real house, turns it a
 * quarter, and adds marks for rooms, triggers and spawn points, the outline of the navigation
 * mesh, a camera fitted to the house and a title. Marks that are children of the house are placed
 * in layout coordinates and turn with it.
 */
#include "game/match/LevelDebugView.h"

#include <algorithm>
#include <cmath>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/driver/DriverHooks.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"
#include "game/match/LevelLayoutError.h"

namespace nk {
namespace {
// In degrees, and tied to Turn below, which works out the same quarter turn by hand; change both
// together.
constexpr float kTurn = 90;
// Above the negative orders HouseBuilder uses, so marks draw over the house.
constexpr int kMarkOrder = 20;
constexpr float kMargin = 1.03f;
constexpr float kTitleBand = 2.4f;

// Carries the level from the hook to the scene builder, which takes no arguments; 1 applies when
// the scene is opened without the hook.
int g_level = 1;

SpriteRenderer& Mark(GameObject& parent, const std::string& name, const std::string& label,
                     Vector2 localPosition, Vector2 size, Color color, int order, bool showLabel = true) {
    auto& go = parent.AddChild(name);
    go.transform().SetLocalPosition({localPosition, -0.5f});
    auto& sprite = go.AddComponent<SpriteRenderer>(label, size, color);
    sprite.SetSortingOrder(order);
    sprite.SetPlaceholder(showLabel);
    return sprite;
}

// A straight piece of line, by its two ends in the parent's space.
void Line(GameObject& parent, Vector2 a, Vector2 b, float width, Color color, int order) {
    Vector2 d = b - a;
    float length = d.Length();
    // Points this close give no usable direction, so no object is made for them.
    if (length < 1e-4f) return;
    auto& go = parent.AddChild("Edge");
    go.transform().SetLocalPosition({(a + b) * 0.5f, -0.6f});
    go.transform().SetLocalRotation(std::atan2(d.y, d.x) * kRad2Deg);
    // One width longer than the distance, half at each end, so that edges meeting at a corner
    // overlap. From (0, 0) to (3, 4) at width 0.08 the piece is 5.08 long, centred on (1.5, 2).
    auto& sprite = go.AddComponent<SpriteRenderer>("nav_edge", Vector2{length + width, width}, color);
    sprite.SetSortingOrder(order);
    sprite.SetPlaceholder(false);
}

// A quarter turn counterclockwise about the origin: (3, 2) becomes (-2, 3).
Vector2 Turn(Vector2 p) {
    return {-p.y, p.x};
}

const SceneRegistration debugScene{"LevelDebugView", [] {
                                       try {
                                           BuildLevelDebugView(g_level);
                                       } catch (const LevelLayoutError& e) {
                                           Log::Error(e.what());
                                       }
                                   }};

// Runs during static initialization to install the hook; the bool exists to give the lambda
// something to initialize.
const bool g_hookInstalled = [] {
    DriverHooks::SetLevelView([](Engine& engine, int level, std::string& error) {
        try {
            // Called for its exception alone: a level without a valid layout is refused here,
            // before g_level or the current scene changes.
            LevelLayout::ForLevel(level);
        } catch (const LevelLayoutError& e) {
            error = e.what();
            return false;
        }
        g_level = level;
        engine.LoadSceneImmediate("LevelDebugView");
        return true;
    });
    return true;
}();
}  // namespace

LevelDebugView BuildLevelDebugView(int level) {
    (void)g_hookInstalled;
    // Throws LevelLayoutError before any object exists, so a bad level leaves nothing half built.
    LevelLayout layout = LevelLayout::ForLevel(level);
    LevelDebugView view;
    view.house = HouseBuilder::Build(layout);
    GameObject& house = *view.house.root;
    const Rect2D bounds = layout.Bounds();
    house.transform().SetLocalRotation(kTurn);
    // Moves the turned centre of the house to the world origin. A centre of (10, 4) turns to (-4,
    // 10), so the house goes to (4, -10). Turning has to wait until Build is done, as it places
    // pieces by world position.
    house.transform().SetPosition(Vector3{-Turn(bounds.Center()), 0});

    for (const auto& parts : view.house.rooms) {
        const LevelLayout::Room& room = *layout.FindRoom(parts.number);
        GameObject& roomObject = *parts.room;
        // The room object stands at its collider's centre, so subtracting this makes layout points
        // local to the room.
        Vector2 origin = room.collider.Center();
        // The shift of -1.4 along x ends up downward on screen after the turn, and the mark's 1.4
        // by 3 becomes 3 wide and 1.4 tall.
        Mark(roomObject, "Label", Str(room.number), room.intoRoom.Center() - origin + Vector2{-1.4f, 0},
             {1.4f, 3.0f}, Color::Rgb(236, 222, 190, 235), kMarkOrder + 2);
        Mark(roomObject, "IntoRoomArea", "", room.intoRoom.Center() - origin, room.intoRoom.Size(),
             Color::Rgb(255, 255, 255, 28), kMarkOrder - 5, false);
        Mark(roomObject, "DoorTriggerArea", "", room.door.trigger.Center() - origin, room.door.trigger.Size(),
             Color::Rgb(255, 150, 60, 110), kMarkOrder, false);
        Mark(roomObject, "FrontPointMark", "", room.door.front - origin, {0.3f, 0.3f},
             Color::Rgb(255, 200, 80), kMarkOrder + 1, false);
        parts.bed->GetComponent<SpriteRenderer>()->SetPlaceholder(true);
    }
    for (const auto& spawner : view.house.spawners)
        spawner->GetComponent<SpriteRenderer>()->SetPlaceholder(true);
    // Labelled marks stand upright over the turned house, so their names read across.
    GameObject& marks = house.AddChild("Marks");
    // Converts the layout point to world space first and adds the offset there, so an offset of
    // 0.6 in y is upward on screen. Setting the world rotation to 0 cancels the turn inherited
    // from the house. The differing offsets keep labels apart when their points are close.
    auto upright = [&](const char* name, const char* label, Vector2 at, Vector2 screenOffset, Color color) {
        Vector2 world = house.transform().TransformPoint(Vector3{at, 0}).XY() + screenOffset;
        auto& sprite = Mark(marks, name, label, {}, {2.2f, 0.9f}, color, kMarkOrder + 3);
        sprite.transform().SetPosition(Vector3{world, -0.5f});
        sprite.transform().SetRotation(0);
    };
    upright("RespawnSurvivalistMark", "survivors", layout.RespawnSurvivalist(), {0, 0.6f},
            Color::Rgb(90, 200, 120));
    upright("RespawnBossMark", "bosses", layout.RespawnBoss(), {0, 0}, Color::Rgb(220, 70, 70));
    upright("CameraStartMark", "camera", layout.CameraPosition(), {0, -0.6f}, Color::Rgb(120, 170, 255));

    GameObject& outline = house.AddChild("NavMeshOutline");
    // Null data means there is no mesh to show, and the view is then left without an outline.
    if (const NavMeshData* data = view.house.surface->Data()) {
        for (const auto& [a, b] : data->BoundaryEdges()) {
            Line(outline, a, b, 0.08f, Color::Rgb(90, 220, 240), kMarkOrder + 4);
            // Counts boundary edges of the mesh, including those Line finds too short to draw.
            ++view.outlineEdges;
        }
    }

    // Turned, the house is bounds.height wide and bounds.width tall on screen; a band above it
    // holds the title.
    auto& cameraObject = *GameObject::Create("DebugCamera");
    cameraObject.SetTag("MainCamera");
    // The casts matter: integer division would turn 1280 by 720 into 1.
    float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // Camera size is half the visible height, so the house's screen width is divided by the aspect
    // to compare with its height. With bounds 20 wide and 30 high at aspect 0.5 this is max(10,
    // 30) * 1.03 = 30.9, and size is 32.1.
    float half = std::max(bounds.width / 2, bounds.height / (2 * aspect)) * kMargin;
    float size = half + kTitleBand / 2;
    // Raised by half the band so the extra height all lies above the house: in that example the
    // view runs from -30.9 to 33.3.
    cameraObject.transform().SetPosition(Vector3{0, kTitleBand / 2, -10});
    auto& camera = cameraObject.AddComponent<Camera>(size);
    camera.SetBackgroundColor(Color::Rgb(18, 16, 24));
    view.camera = &camera;

    auto& title = *GameObject::Create("Title");
    // Centred in the band and not a child of the house, so it stays upright.
    title.transform().SetPosition(Vector3{0, half + kTitleBand * 0.5f, -1});
    auto& titleSprite = title.AddComponent<SpriteRenderer>(Str("Night ", level, ": ", layout.Name()),
                                                           Vector2{bounds.height, kTitleBand * 0.8f},
                                                           Color::Rgb(236, 222, 190));
    titleSprite.SetSortingOrder(kMarkOrder + 10);
    return view;
}

}  // namespace nk
