/*
 * Builds the world the house tests share and puts characters into it. The constructor starts the
 * services, builds the scene and runs a frame. After that the helpers make survivalists and bosses
 * through the game's factory and run frames before they return, so callers find contacts already
 * noticed. Time therefore moves on with each character created, which tests that count steps must
 * allow for.
 */
#include "game/match/house_support.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/StatsService.h"
#include "game/frame/InputService.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameFactoryService.h"
#include "game/match/LevelLayout.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/boosters/BoostersServicePlaceholder.h"

namespace nk {

HouseWorld::HouseWorld(int level, uint64_t seed, GameLevelData levelData,
                       std::shared_ptr<IBoostersService> boosters)
    : MatchTestWorld(level, seed) {
    // Set before the services start, so the level data is in the core by the time they run.
    _core->LevelData = std::move(levelData);
    StartServices([&boosters](Container& c) {
        c.Bind<InputService>(Make<InputService>()).As<IInputService>();
        if (boosters)
            c.BindInstance<IBoostersService>(std::move(boosters));
        else
            c.Bind<BoostersServicePlaceholder>(Make<BoostersServicePlaceholder>()).As<IBoostersService>();
    });
    BuildScene();
    Frames(1);
}

GameFactoryService& HouseWorld::Factory() {
    return *_container->Resolve<GameFactoryService>();
}

IStatsService& HouseWorld::Stats() {
    return *_container->Resolve<IStatsService>();
}

FloorTileRoom& HouseWorld::TileOf(int room, int index) {
    // at throws for an index past the last tile, and for a negative one too, which the cast turns
    // into a huge number.
    return *RoomNumber(room).TilesRoom.at(static_cast<size_t>(index));
}

Survivalist& HouseWorld::CreateSurvivalist(Vector2 position, bool mine) {
    Survivalist* survivalist = Factory().CreateSurvivalist(
        Vector3{position, 0}, mine ? TypeCharacterByAgent::Mine : TypeCharacterByAgent::Agent);
    // Only the player's survivalist is started; an agent is left as made and stays where it was
    // put.
    if (mine) survivalist->RunMine(SurvivalistType::Draco);
    Frames(1);
    return *survivalist;
}

Survivalist& HouseWorld::SleeperIn(int room, bool mine) {
    Bed& bed = BedOf(room);
    Survivalist& survivalist = CreateSurvivalist(bed.transform().Position().XY(), mine);
    Frames(2);
    // Three frames have passed by now, one of them in CreateSurvivalist. The bed has to be free
    // beforehand, as the check asks whether it is taken, not by whom.
    if (!bed.IsBusy)
        throw std::logic_error("the survivalist did not take the bed of room " + std::to_string(room));
    return survivalist;
}

Boss& HouseWorld::CreateBoss(Vector2 position, float damageFactor, TypeBoss type) {
    Boss* boss = Factory().CreateBoss(Vector3{position, 0});
    boss->RunAgent(type);
    boss->BoosterValuesBoss.MultiplyDamage = damageFactor;
    Frames(2);
    return *boss;
}

Vector2 HouseWorld::DoorApproach(int room, int index) const {
    const LevelLayout layout = LevelLayout::ForLevel(_level);
    const Rect2D approach = layout.FindRoom(room)->DoorApproach();
    // Spread along the approach so that bosses stand side by side.
    const float t = 0.25f + 0.25f * static_cast<float>(index % 3);
    const bool wide = approach.width >= approach.height;
    return wide ? Vector2{approach.x + approach.width * t, approach.y + approach.height * 0.5f}
                : Vector2{approach.x + approach.width * 0.5f, approach.y + approach.height * t};
}

}  // namespace nk
