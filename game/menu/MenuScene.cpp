#include "engine/Core.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/menu/CheckerPressedNotification.h"
#include "game/ui/CheckEnableAudio.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {

const SceneRegistration menuScene{"Menu", [] {
    GameObject::Create("Audio")->AddComponent<CheckEnableAudio>();
    GameObject::Create("CheckerPressedNotification")->AddComponent<CheckerPressedNotification>();
    GameObject* root = Canvas::CreateRoot();
    GameObject& title = UIBuilder::Panel(*root, "Title", {0, 500}, {900, 300});
    UIBuilder::Label(title, "LabelTitle", "Nightkeep", 110, {0, 20}, {860, 160}, UIBuilder::TitleColor);
    UIBuilder::Label(title, "LabelSubtitle", "a night in a house of rooms", 44, {0, -90}, {860, 70});
    // Until the menu is built, the night is reached through the test bench.
    Button& testNight = UIBuilder::TextButton(*root, "ButtonTestNight", "Test night", 0, {0, -200}, {560, 150});
    testNight.AddSubscription(testNight.OnClick.Subscribe([] {
        if (Container* container = Engine::Current().GetContainer())
            container->Resolve<ISceneLoaderService>()->LoadTestScene();
    }));
}};

}  // namespace
}  // namespace nk
