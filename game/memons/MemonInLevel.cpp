/*
 * Shows owned memons as small figures that wander about a room. CreateInRoom picks which memons
 * appear and on which tiles, and RoomForNight picks a room with space. Run starts a figure: it
 * fades in, breathes, and begins the Wander coroutine, which waits, picks a neighbouring tile and
 * hops there until no tile is left to go to. Randomness comes from the cosmetic stream, directly
 * or through a generator seeded from it, so gameplay draws are not disturbed.
 */
#include "game/memons/MemonInLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/world/SpriteRenderer.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/Room.h"
#include "game/memons/IMemonsFactoryService.h"

namespace nk {
namespace {
// Under the characters (10), over the floor and the buildings.
constexpr int kSortingOrder = 9;
// Distances this close count as equal, so small position differences do not rule out a neighbour.
constexpr float kClosestTolerance = 0.1f;
constexpr float kBreathHeight = 0.9f;
constexpr float kBreathDuration = 1.0f;
constexpr float kBreathMaxPause = 0.5f;
}  // namespace

const TemplateRegistration MemonInLevel::_template{TemplatePath, [](GameObject& root) {
                                                       auto& memon = root.AddComponent<MemonInLevel>();
                                                       // The picture sits on a child so that the hop can
                                                       // scale the child while the breath scales the root;
                                                       // on one transform the two tweens would overwrite
                                                       // each other.
                                                       GameObject& picture = root.AddChild("Sprite");
                                                       auto& sprite = picture.AddComponent<SpriteRenderer>(
                                                           std::string(), Vector2{PictureSize, PictureSize});
                                                       sprite.SetSortingOrder(kSortingOrder);
                                                       memon._spriteRenderer = sprite;
                                                   }};

float MemonInLevel::Uniform(float min, float max) {
    return min + (max - min) * static_cast<float>(_random.NextDouble());
}

void MemonInLevel::RandomizeValues() {
    _durationJump += Uniform(-0.1f, 0.1f);
    _delayJump += Uniform(-0.1f, 2.0f);
}

void MemonInLevel::Run(const std::string& picture, FloorTileRoom& tile) {
    // Once: a second call would start a second wander.
    if (_running) return;
    _running = true;
    // One draw from the shared stream seeds a private generator, and this figure's later draws
    // come from there.
    _random.SetSeed(Random::Cosmetic().NextU64());
    SpriteRenderer* sprite = _spriteRenderer.Get();
    if (sprite) {
        sprite->SetSprite(picture);
        sprite->SetPlaceholder(false);
    }
    // The tile and the random timings must be set before the coroutine starts, since Wander reads
    // both.
    _currentTile = tile;
    RandomizeValues();
    StartCoroutine(Wander());
    // Without a sprite the figure still wanders, but has nothing to fade and does not breathe.
    if (!sprite) return;
    _startScaleSprite = sprite->transform().LocalScale().x;

    Color clear = sprite->GetColor();
    clear.a = 0;
    sprite->SetColor(clear);
    Tweens::Fade(*sprite, 1.0f, DurationFadeIn);
    Transform* self = &transform();
    // Squeezes the height to 0.9 in one second and back in the next, without end. The random delay
    // of up to half a second puts figures out of phase.
    Tweens::To(
        *this, [self] { return self->LocalScale().y; },
        [self](float y) { self->SetLocalScale(Vector2{self->LocalScale().x, y}); }, kBreathHeight, kBreathDuration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(Uniform(0.0f, kBreathMaxPause));
}

// One round lasts the delay plus the hop. The current tile changes after the landing, so during a
// hop it is still the one being left. The loop ends for good if that tile is gone or has no
// neighbour to offer.
Routine MemonInLevel::Wander() {
    // Game time; it stops with the pickup.
    while (true) {
        co_await WaitForSeconds(_delayJump);
        FloorTileRoom* current = _currentTile.Get();
        if (!current) co_return;
        FloorTileRoom* target = RandomClosestTile(*current);
        if (!target) co_return;
        Jump(*target);
        _hopping = true;
        co_await WaitForSeconds(_durationJump);
        _hopping = false;
        _currentTile = target;
    }
}

void MemonInLevel::Jump(FloorTileRoom& target) {
    const float angle = Uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads landings evenly over the disc. A draw of 0.25 gives half the radius,
    // and the inner half-radius disc is a quarter of the area; without the root they would crowd
    // the centre.
    const float radius = JumpOffsetRadius * std::sqrt(Uniform(0.0f, 1.0f));
    const Vector3 from = transform().Position();
    const Vector3 tilePosition = target.transform().Position();
    const Vector3 to{tilePosition.x + radius * std::cos(angle), tilePosition.y + radius * std::sin(angle), from.z};
    Transform* self = &transform();
    // Shared between getter and setter, because the tween goes on using it after Jump has
    // returned.
    auto progress = std::make_shared<float>(0.0f);
    Tweens::To(
        *this, [progress] { return *progress; },
        [self, progress, from, to](float t) {
            *progress = t;
            // One hop: the straight way plus an arc that peaks halfway.
            const float arc = 4.0f * JumpHeight * t * (1.0f - t);
            // The arc is 0 at both ends, three quarters of JumpHeight at t = 0.25 and the full
            // height at t = 0.5. Depth stays as it was at take-off.
            self->SetPosition(Vector3{Lerp(from.x, to.x, t), Lerp(from.y, to.y, t) + arc, from.z});
        },
        1.0f, _durationJump)
        .SetEase(Ease::Linear);
    if (SpriteRenderer* sprite = _spriteRenderer.Get())
        Tweens::Scale(sprite->transform(), JumpScaleSprite * _startScaleSprite, _durationJump / 2)
            .SetEase(Ease::Linear)
            .SetLoops(2, LoopType::Yoyo);
    ++_countJumps;
}

FloorTileRoom* MemonInLevel::RandomClosestTile(const FloorTileRoom& from) {
    Room* room = from.GetRoom();
    if (!room) return nullptr;
    std::vector<FloorTileRoom*> closest;
    float nearest = std::numeric_limits<float>::max();
    const Vector3 self = from.transform().Position();
    for (const auto& tile : room->TilesRoom) {
        FloorTileRoom* t = tile.Get();
        if (!t || t == &from) continue;
        const float d = Vector3::Distance(self, t->transform().Position());
        if (d < nearest - kClosestTolerance) {
            closest.assign(1, t);
            nearest = d;
        } else if (std::fabs(d - nearest) <= kClosestTolerance) {
            closest.push_back(t);
        }
    }
    if (closest.empty()) return nullptr;
    return closest[static_cast<size_t>(_random.Next(0, static_cast<int>(closest.size())))];
}

// Takes the memons by value, so sorting leaves the caller's list alone. Highest tiers come first,
// and equal tiers keep their given order. The result can be shorter than the limit, or empty when
// no tile is free.
std::vector<GameObject*> MemonInLevel::CreateInRoom(std::vector<MemonData> memons,
                                                    const IMemonsFactoryService& memonsFactoryService,
                                                    IGameFactoryService& gameFactoryService, Room& room) {
    std::stable_sort(memons.begin(), memons.end(),
                     [](const MemonData& a, const MemonData& b) { return a.NumberTier > b.NumberTier; });
    // A tier without pictures would walk as a blank: those are passed over.
    std::vector<std::string> pictures;
    for (const MemonData& memon : memons) {
        // Counts pictures, not memons looked at, so one that is passed over does not use up a
        // place.
        if (pictures.size() == static_cast<size_t>(CountMemonsInLevel)) break;
        std::string picture = memonsFactoryService.GetMemonImageByNumber(memon.Number, memon.NumberTier);
        if (!picture.empty()) pictures.push_back(std::move(picture));
    }
    std::vector<FloorTileRoom*> free;
    for (const auto& tile : room.TilesRoom)
        if (FloorTileRoom* t = tile.Get(); t && t->IsAvailableBuild) free.push_back(t);
    std::vector<GameObject*> created;
    if (free.empty()) return created;
    // The cosmetic stream: the simulation's draws stay where they were.
    RandomGenerator& random = Random::Cosmetic();
    for (const std::string& picture : pictures) {
        // Tiles are drawn with repetition, so two figures may start on the same one.
        FloorTileRoom* tile = free[static_cast<size_t>(random.Next(0, static_cast<int>(free.size())))];
        if (GameObject* object = gameFactoryService.CreateMemonInLevel(picture, *tile)) created.push_back(object);
    }
    return created;
}

// Returns the lowest-numbered room with a free tile, or null if there is none. If rooms 3, 1 and 2
// are given and 1 is full, 3 is taken first and then replaced by 2.
Room* MemonInLevel::RoomForNight(const std::vector<Room*>& rooms) {
    Room* chosen = nullptr;
    for (Room* room : rooms) {
        if (!room) continue;
        const bool hasFree = std::any_of(room->TilesRoom.begin(), room->TilesRoom.end(), [](const Ref<FloorTileRoom>& t) {
            return t && t->IsAvailableBuild;
        });
        if (hasFree && (!chosen || room->NumberRoom < chosen->NumberRoom)) chosen = room;
    }
    return chosen;
}

}  // namespace nk
