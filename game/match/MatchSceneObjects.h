#pragma once
#include "engine/core/Ref.h"

namespace nk {

class DragControlCamera;
class GameCoreCamera;
class GameObject;
class LevelLayout;
class StarterLevel;
class SurvivalistIconGroup;

// What a level scene holds for the match core besides its house, made in the active scene:
//
//   Main Camera          Camera (tagged "MainCamera") and GameCoreCamera, at the layout's camera start
//   GameFactory          tagged "GameFactory": the characters go under it (when the scene has none)
//   RootUI               the UI root with its four layers
//     DragControlCamera  pans the camera once the survivalist lies down
//     LayerRootUI_1/SurvivalistIconGroup   the portraits, top of the screen
//   StarterLevel         starts the night when the scene starts (withStarter)
struct MatchSceneObjects {
    Ref<GameCoreCamera> camera;
    Ref<nk::DragControlCamera> dragControlCamera;
    Ref<SurvivalistIconGroup> iconGroup;
    Ref<GameObject> rootUI;
    Ref<StarterLevel> starter;

    static constexpr const char* GameFactoryTag = "GameFactory";

    static MatchSceneObjects Build(const LevelLayout& layout, bool withStarter = true);
};

}  // namespace nk
