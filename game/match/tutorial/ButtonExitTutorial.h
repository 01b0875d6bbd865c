#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class IGameCoreService;
class IUIFactoryService;

// The tutorial night's way out, in the upper right corner: a tap asks "Skip the tutorial?".
class ButtonExitTutorial final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ButtonExitTutorial";
    static constexpr int CaptionTextId = 226;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Start() override;
    void ShowWindowExitTutorial();

private:
    Ref<nk::Button> _button;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    static const TemplateRegistration _template;
};

}  // namespace nk
