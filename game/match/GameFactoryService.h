/*
 * Declares the concrete factory behind IGameFactoryService: the template paths, the creation
 * methods and the little state that lasts between calls. TemplatePathOf links a building type to
 * its path, and the building methods take the tile they build on by reference. Two handles outlive
 * a call, one to the player's survivalist and one to the tutorial's plus icon, and their getters
 * give null while nothing is held. The services are kept alive by shared_ptr, while the container
 * is borrowed by reference and must outlive the factory.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/match/IGameFactoryService.h"

namespace nk {

// Forward declarations are enough: the header uses these types through references and shared_ptr,
// neither of which needs the full definition here.
class Container;
class IInputService;
class IStaticDataService;

// The night's object factory (see IGameFactoryService). One for the whole run.
class GameFactoryService final : public IGameFactoryService {
public:
    // The text of a path is a lookup key, so its spelling counts, down to "SolarBattory" below;
    // the constant can be renamed freely, its string cannot.
    static constexpr const char* PlayerCharacterPath = "GamePlay/Player/CharacterPlayer";
    static constexpr const char* BossPath = "GamePlay/Boss/Boss";
    static constexpr const char* TurretPath = "GamePlay/Building/Turret";
    static constexpr const char* SolarBatteryPath = "GamePlay/Building/SolarBattory";
    static constexpr const char* ScreamOfHorrorPath = "GamePlay/Building/ScreamOfHorror";
    static constexpr const char* BlackMarkPath = "GamePlay/Building/BlackMark";
    static constexpr const char* SinisterATM_Path = "GamePlay/Building/SinisterATM";
    static constexpr const char* DevilishShockerPath = "GamePlay/Building/DevilishShocker";
    static constexpr const char* TerribleCrucifixionPath = "GamePlay/Building/TerribleCrucifixion";
    static constexpr const char* TortureTablePath = "GamePlay/Building/TortureTable";
    static constexpr const char* UncleanRepairStationPath = "GamePlay/Building/UncleanRepairStation";
    static constexpr const char* StoneMiningPath = "GamePlay/Building/StoneMining";
    static constexpr const char* DarkMirrorPath = "GamePlay/Building/DarkMirror";
    static constexpr const char* SealOfDarknessPath = "GamePlay/Building/SealOfDarkness";
    static constexpr const char* HolyBloodPath = "GamePlay/Building/HolyBlood";
    static constexpr const char* SilenceLambsPath = "GamePlay/Building/SilenceLambs";
    static constexpr const char* DemonicAcceleratorPath = "GamePlay/Building/DemonicAccelerator";
    static constexpr const char* ArrowSurvivalistRoomPath = "ArrowSurvivalistRoom";
    static constexpr const char* FreddieTriggerTurretPath = "GamePlay/BoostersBoss/FreddieTriggerTurret";
    static constexpr const char* PinTriggerBuildingPath = "GamePlay/BoostersBoss/PinTriggerBuilding";
    static constexpr const char* CircleTriggerPath = "CircleTrigger";
    static constexpr const char* TutorialManagerPath = "TutorialManager";
    static constexpr const char* PlusIconTutorialPath = "PlusIconTutorial";
    static constexpr const char* MemonInLevelPath = "MemonInLevel";
    // Negative z is nearer the camera. HouseBuilder puts tiles at z -0.1, so a building offset by
    // this from its tile stands at -2.1, in front of it.
    static constexpr Vector3 OffsetCreateBuilding{0, 0, -2};
    static constexpr const char* GameFactoryTag = "GameFactory";

    GameFactoryService(std::shared_ptr<IStaticDataService> staticDataService,
                       std::shared_ptr<IInputService> inputService, Container& diContainer);

    Survivalist* CreateSurvivalist(Vector3 position, TypeCharacterByAgent type) override;
    BuildingBase* CreateMineBuilding(TypeBuilding typeBuilding, FloorTileRoom& floorTileRoom) override;
    Boss* CreateBoss(Vector3 position) override;
    BuildingBase* CreateAgentBuilding(Survivalist& survivalist, TypeBuilding typeBuilding,
                                      FloorTileRoom& floorTileRoom) override;
    GameObject* CreateFreddieTurretTrigger(Boss& boss) override;
    GameObject* CreatePinBuildingTrigger(Boss& boss) override;
    CircleTrigger* CreateCircleTrigger(Transform* parent) override;
    ArrowSurvivalistRoom* CreateArrowRoomSurvivalist(Survivalist& survivalist) override;
    GameObject* CreateTutorialManager() override;
    GameObject* CreatePlusIconTileTutorial(Transform& tile) override;
    void DestroyCurrentPlusIconTutorial() override;
    GameObject* CreateMemonInLevel(const std::string& sprite, FloorTileRoom& randomTile) override;
    // Must throw and not return null on failure: CreateSceneObjectComp in the interface calls this
    // and uses the result without a check.
    GameObject* CreateSceneObject(const std::string& path, Vector3 position, Transform* parent) override;

    // The template of a building type; null for None, Door and Bed.
    static const char* TemplatePathOf(TypeBuilding typeBuilding);
    // The player's survivalist of the current night, if one was created.
    Survivalist* GetCurrentMineSurvivalist() const { return _currentMineSurvivalist.Get(); }
    GameObject* GetCurrentPlusIconTutorial() const { return _currentPlusTileTutorial.Get(); }

    BuildingBase* OnlyInst(TypeBuilding typeBuilding, FloorTileRoom& floorTileRoom, Survivalist* survivalist);

private:
    BuildingBase* Build(Survivalist* survivalist, TypeBuilding typeBuilding, FloorTileRoom& floorTileRoom);
    GameObject* Instantiate(const std::string& path, Vector3 position, Transform* parent);
    // Returns a reference, so a missing "GameFactory" object cannot be reported as null; the
    // interface promises an exception for that case.
    Transform& ParentGameFactory() const;

    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IInputService> _inputService;
    Container& _diContainer;
    // The factory lives for the whole run but a survivalist belongs to one night's scene, hence a
    // Ref and not a bare pointer; the same goes for the icon below.
    Ref<Survivalist> _currentMineSurvivalist;
    Ref<GameObject> _currentPlusTileTutorial;
};

}  // namespace nk
