#pragma once
#include <string>
#include <vector>

#include "game/data/TypeBuilding.h"

namespace nk {

class BuildingBase;
class ButtonCreateBuilding;
class FloorTileRoom;
class GameObject;

// The first night's tutorial as authored data (assets data/TutorialSteps.json): the number of
// steps and which piece is the target of which step. The pieces ask it for their element when
// they come into being; only the pieces it names get one.
struct TutorialSteps {
    static constexpr const char* AssetPath = "data/TutorialSteps.json";

    struct Target {
        std::vector<int> steps;
        float waitTime = 0;
    };
    struct Tile : Target {
        int room = 0;
        std::string name;
    };
    struct Kind : Target {
        TypeBuilding kind = TypeBuilding::None;
    };

    int stepsCount = 0;
    Target repairDoorButton;
    std::vector<Tile> tiles;
    Kind createButton;
    Kind building;

    // Read once; throws naming the fault when the table is malformed.
    static const TutorialSteps& Get();
    static TutorialSteps Parse(const std::string& text);

    // The targets, each put on its piece (with the kind flags the hand needs).
    static void AddToRepairDoorButton(GameObject& button);
    static void AddToTile(FloorTileRoom& tile, int roomNumber);
    // Every create button gets an element (its gate) and the adapter that gives the listed kind
    // its steps; the other kinds keep an empty list and are refused while the tutorial runs.
    static void AddToCreateButton(ButtonCreateBuilding& button);
    static void AddToBuilding(BuildingBase& building);
};

}  // namespace nk
