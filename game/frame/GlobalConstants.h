/*
 * Gives scene names and object tags one shared spelling as compile-time strings, so that code
 * passing them around does not repeat literals.
 */
#pragma once

namespace nk {

class GlobalConstants {
public:
    struct SceneNames {
        static constexpr const char* Menu = "Menu";
        static constexpr const char* GameCore = "GameCore";
        // The same spelling that SceneLoaderService::LevelSceneName builds for night 1.
        static constexpr const char* Level1 = "Level_1";
    };
    // Tags that scene objects carry.
    struct Tags {
        static constexpr const char* Bedroom = "Bedroom";
        static constexpr const char* RootUI = "RootUI";
        static constexpr const char* Player = "Player";
        static constexpr const char* RespawnSurvivalist = "RespawnSurvivalist";
        static constexpr const char* RespawnBoss = "RespawnBoss";
        static constexpr const char* Boss = "Boss";
    };
};

}  // namespace nk
