#pragma once
#include "engine/core/Transform.h"
#include "game/match/HouseObjects.h"

namespace nk {

class LevelLayout;

// Builds a house's world from its layout: the navigation surface (built, with every door
// open), the floor and wall sprites, and per room the room collider, the into-room trigger,
// the bed, the door with its trigger, obstacle and front point, and the floor tiles; then the
// boss spawners' circle triggers and the two tagged spawn points. It adds none of the night's
// components: those go on the objects it returns.
//
//   House
//     NavMesh                  NavMeshSurface (each floor tile an obstacle area)
//     Floor, Walls/Wall_<i>    sprites
//     Room_<n>                 BoxCollider2D (the room collider), sprite of the room's floor
//       IntoRoom               BoxCollider2D
//       Bed                    BoxCollider2D, SpriteRenderer "bed"
//       Door                   BoxCollider2D (the trigger, offset), SpriteRenderer "door"
//         Obstacle             NavMeshObstacle (a door, disabled)
//         FrontPoint
//       Tiles/Tile_<k>         BoxCollider2D, SpriteRenderer "floor_tile"
//     Spawner_<i>              CircleCollider2D, sprite
//     RespawnSurvivalist, RespawnBoss
//
// z: the house at 0; beds, doors and tiles 0.1 nearer the camera than their room, so a tap on a
// tile takes the tile before the room (buildings stand 2 nearer still).
class HouseBuilder {
public:
    static constexpr float kPartsZ = -0.1f;

    static HouseObjects Build(const LevelLayout& layout, Transform* parent = nullptr);
};

}  // namespace nk
