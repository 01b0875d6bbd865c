/*
 * Declares a component that holds a reference to its button and a shared UI factory, and asks that
 * factory for a window when the button is clicked.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class IUIFactoryService;

// The night's way out: a tap opens "Leave the night?".
class ButtonExitNight final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/ButtonExitNight";
    // Has the same value as ExitNightWindow::TemplatePath; change the two together.
    static constexpr const char* WindowPath = "ExitNightWindow";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Start() override;
    void OnClickButton();

private:
    Ref<nk::Button> _button;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    static const TemplateRegistration _template;
};

}  // namespace nk
