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

// "Leave the night?": its button ends the night at once and goes back to the menu, with no reward,
// no attempt spent and no end-of-night event.
class ExitNightWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ExitNightWindow";
    static constexpr int TitleTextId = 181;
    static constexpr int DescriptionTextId = 182;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                   std::shared_ptr<IGameCoreService> gameCoreService);

    void OnClickButtonExitNight();
    Button* ButtonExitNight() const { return _buttonExitNight.Get(); }

private:
    Ref<Button> _buttonExitNight;
    Ref<WindowBase> _windowBase;
    bool _leaving = false;
    std::shared_ptr<ISceneLoaderService> _sceneLoaderService;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    static const TemplateRegistration _template;
};

}  // namespace nk
