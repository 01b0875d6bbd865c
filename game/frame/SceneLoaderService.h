/*
 * Implements ISceneLoaderService on top of the engine's scene loading, with the scene names and
 * night limits as constants and the selected night read from a shared pre-game service.
 */
#pragma once
#include <memory>
#include <string>

#include "game/frame/ISceneLoaderService.h"

namespace nk {

class IPreGameCoreService;

class SceneLoaderService final : public ISceneLoaderService {
public:
    static constexpr const char* LevelPrefix = "Level_";
    static constexpr const char* TestScene = "ExperimentalScene";
    static constexpr const char* CombatMemonScene = "MemonCombatScene";
    // Upper limit of the clamp in LevelSceneName: night 12 becomes 8. Raising it requires a scene
    // registered under the new number.
    static constexpr int LastLevelScene = 8;
    // Lies above LastLevelScene, so the clamp picks the boss side's scene.
    static constexpr int BossSideNight = 15;

    explicit SceneLoaderService(std::shared_ptr<IPreGameCoreService> preGameCoreService);

    void LoadLevel(int numberLevel) override;
    void LoadCurrentSelectedLevel() override;
    void LoadMenu() override;
    void LoadTestScene() override;
    void LoadCombatMemonScene() override;

    // "Level_1" to "Level_8": nights above 8 play in the last scene, below 1 in the first.
    static std::string LevelSceneName(int numberLevel);

private:
    static void Load(const std::string& sceneName);

    std::shared_ptr<IPreGameCoreService> _preGameCoreService;
};

}  // namespace nk
