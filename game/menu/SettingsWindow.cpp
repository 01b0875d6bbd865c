/*
 * Builds the settings window and links its music and sound check boxes to the settings service.
 * The template creates the boxes, the language list and the debug button; Construct supplies the
 * service, and Run then shows the saved switches and starts passing changes on. The language list
 * is handled by its own component, so nothing here reads or saves the language.
 */
#include "game/menu/SettingsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ISettingsService.h"
#include "game/menu/CheckBox.h"
#include "game/menu/DropDownLanguage.h"
#include "game/menu/MenuMediator.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{860, 1000};
constexpr int kMusicTextId = 19;
constexpr int kSoundsTextId = 20;
constexpr int kLanguageTextId = 21;
constexpr int kDebugTextId = 240;  // "Debug"
}  // namespace

const TemplateRegistration SettingsWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<SettingsWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 64, {0, 400}, {600, 110});
        auto& close = UIBuilder::CloseButton(panel, kPanelSize);
        // Shared by the close and debug handlers, which test it first and so do nothing once the
        // window is gone.
        Ref<SettingsWindow> self(window);
        window.AddSubscription(close.OnClick.Subscribe([self] {
            if (self) self->Close();
        }));
        // The boxes are built without a state; Run gives them the saved one.
        window._checkMusic = &CheckBox::Build(panel, "CheckMusic", kMusicTextId, "icon_music", {0, 210});
        window._checkSounds = &CheckBox::Build(panel, "CheckSounds", kSoundsTextId, "icon_sound", {0, 50});

        auto& language = panel.AddChild("Language");
        UIBuilder::Place(language, {0, -170}, {760, 230});
        UIBuilder::Icon(language, "Icon", "icon_language", {-310, 50}, {90, 90});
        UIBuilder::TranslatedLabel(language, "TextName", kLanguageTextId, 48, {-60, 50}, {360, 100},
                                   UIBuilder::BodyColor)
            .SetAlignment(TextAnchor::MiddleLeft);
        auto& list = language.AddChild("Dropdown");
        UIBuilder::Place(list, {0, -60}, {700, 100});
        list.AddComponent<Image>("ui_button", UIBuilder::NeutralColor);
        auto& dropdown = list.AddComponent<Dropdown>();
        auto& caption = list.AddChild("Label");
        // The caption has its own stretched rectangle inside the list button, so it follows the
        // button's size instead of repeating it.
        caption.AddComponent<RectTransform>().Stretch(30, 0, 30, 0);
        auto& text = caption.AddComponent<Text>("", 42, UIBuilder::BodyColor);
        text.SetAlignment(TextAnchor::MiddleLeft);
        dropdown.SetCaptionText(&text);
        UIBuilder::Label(list, "Arrow", "\xE2\x96\xBC", 40, {300, 0}, {60, 80}, UIBuilder::TitleColor);
        // The language component sits on the same object as the dropdown and is handed it
        // explicitly, along with the caption set above, before the window is shown.
        auto& languageList = list.AddComponent<DropDownLanguage>();
        languageList.SetDropdown(dropdown);
        window._language = &languageList;

        auto& cheat = UIBuilder::TextButton(panel, "ButtonCheatMenu", "", kDebugTextId, {0, -400}, {300, 90},
                                            UIBuilder::NeutralColor);
        window.AddSubscription(cheat.OnClick.Subscribe([self] {
            if (self) self->ShowCheatMenu();
        }));
    }};

// The debug panel is requested from the menu first, and only then does this window close.
void SettingsWindow::ShowCheatMenu() {
    MenuMediator::ShowCheatMenu();
    Close();
}

void SettingsWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<ISettingsService>());
}

void SettingsWindow::Construct(std::shared_ptr<ISettingsService> settingsService) {
    _settingsService = std::move(settingsService);
}

// Call after Construct, once per window: it adds handlers without clearing earlier ones. If a box
// or the service is absent it does nothing at all, so the two switches are never half connected.
void SettingsWindow::Run() {
    CheckBox* music = _checkMusic.Get();
    CheckBox* sounds = _checkSounds.Get();
    if (!music || !sounds || !_settingsService) return;
    // The saved states go in before the handlers are added, so showing them cannot be reported
    // back to the service as a change by the player.
    music->Run(_settingsService->IsActiveMusic());
    sounds->Run(_settingsService->IsActiveSounds());
    // both handlers are tied to the window and go with it
    std::weak_ptr<ISettingsService> settings = _settingsService;
    music->ChangedCheckBox.Add(*this, [settings](bool state) {
        // The handler holds the service weakly, so the check box does not keep it alive; once the
        // service is gone, a tap changes nothing but the box.
        if (auto s = settings.lock()) s->ChangeStateMusic(state);
    });
    sounds->ChangedCheckBox.Add(*this, [settings](bool state) {
        if (auto s = settings.lock()) s->ChangeStateSound(state);
    });
}

// Closing goes through the window base, and does nothing if that is already gone.
void SettingsWindow::Close() {
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

}  // namespace nk
