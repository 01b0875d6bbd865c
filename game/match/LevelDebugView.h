#pragma once
#include "game/match/HouseObjects.h"

namespace nk {

class Camera;

// What the level debug view built.
struct LevelDebugView {
    HouseObjects house;
    Ref<Camera> camera;
    int outlineEdges = 0;  // pieces of the navigation mesh's outline drawn
};

// Builds, in the active scene, a picture of night `level`'s house: walls, rooms with their
// numbers, doors with their triggers and front points, beds, floor tiles, boss spawners, the
// two spawn points, the camera's start and the navigation mesh's outline (all doors open),
// with a camera that shows the whole house. The house is turned a quarter (its x up the
// screen) to fill a portrait picture. Throws LevelLayoutError for a night without a house.
//
// `nightkeep --level N` opens it after boot through the driver's level-view hook, in the scene
// "LevelDebugView".
LevelDebugView BuildLevelDebugView(int level);

}  // namespace nk
