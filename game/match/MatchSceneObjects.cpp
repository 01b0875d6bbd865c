/*
 * Builds the parts of a level scene that surround the house, in one pass: the camera, the
 * characters' parent object, the UI root and, when asked, the starter. References to the main
 * parts go into the returned struct, so the caller need not search the scene for them. The UI root
 * comes after the camera because the drag control made under it is then wired into the camera's
 * GameCoreCamera.
 */
#include "game/match/MatchSceneObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/match/GameCoreCamera.h"
#include "game/match/LevelLayout.h"
#include "game/match/StarterLevel.h"
#include "game/match/ui/ButtonExitNight.h"
#include "game/match/ui/SurvivalistIconGroup.h"

namespace nk {
namespace {
constexpr float kCameraZ = -10;
}  // namespace

MatchSceneObjects MatchSceneObjects::Build(const LevelLayout& layout, bool withStarter) {
    MatchSceneObjects parts;

    GameObject& cameraObject = *GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(Vector3{layout.CameraPosition(), kCameraZ});
    auto& camera = cameraObject.AddComponent<Camera>(layout.CameraSize());
    camera.SetBackgroundColor(Color::Rgb(20, 18, 28));
    parts.camera = &cameraObject.AddComponent<GameCoreCamera>();

    // An object already carrying the tag is kept, so building again in the same scene adds no
    // second one.
    if (!GameObject::FindWithTag(GameFactoryTag)) GameObject::Create("GameFactory")->SetTag(GameFactoryTag);

    GameObject* root = Canvas::CreateRoot();
    parts.rootUI = root;
    GameObject& drag = root->AddChild("DragControlCamera");
    drag.AddComponent<RectTransform>().Stretch();
    drag.transform().SetAsFirstSibling();
    parts.dragControlCamera = &drag.AddComponent<DragControlCamera>();
    parts.camera->DragControlCamera = parts.dragControlCamera;

    // Without this layer neither the portraits nor the exit button are made, and iconGroup stays
    // unset.
    if (Transform* layer = root->transform().Find("LayerRootUI_1")) {
        GameObject& icons = layer->GetGameObject().AddChild("SurvivalistIconGroup");
        icons.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -150}, {1040, 160});
        parts.iconGroup = &icons.AddComponent<SurvivalistIconGroup>();
        Resources::Instantiate(ButtonExitNight::TemplatePath, layer, std::nullopt, false);
    }

    if (withStarter) parts.starter = &GameObject::Create("StarterLevel")->AddComponent<StarterLevel>();
    return parts;
}

}  // namespace nk
