/*
 * Builds the playable scene of a night by adding game components to the plain house that
 * HouseBuilder makes from the layout. BuildLevelScene gives each room object a Room component, and
 * the Dress functions then equip its bed, door and tiles and store references to them in that
 * Room. Boss spawners and the match's own objects follow. At program start a static object
 * registers the scenes "Level_1" to "Level_8", each of which runs this build when the registry
 * calls it.
 */
#include "game/match/LevelScenes.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/match/Bed.h"
#include "game/match/DisplayExtractedCurrency.h"
#include "game/match/DisplayHp.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"
#include "game/match/LevelLayoutError.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/TriggerIntoRoom.h"
#include "game/match/buildings/BuildingTemplates.h"
#include "game/ui/GameAudio.h"
#include "game/ui/LoopEmergence.h"

namespace nk {
namespace {
// Base order for pictures on beds and doors. They add 0 to 4 to it, giving -80 to -76, so a larger
// offset has to stay below 10 to keep clear of kPlusOrder.
constexpr int kFurnitureOrder = -80;
constexpr int kPlusOrder = -70;
// Fixed here and not taken from levels.json, so a night added there beyond 8 gets no scene name
// until this is raised.
constexpr int kLevelScenes = 8;

// Puts each picture on a child object of its own, so callers can switch it on and off through
// gameObject() without touching the parent. The small negative z is the default offset from the
// parent.
SpriteRenderer& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 size,
                        Color color, int order, Vector3 localPosition = {0, 0, -0.01f}) {
    auto& go = parent.AddChild(name);
    go.transform().SetLocalPosition(localPosition);
    auto& renderer = go.AddComponent<SpriteRenderer>(sprite, size, color);
    renderer.SetSortingOrder(order);
    renderer.SetPlaceholder(false);
    return renderer;
}

std::shared_ptr<const AudioClip> InBathSound() {
    // The static is initialised on the first call only, so the tone is rendered once and all beds
    // share the clip.
    static const auto clip = ToneSynth::Render("InBath", 0.5,
                                               {{0.0, 0.2, 392.0, 0.25f, SynthWave::Sine, 0.01, 0.1},
                                                {0.18, 0.3, 523.25, 0.25f, SynthWave::Sine, 0.01, 0.2}});
    return clip;
}

std::shared_ptr<const AudioClip> BedDestroySound() {
    static const auto clip = ToneSynth::Render("BedDestroy", 0.6,
                                               {{0.0, 0.45, 110.0, 0.35f, SynthWave::Square, 0.005, 0.3},
                                                {0.0, 0.25, 0.0, 0.2f, SynthWave::Noise, 0.002, 0.2}});
    return clip;
}

void DressBed(GameObject& object, const LevelLayout::Room& room, Room& roomComponent) {
    // The level models draw the bed; the house's own picture stays for the debug view.
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    auto& bed = object.AddComponent<Bed>();
    bed.CurrentHp = BuildingTemplates::HealthBed;
    // The mark sits 0.2 below the bed's top edge: for a bed 2 high, 2 * 0.5 - 0.2 puts it 0.8
    // above the centre.
    bed._spritesBedFree = &Picture(object, "FreeMark", "bed_free", {0.3f, 0.3f}, Color::Rgb(120, 230, 140),
                                   kFurnitureOrder + 4, {0, room.bed.size.y * 0.5f - 0.2f, -0.05f})
                               .gameObject();
    bed._displayExtractedCurrency = DisplayExtractedCurrency::Create(object.transform());
    // The sounds get a child object of their own, where the AudioSource is made first because
    // BathSounds is handed a reference to it.
    auto& soundObject = object.AddChild("BathSounds");
    auto& source = soundObject.AddComponent<AudioSource>();
    source.SetOutputMixer(GameAudio::MixerSounds());
    auto& sounds = soundObject.AddComponent<BathSounds>();
    sounds._audioSource = source;
    sounds._inBathSound = InBathSound();
    sounds._destroySound = BedDestroySound();
    bed._bathSounds = sounds;
    roomComponent.Bed = bed;
}

// Sets the door up as open: the open picture stays active, while the closed picture, the HP bar
// and the demon mark are built now but switched off. The Door component receives them all, so it
// has them at hand without creating anything later.
void DressDoor(GameObject& object, const HouseObjects::RoomObjects& parts, const LevelLayout::Room& room,
               Room& roomComponent) {
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    auto& door = object.AddComponent<Door>();
    const Vector2 size = room.door.size;
    door._spriteOpenDoor =
        &Picture(object, "DoorOpen", "door_open", size, Color::Rgb(150, 100, 60, 90), kFurnitureOrder)
             .gameObject();
    // Same size and place as the open picture but one order higher and without its reduced alpha
    // of 90.
    auto& closed = Picture(object, "DoorClosed", "door", size, Color::Rgb(150, 100, 60), kFurnitureOrder + 1);
    closed.gameObject().SetActive(false);
    door._spriteCloseDoor = &closed.gameObject();
    // The obstacle and the front point are not created here; they come from the house that was
    // already built.
    door._obstacleCloseDoor = parts.doorObstacle;
    door._frontPoint = parts.frontPoint;
    // The bar stands on the outer side of the door, where the bosses come from.
    const float out = room.Outward();
    // Multiplying by out picks the side. A door along x with out = -1 gets its bar at (0, -0.55),
    // and one along y with out = +1 at (0.75, 0).
    const Vector3 barAt =
        room.door.AlongX() ? Vector3{0, out * 0.55f, -0.3f} : Vector3{out * 0.75f, 0, -0.3f};
    auto& bar = DisplayHp::Create(object.transform(), barAt);
    bar.gameObject().SetActive(false);
    door._displayHp = bar;
    auto& demon = Picture(object, "DemonPatron", "fx_demon_patron", {0.6f, 0.6f},
                          Color::Rgb(230, 60, 60, 160), kFurnitureOrder + 3, {0, 0, -0.2f});
    demon.gameObject().SetActive(false);
    door._demonPatronDisplay = &demon.gameObject();
    roomComponent.Door = door;
}

void DressTile(GameObject& object, float tileSize, Room& roomComponent) {
    auto& tile = object.AddComponent<FloorTileRoom>();
    // The icon takes 45% of the tile's side, 0.45 for a tile of size 1, and starts with alpha 0,
    // so it is invisible until its colour changes.
    auto& plus = Picture(object, "PlusIcon", "plus_icon", {tileSize * 0.45f, tileSize * 0.45f},
                         Color::Rgb(255, 255, 255, 0), kPlusOrder, {0, 0, -0.05f});
    tile.LoopEmergencePlusIcon = plus.gameObject().AddComponent<LoopEmergence>(&plus, 0.8f, 0.4f);
    roomComponent.TilesRoom.emplace_back(tile);
}
}  // namespace

