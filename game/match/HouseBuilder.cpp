/*
 * Turns a LevelLayout into a tree of game objects and hands back references to the pieces that
 * later code needs. Build first gives the navigation surface its floor, walls and agent radius,
 * then places the sprites, rooms, spawners and spawn points, adding an obstacle area to the
 * surface for each tile on the way. The mesh is built last, from everything collected. Layout
 * coordinates are used as world positions throughout, so a caller that wants the house turned or
 * moved does that after Build returns.
 */
#include "game/match/HouseBuilder.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/match/LevelLayout.h"
#include "game/match/buildings/BuildingTemplates.h"

namespace nk {
namespace {
// Drawing order of the house's pieces, below everything that walks or is built.
constexpr int kFloorOrder = -100;
// The steps of 5 leave room to slip a new layer in between; a higher order draws over a lower one,
// so tiles cover the room floor and furniture covers tiles.
constexpr int kRoomFloorOrder = -95;
constexpr int kWallOrder = -90;
constexpr int kTileOrder = -85;
constexpr int kFurnitureOrder = -80;

// Turns the placeholder label off, since a house has many pieces; LevelDebugView turns it on again
// for beds and spawners.
SpriteRenderer& Sprite(GameObject& go, const char* name, Vector2 size, Color color, int order) {
    auto& sprite = go.AddComponent<SpriteRenderer>(name, size, color);
    sprite.SetSortingOrder(order);
    sprite.SetPlaceholder(false);
    return sprite;
}

// Mixes two spaces: x and y are world coordinates, but z is added to the parent's. With a room at
// z 0, a door made with kPartsZ stands at -0.1, and its FrontPoint, made with the default 0, is at
// -0.1 too.
GameObject& At(GameObject& parent, const std::string& name, Vector2 worldPosition, float z = 0) {
    auto& go = parent.AddChild(name);
    go.transform().SetPosition(Vector3{worldPosition, parent.transform().Position().z + z});
    return go;
}
}  // namespace

HouseObjects HouseBuilder::Build(const LevelLayout& layout, Transform* parent) {
    HouseObjects out;
    GameObject& house = *GameObject::Create("House", parent);
    out.root = &house;

    auto& navObject = house.AddChild("NavMesh");
    auto& surface = navObject.AddComponent<NavMeshSurface>();
    surface.SetFloor(layout.Floor());
    surface.SetWalls(layout.Walls());
    surface.SetAgentRadius(LevelLayout::kAgentRadius);
    out.surface = &surface;

    for (size_t i = 0; i < layout.Floor().size(); ++i) {
        const Rect2D& r = layout.Floor()[i];
        // The first floor piece is plain "Floor" and the second is "Floor_2". Walls count from 0,
        // while spawners and tiles count from 1, so Tile_1 is tiles[0].
        auto& floor = At(house, i == 0 ? std::string("Floor") : Str("Floor_", i + 1), r.Center());
        Sprite(floor, "floor", r.Size(), Color::Rgb(58, 52, 66), kFloorOrder);
    }
    auto& walls = house.AddChild("Walls");
    for (size_t i = 0; i < layout.Walls().size(); ++i) {
        const Rect2D& r = layout.Walls()[i];
        Sprite(At(walls, Str("Wall_", i), r.Center()), "wall", r.Size(), Color::Rgb(24, 22, 30), kWallOrder);
    }

    for (const auto& room : layout.Rooms()) {
        HouseObjects::RoomObjects parts;
        parts.number = room.number;
        auto& roomObject = At(house, Str("Room_", room.number), room.collider.Center());
        parts.room = &roomObject;
        parts.roomCollider = &roomObject.AddComponent<BoxCollider2D>(room.collider.Size());
        Sprite(roomObject, "room_floor", room.collider.Size(), Color::Rgb(92, 80, 96), kRoomFloorOrder);

        auto& into = At(roomObject, "IntoRoom", room.intoRoom.Center());
        into.AddComponent<BoxCollider2D>(room.intoRoom.Size());
        parts.intoRoom = &into;

        auto& bed = At(roomObject, "Bed", room.bed.position, kPartsZ);
        bed.AddComponent<BoxCollider2D>(room.bed.size);
        Sprite(bed, "bed", room.bed.size, Color::Rgb(196, 176, 140), kFurnitureOrder);
        parts.bed = &bed;

        auto& door = At(roomObject, "Door", room.door.position, kPartsZ);
        auto& trigger = door.AddComponent<BoxCollider2D>(room.door.trigger.Size());
        // The layout gives the trigger in world coordinates but the collider wants an offset from
        // its object. A door at (4, 2) with a trigger centred on (4, 3) gets the offset (0, 1).
        trigger.SetOffset(room.door.trigger.Center() - room.door.position);
        Sprite(door, "door", room.door.size, Color::Rgb(150, 100, 60), kFurnitureOrder);
        auto& obstacleObject = door.AddChild("Obstacle");
        auto& obstacle = NavMeshObstacle::AddBox(obstacleObject, room.door.size);
        // Closing and opening it switches the mesh's door polygons: no rebuild.
        obstacle.SetDoor(true);
        obstacle.SetEnabled(false);
        parts.door = &door;
        parts.doorObstacle = &obstacle;
        parts.frontPoint = &At(door, "FrontPoint", room.door.front);

        auto& tiles = roomObject.AddChild("Tiles");
        for (size_t k = 0; k < room.tiles.size(); ++k) {
            auto& tile = At(tiles, Str("Tile_", k + 1), room.tiles[k], kPartsZ);
            Vector2 size{layout.TileSize(), layout.TileSize()};
            tile.AddComponent<BoxCollider2D>(size);
            // A building placed on the tile closes this part of the mesh, no rebuild: its body,
            // not the whole tile, so that the floor a carve would leave (by a wall) stays open.
            const float body = BuildingTemplates::BodySize;
            surface.AddObstacleArea(Rect2D::FromCenter(room.tiles[k], {body, body}));
            // The sprite is 8% smaller than the tile so that a thin gap shows between neighbours:
            // tiles of size 1 are drawn 0.92 wide, 0.08 apart. The collider above keeps the full
            // size, so taps have no such gap.
            Sprite(tile, "floor_tile", size * 0.92f, Color::Rgb(112, 98, 116), kTileOrder);
            parts.tiles.push_back(&tile);
        }
        // Rooms are appended in layout order, and parts is moved from here, so nothing may read it
        // after this line.
        out.rooms.push_back(std::move(parts));
    }

    for (size_t i = 0; i < layout.Spawners().size(); ++i) {
        const auto& s = layout.Spawners()[i];
        auto& spawner = At(house, Str("Spawner_", i + 1), s.position);
        spawner.AddComponent<CircleCollider2D>(s.radius);
        // The sprite's sides are the diameter, so a radius of 1.5 gives a 3 by 3 picture around
        // the circle trigger.
        Sprite(spawner, "spawner", {2 * s.radius, 2 * s.radius}, Color::Rgb(120, 40, 60), kTileOrder);
        out.spawners.push_back(&spawner);
    }
    auto& survivors = At(house, "RespawnSurvivalist", layout.RespawnSurvivalist());
    survivors.SetTag("RespawnSurvivalist");
    out.respawnSurvivalist = &survivors;
    auto& bosses = At(house, "RespawnBoss", layout.RespawnBoss());
    bosses.SetTag("RespawnBoss");
    out.respawnBoss = &bosses;

    // Must follow the loops above, which supply the obstacle areas. A failed build is logged and
    // the house is still returned, so users of the surface have to allow for a missing mesh.
    if (!surface.BuildNavMesh())
        Log::Error(Str("house ", layout.Name(), ": its navigation mesh could not be built"));
    return out;
}

}  // namespace nk
