#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace nk {

class BoxCollider2D;
class CircleCollider2D;
class NavMeshObstacle;
class NavMeshSurface;

// The world pieces HouseBuilder made for one house, for the night's components to sit on.
struct HouseObjects {
    struct RoomObjects {
        int number = 0;
        Ref<GameObject> room;  // with the room collider
        Ref<BoxCollider2D> roomCollider;
        Ref<GameObject> intoRoom;           // its own trigger
        Ref<GameObject> bed;                // with the bed's trigger and sprite
        Ref<GameObject> door;               // with the door's trigger and sprite
        Ref<NavMeshObstacle> doorObstacle;  // disabled: the door starts open
        Ref<GameObject> frontPoint;
        std::vector<Ref<GameObject>> tiles;  // each with a tap collider and sprite
    };

    Ref<GameObject> root;
    Ref<NavMeshSurface> surface;
    std::vector<RoomObjects> rooms;         // in the layout's order
    std::vector<Ref<GameObject>> spawners;  // each with a circle trigger
    Ref<GameObject> respawnSurvivalist;     // tagged "RespawnSurvivalist"
    Ref<GameObject> respawnBoss;            // tagged "RespawnBoss"
};

}  // namespace nk
