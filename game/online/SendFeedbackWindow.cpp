/*
 * Builds the feedback window and writes the player's text to the realtime database. Run requests
 * keyboard focus and subscribes the send button; Update repeats the focus request until the field
 * takes it. A tap on send passes the field's text to SendFeedbackToDatabase and closes the window
 * without waiting for the write. Construct has to supply the time and database services before a
 * text can be stored.
 */
#include "game/online/SendFeedbackWindow.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/IGlobalTimeService.h"
#include "game/online/RealtimeDatabaseService.h"
#include "game/ui/TranslateComponent.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{900, 900};
}

// Lays out the window and keeps references to the field and the send button. The close button is
// wired here, while sending is wired in Run.
const TemplateRegistration SendFeedbackWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<SendFeedbackWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 62, {0, 340}, {760, 100});
        auto& close = UIBuilder::CloseButton(panel, kPanelSize);
        Ref<SendFeedbackWindow> self(window);
        window.AddSubscription(close.OnClick.Subscribe([self] {
            if (self)
                if (WindowBase* w = self->GetWindowBase()) w->Close();
        }));
        auto& field = panel.AddChild("InputField");
        UIBuilder::Place(field, {0, 40}, {780, 420});
        field.AddComponent<Image>("ui_button", Color::Rgb(24, 20, 40));
        auto& input = field.AddComponent<InputField>();
        input.SetCharacterLimit(MaxCharacters);
        auto& typed = UIBuilder::Label(field, "Text", "", 38, {0, 0}, {740, 390}, Color::White(),
                                       TextAnchor::UpperLeft);
        // Typed markup is shown as plain characters instead of being applied as formatting.
        typed.SetRichTextEnabled(false);
        auto& hint = UIBuilder::Label(field, "Placeholder", "", 38, {0, 0}, {740, 390}, Color::Rgb(150, 150, 170),
                                      TextAnchor::UpperLeft);
        // The hint label is created empty and gets its wording from the translation id.
        hint.gameObject().AddComponent<TranslateComponent>(HintTextId);
        input.SetTextComponent(&typed);
        input.SetPlaceholder(&hint);
        window._inputField = &input;
        window._button = &UIBuilder::TextButton(panel, "ButtonSend", "", SendTextId, {0, -320}, {460, 130});
    }};

void SendFeedbackWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IGlobalTimeService>(), container.Resolve<RealtimeDatabaseService>());
}

void SendFeedbackWindow::Construct(std::shared_ptr<IGlobalTimeService> globalTimeService,
                                   std::shared_ptr<RealtimeDatabaseService> realtimeDatabaseService) {
    _globalTimeService = std::move(globalTimeService);
    _realtimeDatabaseService = std::move(realtimeDatabaseService);
}

void SendFeedbackWindow::Run() {
    if (_running) return;
    _running = true;
    // the field takes the keyboard as soon as the fading-in window lets it
    _wantsFocus = true;
    // Makes the first attempt at once instead of waiting for the next update.
    Update();
    if (Button* button = _button.Get()) {
        Ref<SendFeedbackWindow> self(*this);
        AddSubscription(button->OnClick.Subscribe([self] {
            if (self) self->OnClickButtonSend();
        }));
    }
}

// Repeats the request on each update, since activation may not take hold at first. Once the field
// reports focus the flag is cleared, so a player who later leaves the field is not pulled back
// into it.
void SendFeedbackWindow::Update() {
    if (!_wantsFocus) return;
    if (InputField* input = _inputField.Get()) {
        input->ActivateInputField();
        if (input->IsFocused()) _wantsFocus = false;
    }
}

void SendFeedbackWindow::OnClickButtonSend() {
    // one text per window, however often the button is tapped while it fades
    if (_sent) return;
    _sent = true;
    InputField* input = _inputField.Get();
    // An empty field is sent as an empty text; there is no minimum length.
    SendFeedbackToDatabase(input ? input->GetText() : std::string());
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

// Without either service nothing is written, and the caller closes the window all the same.
void SendFeedbackWindow::SendFeedbackToDatabase(const std::string& feedbackText) {
    if (!_realtimeDatabaseService || !_globalTimeService) return;
    // The server's UTC time in whole seconds becomes the node name, so 1700000000 is stored at
    // feedback/1700000000. Server time keeps the keys independent of the device's clock.
    const std::string key = std::to_string(_globalTimeService->GetServerTimeUtcSeconds());
    // a JSON string, escaped: the text can never become other JSON
    const std::string value =
        nlohmann::json(feedbackText).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // the service owns the answer: the window is gone by the time it comes
    _realtimeDatabaseService->SetRawJsonValueAsync(
        value, {NameNodeFeedback, key}, Owner::Unowned(), [key](bool ok, const std::string& error) {
            if (ok)
                Log::Info("Feedback saved successfully with key: " + key);
            else
                Log::Error(Str("Failed to save feedback with key: ", key, ". Error: ", error));
        });
}

}  // namespace nk
