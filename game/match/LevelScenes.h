#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/match/HouseObjects.h"
#include "game/match/MatchSceneObjects.h"

namespace nk {

class Bed;
class Door;
class FloorTileRoom;
class Room;
class SpawnerBoss;

// What a level scene holds: the house of its night with the night's components on it, and the
// match core's scene objects.
struct LevelScene {
    HouseObjects house;
    MatchSceneObjects match;
    std::vector<Ref<Room>> rooms;  // in the layout's order
    std::vector<Ref<SpawnerBoss>> spawners;

    Room* FindRoom(int number) const;
};

// The level scenes "Level_1" to "Level_8" are registered by name; each builds the house of its
// night (assets/levels/levels.json) in the active scene:
//
//   House                      (HouseBuilder)
//     Room_<n>                 Room
//       IntoRoom               TriggerIntoRoom
//       Bed                    Bed; FreeMark (the free-bed picture), DisplayExtractedCurrency;
//                              BathSounds (AudioSource), which leaves the bed when the night starts
//       Door                   Door; DoorOpen and DoorClosed pictures, DisplayHp (shown once
//                              closed), DemonPatron mark, Obstacle, FrontPoint
//       Tiles/Tile_<k>         FloorTileRoom; PlusIcon (LoopEmergence)
//     Spawner_<i>              SpawnerBoss
//   Main Camera, GameFactory, RootUI, StarterLevel   (MatchSceneObjects)
//
// withStarter false leaves out the StarterLevel, so nothing starts the night by itself.
LevelScene BuildLevelScene(int level, bool withStarter = true);

}  // namespace nk
