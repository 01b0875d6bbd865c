#pragma once
#include <cstdint>
#include <optional>

#include "game/match/Survivalist.h"
#include "game/match/world_support.h"

namespace nk {

class Boss;
class Joystick;

// A night's world without its match core: a house of the level (real rooms, beds, doors and
// tiles on the navigation surface), the real services and the test core, which counts the
// survivalists made here (the player's first) and draws no door unless a test lists some.
// Survivalists and bosses are made through the factory like the core makes them.
class SurvWorld : public MatchTestWorld {
public:
    explicit SurvWorld(int level = 2, uint64_t seed = 1, bool record = true);

    // The player's survivalist at a point (the spawn point when none is given), steered by the
    // joystick the world registers.
    Survivalist& CreateMine(SurvivalistType type = SurvivalistType::Draco);
    Survivalist& CreateMineAt(Vector2 position, SurvivalistType type = SurvivalistType::Draco);
    // An agent going to the bed of room `room` after `delay` seconds.
    Survivalist& CreateAgent(int room, SurvivalistType type = SurvivalistType::Rennie, float delay = 0.0f,
                             std::optional<Vector2> position = std::nullopt);
    // Lays the survivalist on the room's bed at once (it is put on the bed).
    void PutOnBed(Survivalist& survivalist, int room);
    Joystick& Stick();
    Joystick* StickOrNull() const;
    Vector2 SpawnPoint() const { return _spawn; }
    Vector2 BossSpawnPoint() const { return _bossSpawn; }

    // A boss standing still where put (its behaviour never starts).
    Boss& CreateStandingBoss(Vector2 position, TypeBoss type = TypeBoss::Noki);

private:
    Ref<Joystick> _joystick;
    Vector2 _spawn, _bossSpawn;
};

}  // namespace nk
