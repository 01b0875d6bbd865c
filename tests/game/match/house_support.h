#pragma once
#include <cstdint>
#include <memory>

#include "game/match/world_support.h"

namespace nk {

class Boss;
class FloorTileRoom;
class GameFactoryService;
class IBoostersService;
class IStatsService;
class Survivalist;

// A level scene with the real services and the test core, the night's record settable; the
// night is not started, the rooms are run as the core runs them. The core knows no survivalist
// and no door to go for. Characters come from the real factory.
class HouseWorld : public MatchTestWorld {
public:
    // boosters: the survivalist boosters to use instead of the placeholder's do-nothing ones.
    explicit HouseWorld(int level = 2, uint64_t seed = 1, GameLevelData levelData = {},
                        std::shared_ptr<IBoostersService> boosters = nullptr);

    GameFactoryService& Factory();
    IStatsService& Stats();

    FloorTileRoom& TileOf(int room, int index);

    // The player's survivalist (or an agent) standing at a point, not walking by itself.
    Survivalist& CreateSurvivalist(Vector2 position, bool mine = true);
    // A survivalist that has touched the room's bed and lies in it.
    Survivalist& SleeperIn(int room, bool mine = true);
    // A boss standing at a point (no door to go for, no one walking): its damage is 10 a hit
    // times damageFactor.
    Boss& CreateBoss(Vector2 position, float damageFactor = 1.0f, TypeBoss type = TypeBoss::Noki);
    // Points in front of the room's door, where bosses kick from.
    Vector2 DoorApproach(int room, int index = 0) const;
};

}  // namespace nk
