#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/data/TypeBuilding.h"
#include "game/match/TypeCharacterByAgent.h"

namespace nk {

class ArrowSurvivalistRoom;
class Boss;
class BuildingBase;
class CircleTrigger;
class FloorTileRoom;
class Survivalist;
class Transform;

// Creates every object of a night from its template path, through the container (so its
// components get their Construct injection): characters, buildings, the boss boosters' triggers,
// circle triggers, the tutorial pieces and the memon that walks in a night. Creation fails with
// an exception naming the path when a template or the "GameFactory" object is missing.
class IGameFactoryService {
public:
    virtual ~IGameFactoryService() = default;

    // Under the "GameFactory" object; a Mine survivalist is remembered as the player's.
    virtual Survivalist* CreateSurvivalist(Vector3 position, TypeCharacterByAgent type) = 0;
    // The player builds: charges level 1, takes the tile, creates and registers the building. Null
    // for a type with no building (None, Door, Bed).
    virtual BuildingBase* CreateMineBuilding(TypeBuilding typeBuilding, FloorTileRoom& floorTileRoom) = 0;
    virtual Boss* CreateBoss(Vector3 position) = 0;
    // A computer-driven survivalist builds, as CreateMineBuilding.
    virtual BuildingBase* CreateAgentBuilding(Survivalist& survivalist, TypeBuilding typeBuilding,
                                              FloorTileRoom& floorTileRoom) = 0;
    // At the boss, as its child.
    virtual GameObject* CreateFreddieTurretTrigger(Boss& boss) = 0;
    // Its PinTriggerBuilding comes with the boss skill's template (CreateSceneObjectComp finds it).
    virtual GameObject* CreatePinBuildingTrigger(Boss& boss) = 0;
    // At the parent (the origin without one), as its child.
    virtual CircleTrigger* CreateCircleTrigger(Transform* parent) = 0;
    virtual ArrowSurvivalistRoom* CreateArrowRoomSurvivalist(Survivalist& survivalist) = 0;
    virtual GameObject* CreateTutorialManager() = 0;
    // Removes the icon of an earlier tile first.
    virtual GameObject* CreatePlusIconTileTutorial(Transform& tile) = 0;
    virtual void DestroyCurrentPlusIconTutorial() = 0;
    virtual GameObject* CreateMemonInLevel(const std::string& sprite, FloorTileRoom& randomTile) = 0;
    virtual GameObject* CreateSceneObject(const std::string& path, Vector3 position, Transform* parent) = 0;

    template <typename T>
    T* CreateSceneObjectComp(const std::string& path, Vector3 position, Transform* parent) {
        GameObject* object = CreateSceneObject(path, position, parent);
        T* component = object->GetComponentInChildren<T>(true);
        if (!component) {
            Destroy(object);
            throw std::runtime_error("the template \"" + path + "\" has no component " + typeid(T).name());
        }
        return component;
    }
};

}  // namespace nk
