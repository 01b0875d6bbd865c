#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/routine/Routine.h"
#include "game/data/MemonData.h"

namespace nk {

class FloorTileRoom;
class GameObject;
class IGameFactoryService;
class IMemonsFactoryService;
class Room;
class SpriteRenderer;

// One of the player's memons wandering on the floor of a room during a night: it fades in,
// breathes, and every few seconds hops to a neighbouring tile. It is decoration: its draws come
// from a generator of its own (seeded from the cosmetic stream), so a night plays the same with
// or without it.
class MemonInLevel final : public Component {
public:
    static constexpr const char* TemplatePath = "MemonInLevel";
    static constexpr int CountMemonsInLevel = 5;
    static constexpr float DefaultDurationJump = 1.8f;
    static constexpr float DefaultDelayJump = 2.0f;
    static constexpr float DurationFadeIn = 1.5f;
    static constexpr float JumpHeight = 0.5f;
    static constexpr float JumpOffsetRadius = 0.5f;
    static constexpr float JumpScaleSprite = 1.6f;
    static constexpr float PictureSize = 0.7f;

    // Set in the template.
    Ref<SpriteRenderer> _spriteRenderer;
    // Editor values.
    float _durationJump = DefaultDurationJump;
    float _delayJump = DefaultDelayJump;

    void Run(const std::string& picture, FloorTileRoom& tile);
    void RandomizeValues();

    FloorTileRoom* CurrentTile() const { return _currentTile.Get(); }
    float StartScaleSprite() const { return _startScaleSprite; }
    // Hops made so far.
    int CountJumps() const { return _countJumps; }
    // In the air between two tiles (CurrentTile is still the one it left).
    bool IsHopping() const { return _hopping; }

    // The night's pickups: the five owned memons of the highest tiers that have pictures (equal
    // tiers in list order), each on a random free tile of the room. Returns the objects made.
    static std::vector<GameObject*> CreateInRoom(std::vector<MemonData> memons,
                                                 const IMemonsFactoryService& memonsFactoryService,
                                                 IGameFactoryService& gameFactoryService, Room& room);
    // A room to show them in: the lowest-numbered room with a free tile; none without.
    static Room* RoomForNight(const std::vector<Room*>& rooms);

private:
    Routine Wander();
    void Jump(FloorTileRoom& target);
    // A uniformly drawn one of the room's other tiles nearest to from (within 0.1), as the tile's
    // own rule, drawn from this pickup's generator.
    FloorTileRoom* RandomClosestTile(const FloorTileRoom& from);
    float Uniform(float min, float max);

    static const TemplateRegistration _template;
    Ref<FloorTileRoom> _currentTile;
    float _startScaleSprite = 1;
    int _countJumps = 0;
    bool _running = false;
    bool _hopping = false;
    RandomGenerator _random;
};

}  // namespace nk
