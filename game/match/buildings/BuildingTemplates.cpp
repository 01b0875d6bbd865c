// The templates of the building kinds and of their level models.
#include "game/match/buildings/BuildingTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/match/GameFactoryService.h"
#include "game/match/SurvivalistCompanions.h"
#include "game/match/buildings/BlackMark.h"
#include "game/match/buildings/DarkMirror.h"
#include "game/match/buildings/DemonicAccelerator.h"
#include "game/match/buildings/DevilishShocker.h"
#include "game/match/buildings/HolyBlood.h"
#include "game/match/buildings/ScreamOfHorror.h"
#include "game/match/buildings/SealOfDarkness.h"
#include "game/match/buildings/SilenceLambs.h"
#include "game/match/buildings/SinisterATM.h"
#include "game/match/buildings/SolarBattery.h"
#include "game/match/buildings/StoneMining.h"
#include "game/match/buildings/TerribleCrucifixion.h"
#include "game/match/buildings/TortureTable.h"
#include "game/match/buildings/TriggerBuildingSelf.h"
#include "game/match/buildings/UncleanRepairStation.h"

namespace nk {

// Expects the kind's component to be on the root already, since it fills that component's fields.
// Current and maximum health get the same value, so a new building starts whole.
void BuildingTemplates::Dress(GameObject& root, BuildingBase& building, int health) {
    building.CurrentHp = health;
    building.MaxHp = health;
    // Collider and obstacle share BodySize, so the area that takes taps matches the part of the
    // mesh that is closed.
    root.AddComponent<BoxCollider2D>(Vector2{BodySize, BodySize});
    // Standing on its tile, it closes its part of the mesh: survivalists walk round it.
    NavMeshObstacle::AddBox(root, Vector2{BodySize, BodySize});
    auto& marker = root.AddChild("UpgradeMarker");
    marker.transform().SetLocalPosition({0.32f, 0.32f, -0.2f});
    auto& arrow =
        marker.AddComponent<SpriteRenderer>("upgrade_arrow", Vector2{0.3f, 0.3f}, Color::Rgb(110, 230, 120));
    // -60 + 5 gives -55, above the model at -60, the bed's face at -59 and the door's badge at
    // -58.
    arrow.SetSortingOrder(SortingOrder + 5);
    arrow.SetPlaceholder(false);
    // Hidden until UpdateAvailableUpgrade finds that the player can pay for the next level; that
    // method reaches the marker through the reference set below.
    marker.SetActive(false);
    building.AvalaibleUpgradeDisplay = marker;
    auto& self = root.AddChild("TriggerBuildingSelf");
    building.TriggerBuildingSelf = self.AddComponent<TriggerBuildingSelf>();
}

namespace {
// Ties a template path to a building type. The lambda runs later, each time the template is built,
// so health is captured by value. T must derive from BuildingBase, and its component is added
// first because Dress needs it.
template <typename T>
TemplateRegistration Kind(const char* path, int health) {
    return TemplateRegistration(path, [health](GameObject& root) {
        auto& building = root.AddComponent<T>();
        BuildingTemplates::Dress(root, building, health);
    });
}

// Constructing the array does the registering, during static initialization, so a new building
// kind needs just one more entry here. The turret, the door and the bed have level models below
// but no entry in this table.
const TemplateRegistration kinds[] = {
    Kind<SolarBattery>(GameFactoryService::SolarBatteryPath, BuildingTemplates::HealthSolarBattery),
    Kind<UncleanRepairStation>(GameFactoryService::UncleanRepairStationPath,
                               BuildingTemplates::HealthUncleanRepairStation),
    Kind<StoneMining>(GameFactoryService::StoneMiningPath, BuildingTemplates::HealthStoneMining),
    Kind<TerribleCrucifixion>(GameFactoryService::TerribleCrucifixionPath,
                              BuildingTemplates::HealthBossDebuff),
    Kind<ScreamOfHorror>(GameFactoryService::ScreamOfHorrorPath, BuildingTemplates::HealthBossDebuff),
    Kind<SinisterATM>(GameFactoryService::SinisterATM_Path, BuildingTemplates::HealthSinisterATM),
    Kind<DevilishShocker>(GameFactoryService::DevilishShockerPath, BuildingTemplates::HealthBossDebuff),
    Kind<DarkMirror>(GameFactoryService::DarkMirrorPath, BuildingTemplates::HealthBossDebuff),
    Kind<SealOfDarkness>(GameFactoryService::SealOfDarknessPath, BuildingTemplates::HealthBossDebuff),
    Kind<TortureTable>(GameFactoryService::TortureTablePath, BuildingTemplates::HealthBossDebuff),
    Kind<BlackMark>(GameFactoryService::BlackMarkPath, BuildingTemplates::HealthTurretBuff),
    Kind<HolyBlood>(GameFactoryService::HolyBloodPath, BuildingTemplates::HealthTurretBuff),
    Kind<DemonicAccelerator>(GameFactoryService::DemonicAcceleratorPath, BuildingTemplates::HealthTurretBuff),
    Kind<SilenceLambs>(GameFactoryService::SilenceLambsPath, BuildingTemplates::HealthBossDebuff),
};

// The model folders of the art table, with the stem of their level icons and a tint.
struct ModelKind {
    // The middle part of the template path, which must match the path a building passes to
    // ShowModel. It isn't always the class name: ScreamOfHorror has the folder ScreamHorror, and
    // StoneMining has four folders, one for each ore.
    const char* folder;
    // Kept apart from the folder because one can't be derived from the other by a simple rule:
    // SinisterATM becomes building_sinister_a_t_m. The level number is appended at registration.
    const char* icon;
    Color color;
};
// Has to stay above the registered constant: within one source file such objects are initialized
// from top to bottom, and the loop there reads this table.
const ModelKind modelKinds[] = {
    {"Turret", "building_turret", Color::Rgb(170, 180, 200)},
    {"SolarBattery", "building_solar_battery", Color::Rgb(250, 210, 80)},
    {"ScreamHorror", "building_scream_horror", Color::Rgb(200, 120, 220)},
    {"BlackMark", "building_black_mark", Color::Rgb(60, 60, 70)},
    {"SinisterATM", "building_sinister_a_t_m", Color::Rgb(110, 200, 140)},
    {"DevilishShocker", "building_devilish_shocker", Color::Rgb(120, 170, 255)},
    {"TerribleCrucifixion", "building_terrible_crucifixion", Color::Rgb(180, 70, 60)},
    {"TortureTable", "building_torture_table", Color::Rgb(150, 110, 80)},
    {"UncleanRepairStation", "building_unclean_repair_station", Color::Rgb(140, 160, 90)},
    {"StoneMiningCopper", "building_stone_mining_copper", Color::Rgb(200, 120, 70)},
    {"StoneMiningSilver", "building_stone_mining_silver", Color::Rgb(190, 195, 205)},
    {"StoneMiningGold", "building_stone_mining_gold", Color::Rgb(235, 190, 60)},
    {"StoneMiningDiamond", "building_stone_mining_diamond", Color::Rgb(120, 220, 235)},
    {"DarkMirror", "building_dark_mirror", Color::Rgb(90, 80, 140)},
    {"SealOfDarkness", "building_seal_of_darkness", Color::Rgb(70, 40, 90)},
    {"HolyBlood", "building_holy_blood", Color::Rgb(200, 30, 50)},
    {"SilenceLambs", "building_silence_lambs", Color::Rgb(235, 235, 225)},
    {"DemonicAccelerator", "building_demonic_accelerator", Color::Rgb(240, 90, 40)},
};

// A building's picture for one level: its icon, with the level written under it.
void Model(GameObject& root, const std::string& icon, Color color, int level) {
    // The sprite goes on the root itself, which lets the bed template fetch it again with
    // GetComponent and resize it.
    auto& sprite = root.AddComponent<SpriteRenderer>(
        icon, Vector2{BuildingTemplates::ModelSize, BuildingTemplates::ModelSize}, color);
    sprite.SetSortingOrder(BuildingTemplates::SortingOrder);
    sprite.SetPlaceholder(false);
    sprite.SetCaption(Str("lv ", level));
}

// The lambda is called on the spot, so the registration runs once at program start and the
// constant merely records that it did. The 18 folders with 10 levels each give 180 templates, and
// the door and the bed add 10 each, 200 in all.
const bool registered = [] {
    for (const auto& kind : modelKinds) {
        for (int level = 1; level <= BuildingTemplates::MaxModelLevel; ++level) {
            // For the turret at level 3 the path is Buildings/Turret/Level3 and the icon
            // building_turret_3. The lambda keeps copies of icon, color and level, since the
            // loop's variables are gone by the time a model is built.
            const std::string icon = Str(kind.icon, "_", level);
            Resources::RegisterTemplate(
                Str("Buildings/", kind.folder, "/Level", level),
                [icon, color = kind.color, level](GameObject& root) { Model(root, icon, color, level); });
        }
    }
    // The door's model is its level badge: the door itself is drawn by the house.
    for (int level = 1; level <= BuildingTemplates::MaxModelLevel; ++level) {
        Resources::RegisterTemplate(Str("Buildings/Door/Level", level), [level](GameObject& root) {
            auto& badge = root.AddChild("LevelBadge");
            badge.transform().SetLocalPosition({0, 0, -0.05f});
            auto& sprite = badge.AddComponent<SpriteRenderer>(
                Str("level_badge_", level), Vector2{0.34f, 0.34f}, Color::Rgb(236, 222, 190));
            // -60 + 2 gives -58, so the badge lies over building models but under the upgrade
            // arrow at -55.
            sprite.SetSortingOrder(BuildingTemplates::SortingOrder + 2);
            sprite.SetPlaceholder(false);
            sprite.SetCaption(Str("lv ", level));
        });
        // The bed's model carries the sleeper's face.
        Resources::RegisterTemplate(Str("Buildings/Bed/Level", level), [level](GameObject& root) {
            // Model must run first: it adds the sprite that the next statement fetches without a
            // null check. It makes the sprite a square of 0.8, which is then stretched to the
            // bed's 0.9 by 1.4.
            Model(root, Str("building_bed_", level), Color::Rgb(196, 176, 140), level);
            root.GetComponent<SpriteRenderer>()->SetSize(
                {BuildingTemplates::BedModelWidth, BuildingTemplates::BedModelHeight});
            auto& faceObject = root.AddChild("Face");
            faceObject.transform().SetLocalPosition({0, 0.25f, -0.05f});
            auto& faceSprite = faceObject.AddComponent<SpriteRenderer>("face_on_bed", Vector2{0.45f, 0.45f});
            // One step above the bed's own sprite, so the face is drawn on the bed and not behind
            // it.
            faceSprite.SetSortingOrder(BuildingTemplates::SortingOrder + 1);
            faceSprite.SetPlaceholder(false);
            // The face starts hidden. SurvivalistFaceOnBed sits on the root, not on the hidden
            // child, and gets the face's sprite handed over below.
            faceObject.SetActive(false);
            auto& face = root.AddComponent<SurvivalistFaceOnBed>();
            face._spriteRenderer = faceSprite;
        });
    }
    return true;
}();
}  // namespace

// The sizeof test is a compile-time constant, so the answer follows registered, which is false
// until static initialization reaches it. A call from another file also makes the linker keep this
// object file when it comes from a static library; otherwise its registrations would not run.
bool BuildingTemplates::Registered() {
    return registered && sizeof(kinds) > 0;
}

}  // namespace nk
