#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Rect2D.h"

namespace nk {

// The floor plan of a house, as data in assets/levels/: walls and corridors, the rooms with
// their beds, doors, floor tiles and trigger areas, the boss spawners, the two spawn points and
// the camera's start. assets/levels/levels.json says which house each night is played in.
//
// Loading checks the house rules and refuses a layout that breaks one, with a LevelLayoutError
// naming the file, the rule and the place:
// - a walkable floor and walls;
// - at least six rooms, numbered from 1 without gaps (so room 4 is one of them); room colliders
//   that overlap no wall and no other room;
// - in each room: a bed inside the room collider; a door whose trigger covers the door's
//   obstacle and reaches at least 0.5 beyond its outer face, with a front point outside the room
//   on walkable floor beyond that face; at least eight floor tiles inside the room collider,
//   clear of walls, the bed and each other; a room collider off the door's outer approach; an
//   into-room trigger inside the room collider that touches no door trigger and nothing of
//   another room;
// - at least one boss spawner, and the survivor and boss spawn points, on walkable floor and
//   outside every room;
// - a camera start over the floor with a positive size.
// Walkable floor is floor at least the agents' radius (0.3) from every wall.
//
// The file, in world units (rectangles are [x, y, width, height] from their lower-left corner,
// points [x, y]):
//   { "name": "Cottage", "size": [w, h], "tileSize": 1,
//     "camera": {"position": [x, y], "size": 10},
//     "floor": [rect, ...], "walls": [rect, ...],
//     "rooms": [{ "number": 1, "collider": rect, "intoRoom": rect,
//                 "bed": {"position": p, "size": [w, h]},
//                 "door": {"position": p, "size": [w, h], "trigger": rect, "front": p},
//                 "tiles": [p, ...] }, ...],
//     "spawners": [{"position": p, "radius": r}, ...],
//     "respawnSurvivalist": p, "respawnBoss": p }
// A door's position and size are its obstacle's, which fills the gap left in the walls.
class LevelLayout {
public:
    struct Bed {
        Vector2 position;
        Vector2 size;
        Rect2D Area() const { return Rect2D::FromCenter(position, size); }
    };
    struct Door {
        Vector2 position;  // the centre of its obstacle
        Vector2 size;      // the obstacle that closes the doorway
        Rect2D trigger;
        Vector2 front;  // in front of the door, outside the room
        Rect2D Obstacle() const { return Rect2D::FromCenter(position, size); }
        // The door lies in a wall along x (it is wider than deep).
        bool AlongX() const { return size.x >= size.y; }
    };
    struct Room {
        int number = 0;
        Rect2D collider;
        Rect2D intoRoom;
        Bed bed;
        Door door;
        std::vector<Vector2> tiles;  // centres

        // +1 or -1: which way, across the door, is out of the room.
        float Outward() const;
        // The part of the door's trigger beyond the obstacle's outer face, where bosses kick from.
        Rect2D DoorApproach() const;
    };
    struct Spawner {
        Vector2 position;
        float radius = 1;
    };

    static constexpr float kAgentRadius = 0.3f;
    static constexpr float kDoorReach = 0.5f;
    static constexpr int kMinRooms = 6;
    static constexpr int kMinTiles = 8;

    // Reads and checks assets/<assetPath>.
    static LevelLayout Load(const std::string& assetPath);
    // The house of night n, from assets/levels/levels.json.
    static LevelLayout ForLevel(int level);
    static std::string HouseFileOfLevel(int level);
    // The nights listed in levels.json, in file order.
    static std::vector<int> Levels();
    // Parses and checks a layout; source names it in messages.
    static LevelLayout Parse(const std::string& json, const std::string& source);

    const std::string& Name() const { return _name; }
    const std::string& Source() const { return _source; }
    Vector2 Size() const { return _size; }
    float TileSize() const { return _tileSize; }
    Vector2 CameraPosition() const { return _cameraPosition; }
    float CameraSize() const { return _cameraSize; }
    const std::vector<Rect2D>& Floor() const { return _floor; }
    const std::vector<Rect2D>& Walls() const { return _walls; }
    const std::vector<Room>& Rooms() const { return _rooms; }
    const Room* FindRoom(int number) const;
    const std::vector<Spawner>& Spawners() const { return _spawners; }
    Vector2 RespawnSurvivalist() const { return _respawnSurvivalist; }
    Vector2 RespawnBoss() const { return _respawnBoss; }
    // The floor's outline (the union's bounds).
    Rect2D Bounds() const;

    // On the floor and at least the agents' radius from every wall.
    bool IsWalkable(Vector2 point) const;

private:
    void Check() const;
    void CheckRoom(const Room& room) const;
    [[noreturn]] void Fail(const std::string& message) const;

    std::string _name, _source;
    Vector2 _size;
    float _tileSize = 1;
    Vector2 _cameraPosition;
    float _cameraSize = 7;
    std::vector<Rect2D> _floor, _walls;
    std::vector<Room> _rooms;
    std::vector<Spawner> _spawners;
    Vector2 _respawnSurvivalist, _respawnBoss;
};

}  // namespace nk
