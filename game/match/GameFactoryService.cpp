/*
 * Creates the objects of a night from template paths and hands them back ready for use. Creation
 * goes through Instantiate, which puts this factory's container in the engine for the length of
 * the call; Require then fetches the component the caller needs or throws. Buildings take a longer
 * path: Build settles the owner, the price and the tile, and OnlyInst makes the object and runs
 * it. The player's survivalist must be created before CreateMineBuilding is called, because Build
 * falls back on the one that CreateSurvivalist remembered.
 */
#include "game/match/GameFactoryService.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/Boss.h"
#include "game/match/CircleTrigger.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/NightRecord.h"
#include "game/match/Survivalist.h"
#include "game/match/SurvivalistCompanions.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/buildings/StoneMining.h"
#include "game/memons/MemonInLevel.h"

namespace nk {
namespace {
// Instantiates through the factory's own container, whichever the engine holds.
class ContainerScope {
public:
    // _previous is read through _engine, so _engine must stay declared first: members are
    // initialised in declaration order. A null container leaves the engine's own in place.
    explicit ContainerScope(Container* container)
        : _engine(Engine::Current()), _previous(_engine.GetContainer()) {
        if (container) _engine.SetContainer(container);
    }
    // Runs on an exception too, so a failed instantiation cannot leave the engine with this
    // factory's container. Nested scopes unwind in reverse, each putting back what it found.
    ~ContainerScope() { _engine.SetContainer(_previous); }
    ContainerScope(const ContainerScope&) = delete;
    ContainerScope& operator=(const ContainerScope&) = delete;

private:
    Engine& _engine;
    Container* _previous;
};

// Gives a reference, so callers need no null test. An object without the component is destroyed
// before the throw; otherwise it would stay in the scene with nobody holding it.
template <typename T>
T& Require(GameObject* object, const std::string& path) {
    T* component = object->GetComponent<T>();
    if (!component) {
        Destroy(object);
        throw std::runtime_error("the template \"" + path + "\" has no " + typeid(T).name());
    }
    return *component;
}
}  // namespace

GameFactoryService::GameFactoryService(std::shared_ptr<IStaticDataService> staticDataService,
                                       std::shared_ptr<IInputService> inputService, Container& diContainer)
    : _staticDataService(std::move(staticDataService)),
      _inputService(std::move(inputService)),
      _diContainer(diContainer) {}

// Null means that the type has no template here, and Build and OnlyInst both treat it as nothing
// to make. The switch has no default label, so a compiler can warn when a new TypeBuilding value
// lacks a case.
const char* GameFactoryService::TemplatePathOf(TypeBuilding typeBuilding) {
    switch (typeBuilding) {
        case TypeBuilding::Turret:
            return TurretPath;
        case TypeBuilding::SolarBattery:
            return SolarBatteryPath;
        case TypeBuilding::UncleanRepairStation:
            return UncleanRepairStationPath;
        // The four ores share one template; OnlyInst tells the object afterwards which ore it is.
        case TypeBuilding::StoneMiningCopper:
        case TypeBuilding::StoneMiningSilver:
        case TypeBuilding::StoneMiningGold:
        case TypeBuilding::StoneMiningDiamond:
            return StoneMiningPath;
        case TypeBuilding::TerribleCrucifixion:
            return TerribleCrucifixionPath;
        case TypeBuilding::ScreamHorror:
            return ScreamOfHorrorPath;
        case TypeBuilding::SinisterATM:
            return SinisterATM_Path;
        case TypeBuilding::DevilishShocker:
            return DevilishShockerPath;
        case TypeBuilding::DarkMirror:
            return DarkMirrorPath;
        case TypeBuilding::SealOfDarkness:
            return SealOfDarknessPath;
        case TypeBuilding::TortureTable:
            return TortureTablePath;
        case TypeBuilding::BlackMark:
            return BlackMarkPath;
        case TypeBuilding::HolyBlood:
            return HolyBloodPath;
        case TypeBuilding::DemonicAccelerator:
            return DemonicAcceleratorPath;
        case TypeBuilding::SilenceLambs:
            return SilenceLambsPath;
        case TypeBuilding::None:
        case TypeBuilding::Door:
        case TypeBuilding::Bed:
            break;
    }
    return nullptr;
}

// Looks the parent up on each call, so it follows a change of scene. As an argument it is
// evaluated before Instantiate runs, so a scene without the tag throws before anything is created.
Transform& GameFactoryService::ParentGameFactory() const {
    GameObject* parent = GameObject::FindWithTag(GameFactoryTag);
    if (!parent) throw std::runtime_error("the scene has no object tagged \"GameFactory\"");
    return parent->transform();
}

GameObject* GameFactoryService::Instantiate(const std::string& path, Vector3 position, Transform* parent) {
    // Lives until the return expression is finished, so the previous container comes back only
    // after the object has been made.
    ContainerScope scope(&_diContainer);
    return Resources::Instantiate(path, parent, position, true);
}

Survivalist* GameFactoryService::CreateSurvivalist(Vector3 position, TypeCharacterByAgent type) {
    GameObject* object = Instantiate(PlayerCharacterPath, position, &ParentGameFactory());
    Survivalist& survivalist = Require<Survivalist>(object, PlayerCharacterPath);
    // Agents are not remembered. A later Mine survivalist replaces the earlier one as the default
    // owner of buildings.
    if (type == TypeCharacterByAgent::Mine) _currentMineSurvivalist = survivalist;
    return &survivalist;
}

Boss* GameFactoryService::CreateBoss(Vector3 position) {
    GameObject* object = Instantiate(BossPath, position, &ParentGameFactory());
    return &Require<Boss>(object, BossPath);
}

BuildingBase* GameFactoryService::CreateMineBuilding(TypeBuilding typeBuilding,
                                                     FloorTileRoom& floorTileRoom) {
    // Null stands for the player's survivalist, which Build looks up.
    return Build(nullptr, typeBuilding, floorTileRoom);
}

BuildingBase* GameFactoryService::CreateAgentBuilding(Survivalist& survivalist, TypeBuilding typeBuilding,
                                                      FloorTileRoom& floorTileRoom) {
    return Build(&survivalist, typeBuilding, floorTileRoom);
}

BuildingBase* GameFactoryService::Build(Survivalist* survivalist, TypeBuilding typeBuilding,
                                        FloorTileRoom& floorTileRoom) {
    // None, Door and Bed leave here, before the price is handed over or the tile is closed.
    if (!TemplatePathOf(typeBuilding)) return nullptr;
    // An agent pays for its own building; without one, the player's survivalist is the owner.
    Survivalist* owner = survivalist ? survivalist : _currentMineSurvivalist.Get();
    if (!owner) throw std::logic_error("a building needs an owner: the night has no player's survivalist");
    auto data = _staticDataService->BuildingData()->GetBuildingDataByType(typeBuilding);
    if (!data) throw std::logic_error("no building data for the building type");
    const PriceBuilding price = data->GetInitialData().GetPrice();
    owner->GiveCurrency(price);
    // Closed before OnlyInst, so the building's Run already finds the tile taken.
    floorTileRoom.IsAvailableBuild = false;
    BuildingBase* building = OnlyInst(typeBuilding, floorTileRoom, owner);
    // Registered only after Run has finished, so the tile does not yet list the building while Run
    // executes.
    if (building) floorTileRoom.RegisterBuilding(*building);
    if (building && NightRecord::Enabled()) {
        NightRecord::Fields fields = building->RecordPlace();
        fields["coins"] = price.CountCoins;
        fields["energy"] = price.CountEnergy;
        NightRecord::Event("building_made", fields);
    }
    return building;
}

// Makes and runs the building, with no price, tile flag, registration or record: those belong to
// Build. The path and the owner are worked out again here, so it does not depend on Build having
// done so.
BuildingBase* GameFactoryService::OnlyInst(TypeBuilding typeBuilding, FloorTileRoom& floorTileRoom,
                                           Survivalist* survivalist) {
    const char* path = TemplatePathOf(typeBuilding);
    if (!path) return nullptr;
    Survivalist* owner = survivalist ? survivalist : _currentMineSurvivalist.Get();
    GameObject* object = Instantiate(path, floorTileRoom.transform().Position() + OffsetCreateBuilding,
                                     &floorTileRoom.transform());
    BuildingBase& building = Require<BuildingBase>(object, path);
    if (auto* mine = dynamic_cast<StoneMining*>(&building)) {
        // The ore's number is the building type's number less 4, so type 5 would give ore 1. The
        // StoneMining values of TypeBuilding must keep the order of StoneMiningType and this
        // distance from it; inserting a value before them in one enum alone would shift the ores.
        const auto ore = static_cast<StoneMiningType>(static_cast<int>(typeBuilding) - 4);
        // StoneMining needs the ore as a third argument, hence the cast and a branch apart from
        // the other buildings.
        mine->Run(owner, &floorTileRoom, ore);
    } else {
        building.Run(owner, &floorTileRoom);
    }
    return &building;
}

GameObject* GameFactoryService::CreateFreddieTurretTrigger(Boss& boss) {
    return Instantiate(FreddieTriggerTurretPath, boss.transform().Position(), &boss.transform());
}

GameObject* GameFactoryService::CreatePinBuildingTrigger(Boss& boss) {
    return Instantiate(PinTriggerBuildingPath, boss.transform().Position(), &boss.transform());
}

CircleTrigger* GameFactoryService::CreateCircleTrigger(Transform* parent) {
    // With no parent the trigger is created at the world origin.
    const Vector3 position = parent ? parent->Position() : Vector3{};
    GameObject* object = Instantiate(CircleTriggerPath, position, parent);
    return &Require<CircleTrigger>(object, CircleTriggerPath);
}

ArrowSurvivalistRoom* GameFactoryService::CreateArrowRoomSurvivalist(Survivalist& survivalist) {
    GameObject* object =
        Instantiate(ArrowSurvivalistRoomPath, survivalist.transform().Position(), &survivalist.transform());
    auto& arrow = Require<ArrowSurvivalistRoom>(object, ArrowSurvivalistRoomPath);
    arrow.Run(survivalist);
    return &arrow;
}

GameObject* GameFactoryService::CreateTutorialManager() {
    return Instantiate(TutorialManagerPath, Vector3{}, nullptr);
}

GameObject* GameFactoryService::CreatePlusIconTileTutorial(Transform& tile) {
    // Must come before the new icon is stored, since it destroys whatever _currentPlusTileTutorial
    // holds. This keeps at most one icon at a time, even when the same tile is asked for twice.
    DestroyCurrentPlusIconTutorial();
    GameObject* icon = Instantiate(PlusIconTutorialPath, tile.Position(), &tile);
    icon->transform().SetLocalPosition(Vector3{});
    _currentPlusTileTutorial = icon;
    return icon;
}

void GameFactoryService::DestroyCurrentPlusIconTutorial() {
    // An icon already waiting for destruction is not destroyed again. The reference is cleared in
    // either case, so calling this with no icon is harmless.
    if (GameObject* icon = _currentPlusTileTutorial.Get(); icon && !icon->IsDestroyPending()) Destroy(icon);
    _currentPlusTileTutorial.Reset();
}

GameObject* GameFactoryService::CreateMemonInLevel(const std::string& sprite, FloorTileRoom& randomTile) {
    GameObject* memon = Instantiate(MemonInLevelPath, randomTile.transform().Position(), nullptr);
    // Unlike the creators that use Require, this one accepts a template without the component: the
    // object is still returned, just not run. Run comes while the memon has no parent, and the
    // tile becomes its parent afterwards.
    if (auto* inLevel = memon->GetComponent<MemonInLevel>()) inLevel->Run(sprite, randomTile);
    memon->transform().SetParent(&randomTile.transform(), true);
    return memon;
}

// For callers that bring their own path; the object still gets this factory's container. No
// component is checked, so that is left to the caller.
GameObject* GameFactoryService::CreateSceneObject(const std::string& path, Vector3 position,
                                                  Transform* parent) {
    return Instantiate(path, position, parent);
}

}  // namespace nk
