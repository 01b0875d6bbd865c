/*
 * Turns a night number or a fixed choice into a scene name and hands it to the engine.
 * LoadCurrentSelectedLevel takes the selected night from the pre-game service and goes on through
 * LoadLevel, where LevelSceneName clamps the number.
 */
#include "game/frame/SceneLoaderService.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/frame/GlobalConstants.h"
#include "game/match/IPreGameCoreService.h"

namespace nk {

SceneLoaderService::SceneLoaderService(std::shared_ptr<IPreGameCoreService> preGameCoreService)
    : _preGameCoreService(std::move(preGameCoreService)) {}

std::string SceneLoaderService::LevelSceneName(int numberLevel) {
    if (numberLevel > LastLevelScene) numberLevel = LastLevelScene;
    if (numberLevel < 2) numberLevel = 1;
    return LevelPrefix + std::to_string(numberLevel);
}

void SceneLoaderService::Load(const std::string& sceneName) {
    Engine::Current().LoadScene(sceneName);
}

void SceneLoaderService::LoadLevel(int numberLevel) {
    Load(LevelSceneName(numberLevel));
}

void SceneLoaderService::LoadCurrentSelectedLevel() {
    auto data = _preGameCoreService->LevelGameUserData();
    // A night has to be selected before this call; without one it throws and no scene is loaded.
    if (!data) throw std::logic_error("no night has been selected to load");
    // The boss side passes 15, which LevelSceneName cuts to 8, so it plays in "Level_8" whatever
    // night was selected.
    int number = data->TypeGame() == TypeCharacter::Boss ? BossSideNight : data->GetNumberLevel();
    LoadLevel(number);
}

void SceneLoaderService::LoadMenu() {
    Load(GlobalConstants::SceneNames::Menu);
}
void SceneLoaderService::LoadTestScene() {
    Load(TestScene);
}
void SceneLoaderService::LoadCombatMemonScene() {
    Load(CombatMemonScene);
}

}  // namespace nk
