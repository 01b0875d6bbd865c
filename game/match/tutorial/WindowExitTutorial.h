#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class IGameCoreService;
class ISceneLoaderService;
class WindowBase;

// "Skip the tutorial?": continue closes it; the other button leaves the night for the menu with
// no reward, no attempt spent and no end-of-night or end-of-tutorial event.
class WindowExitTutorial final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "WindowExitTutorial";
    static constexpr int TitleTextId = 225;
    static constexpr int ContinueTextId = 8;
    static constexpr int ToTheMenuTextId = 155;

    Ref<WindowBase> _windowBase;
    Ref<Button> _buttonContinue;
    Ref<Button> _buttonCloseTutorial;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<ISceneLoaderService> sceneLoaderService);
    void Run();
    void OnButtonContinueClick();
    void OnButtonCloseTutorialClick();

private:
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<ISceneLoaderService> _sceneLoaderService;
    bool _leaving = false;
    static const TemplateRegistration _template;
};

}  // namespace nk