// A reference whose Get() gives null is passed over, so the result is either a live room or null.
Room* LevelScene::FindRoom(int number) const {
    for (const auto& room : rooms)
        if (Room* r = room.Get(); r && r->NumberRoom == number) return r;
    return nullptr;
}

LevelScene BuildLevelScene(int level, bool withStarter) {
    // Comes before anything is created: a night without a valid house throws here and leaves the
    // scene without a half-built one.
    const LevelLayout layout = LevelLayout::ForLevel(level);
    LevelScene scene;
    scene.house = HouseBuilder::Build(layout);
    for (const auto& parts : scene.house.rooms) {
        // FindRoom returns null for an unknown number and the result is dereferenced at once. This
        // relies on the built parts carrying the room numbers of this same layout.
        const LevelLayout::Room& room = *layout.FindRoom(parts.number);
        GameObject& roomObject = *parts.room;
        // The Room has to exist before the bed, door and tiles are dressed, because those calls
        // fill its Bed, Door and TilesRoom.
        auto& roomComponent = roomObject.AddComponent<Room>();
        roomComponent.NumberRoom = parts.number;
        roomComponent.RoomCollider = parts.roomCollider;
        parts.intoRoom->AddComponent<TriggerIntoRoom>();
        DressBed(*parts.bed, room, roomComponent);
        DressDoor(*parts.door, parts, room, roomComponent);
        for (const auto& tile : parts.tiles) DressTile(*tile, layout.TileSize(), roomComponent);
        scene.rooms.emplace_back(roomComponent);
    }
    for (const auto& spawner : scene.house.spawners)
        scene.spawners.emplace_back(spawner->AddComponent<SpawnerBoss>());
    scene.match = MatchSceneObjects::Build(layout, withStarter);
    return scene;
}

namespace {
struct LevelSceneRegistrations {
    LevelSceneRegistrations() {
        for (int level = 1; level <= kLevelScenes; ++level) {
            // The level is captured by value because the function runs long after the loop
            // variable is gone.
            SceneRegistry::Register("Level_" + std::to_string(level), [level] {
                try {
                    BuildLevelScene(level);
                } catch (const LevelLayoutError& e) {
                    // A broken or absent house is logged and the scene stays without it, instead
                    // of the error ending the game. Other exceptions are not caught here.
                    Log::Error(e.what());
                }
            });
        }
    }
};
// Its constructor runs during static initialisation, so the scene names are registered without any
// explicit call.
const LevelSceneRegistrations registrations;
}  // namespace

}  // namespace nk
