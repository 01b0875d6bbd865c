/*
 * Builds the profile window in code and ties its name field, flag arrows and close button to the
 * player's stats. The template makes the widgets and stores references to them; Construct then
 * supplies the services, and Run copies the saved name and night into the widgets. Edits go the
 * other way: OnEndEdit checks a typed name and saves it, and StepFlag saves the neighbouring
 * country. Until Construct has supplied the stats service, Run, OnEndEdit and StepFlag return
 * without doing anything.
 */
#include "game/menu/ProfileWindow.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/menu/StatsUserFlagView.h"
#include "game/menu/UserNameRules.h"
#include "game/ui/FlagsIso.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{860, 1100};
constexpr int kNameTextId = 171;
constexpr Color kRefusalColor = Color::Rgb(255, 120, 130);
}  // namespace

// The builder is part of a static member's initializer, which lets it set the window's private
// references. It reads no service, so the name, message and night labels start empty and wait for
// Run or an edit.
const TemplateRegistration ProfileWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<ProfileWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 64, {0, 450}, {600, 110});
        auto& close = UIBuilder::CloseButton(panel, kPanelSize);
        // The handlers hold this reference and test it before each call, so an event that arrives
        // after the window is gone does nothing.
        Ref<ProfileWindow> self(window);
        window.AddSubscription(close.OnClick.Subscribe([self] {
            if (self) self->Close();
        }));
        UIBuilder::Icon(panel, "IconProfile", "icon_profile", {0, 300}, {150, 150});

        // the name
        UIBuilder::TranslatedLabel(panel, "TextName", kNameTextId, 40, {0, 170}, {700, 70}, UIBuilder::BodyColor);
        auto& field = panel.AddChild("InputName");
        UIBuilder::Place(field, {0, 80}, {700, 110});
        field.AddComponent<Image>("ui_button", Color::Rgb(24, 20, 40));
        auto& input = field.AddComponent<InputField>();
        input.SetCharacterLimit(UserNameRules::MaxCharacters + 8);  // room to be told it is too long
        auto& typed = UIBuilder::Label(field, "Text", "", 46, {0, 0}, {660, 100}, Color::White());
        // A name is free text, so tags typed into it must show as plain characters and not restyle
        // the label. The placeholder also shows the name and is set the same way.
        typed.SetRichTextEnabled(false);
        auto& placeholder = UIBuilder::Label(field, "Placeholder", "", 46, {0, 0}, {660, 100},
                                             Color::Rgb(150, 150, 170));
        placeholder.SetRichTextEnabled(false);
        input.SetTextComponent(&typed);
        input.SetPlaceholder(&placeholder);
        UIBuilder::Label(field, "IconEdit", "\xE2\x9C\x8E", 44, {310, 0}, {60, 80}, UIBuilder::TitleColor);
        window._inputName = &input;
        window._placeholderText = &placeholder;
        input.OnEndEdit.Add(window, [self](const std::string& text) {
            if (self) self->OnEndEdit(text);
        });
        auto& message = UIBuilder::Label(panel, "TextMessage", "", 32, {0, -10}, {780, 60}, kRefusalColor);
        window._message = &message;

        // the flag
        UIBuilder::TranslatedLabel(panel, "TextCountry", CountryTextId, 40, {0, -110}, {700, 70},
                                   UIBuilder::BodyColor);
        auto& flagImage = UIBuilder::Icon(panel, "ImageFlag", "FlagsIso/_unknown", {0, -230}, {210, 140});
        // True marks this as the player's own flag: the view loads the saved country itself and
        // follows its changes, so StepFlag only has to save a new country and never touches the
        // picture.
        auto& flag = flagImage.gameObject().AddComponent<StatsUserFlagView>(true);
        flag.SetImage(flagImage);
        window._flag = &flag;
        auto& previous = UIBuilder::TextButton(panel, "ButtonPreviousFlag", "\xE2\x97\x80", 0, {-230, -230},
                                               {110, 110}, UIBuilder::NeutralColor);
        auto& next = UIBuilder::TextButton(panel, "ButtonNextFlag", "\xE2\x96\xB6", 0, {230, -230}, {110, 110},
                                           UIBuilder::NeutralColor);
        // The arrows pass -1 and 1. StepFlag wraps round at both ends of the list, so neither
        // arrow has to be disabled.
        window.AddSubscription(previous.OnClick.Subscribe([self] {
            if (self) self->StepFlag(-1);
        }));
        window.AddSubscription(next.OnClick.Subscribe([self] {
            if (self) self->StepFlag(1);
        }));

        // the night
        UIBuilder::Icon(panel, "IconNight", "icon_night", {-270, -410}, {90, 90});
        auto& night = UIBuilder::Label(panel, "TextNumberCurrentNight", "", 46, {50, -410}, {540, 90},
                                       UIBuilder::TitleColor, TextAnchor::MiddleLeft);
        night.SetBold(true);
        window._numberCurrentNight = &night;
    }};

void ProfileWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>(), container.Resolve<ITranslateService>());
}

void ProfileWindow::Construct(std::shared_ptr<IStatsService> statsService,
                              std::shared_ptr<ITranslateService> translateService) {
    _statsService = std::move(statsService);
    _translateService = std::move(translateService);
}

void ProfileWindow::Run() {
    if (!_statsService) return;
    const std::string name = _statsService->UserName();
    // Filled without notifying, so that showing the saved name does not come back through
    // OnEndEdit as an edit.
    if (InputField* input = _inputName.Get()) input->SetTextWithoutNotify(name);
    // The placeholder carries the same name, so a field emptied while typing still shows the
    // current one.
    if (Text* placeholder = _placeholderText.Get()) placeholder->SetText(name);
    if (Text* night = _numberCurrentNight.Get()) {
        const int level = _statsService->CurrentLevelUser();
        // Without a translation service the label falls back to the bare number.
        night->SetText(_translateService ? _translateService->GetTranslateWithArguments(NightTextId, std::vector<int>{level})
                                         : std::to_string(level));
    }
}

void ProfileWindow::OnEndEdit(const std::string& text) {
    if (!_statsService) return;
    Text* message = _message.Get();
    // Check gives nothing for a good name, otherwise the id of the text that explains the refusal.
    // The character limit goes along as that text's argument.
    if (auto problem = UserNameRules::Check(text)) {
        // the old name stays, and the player is told why
        if (message && _translateService)
            message->SetText(_translateService->GetTranslateWithArguments(
                *problem, std::vector<int>{UserNameRules::MaxCharacters}));
        if (InputField* input = _inputName.Get()) input->SetTextWithoutNotify(_statsService->UserName());
        return;
    }
    if (message) message->SetText("");
    // The check sees the raw text; what is shown and saved from here on is the trimmed name.
    const std::string name = UserNameRules::Trim(text);
    if (InputField* input = _inputName.Get()) input->SetTextWithoutNotify(name);
    if (Text* placeholder = _placeholderText.Get()) placeholder->SetText(name);
    // An edit that ends on the saved name is not stored again.
    if (name != _statsService->UserName()) _statsService->SetUserName(name);
}

void ProfileWindow::StepFlag(int step) {
    if (!_statsService) return;
    const std::vector<std::string>& flags = FlagsIso::GetAllNameFlag();
    if (flags.empty()) return;
    const int count = static_cast<int>(flags.size());
    auto it = std::find(flags.begin(), flags.end(), _statsService->GetCountryIso());
    // from no flag, forward is the first one and back the last
    int index = it == flags.end() ? (step > 0 ? -1 : count) : static_cast<int>(it - flags.begin());
    // In C++ the result of % keeps the sign of the left side, so count is added before the second
    // %. With 5 flags, back from index 0 gives -1, then 4, and forward from 4 gives 5 % 5 = 0.
    // From no known flag, forward goes from -1 to 0 and back from 5 to 4.
    index = ((index + step) % count + count) % count;
    _statsService->SetCountryIso(flags[static_cast<size_t>(index)]);
}

// Read back from the label, so there is no second copy of the refusal to keep in step with it.
std::string ProfileWindow::Message() const {
    Text* message = _message.Get();
    return message ? message->GetText() : std::string();
}

void ProfileWindow::Close() {
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

}  // namespace nk
