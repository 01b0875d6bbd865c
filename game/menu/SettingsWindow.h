/*
 * Declares the settings window, which passes the two sound switches to the settings service and
 * leaves the language to its own list component.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class CheckBox;
class DropDownLanguage;
class ISettingsService;
class WindowBase;

// Music and sound switches and the language list.
class SettingsWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "SettingsWindow";
    static constexpr int TitleTextId = 18;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ISettingsService> settingsService);
    // Shows the saved switches and connects them. Needs the service from Construct; without it the
    // boxes stay unconnected.
    void Run();
    void Close();
    // Opens the menu's debug panel over the menu, and closes the settings.
    void ShowCheatMenu();

    CheckBox* CheckMusic() const { return _checkMusic.Get(); }
    CheckBox* CheckSounds() const { return _checkSounds.Get(); }
    DropDownLanguage* Language() const { return _language.Get(); }
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    // Filled in by the template, and checked before use because the widgets belong to the window's
    // object tree and not to this class.
    Ref<CheckBox> _checkMusic, _checkSounds;
    Ref<DropDownLanguage> _language;
    Ref<WindowBase> _windowBase;
    std::shared_ptr<ISettingsService> _settingsService;
    static const TemplateRegistration _template;
};

}  // namespace nk
