/*
 * Declares the window component that collects one feedback text and hands it to the realtime
 * database. The template builds the widgets, the container injects the services, and Run makes the
 * window live. Three flags then steer it: one against repeated setup, one against repeated
 * sending, and one for the pending keyboard focus.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class IGlobalTimeService;
class InputField;
class RealtimeDatabaseService;
class WindowBase;

// A free text the player sends after a low rating, written to the database under the second it
// was sent.
class SendFeedbackWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "SendFeedbackWindow";
    // The top-level database node under which each text gets its own child.
    static constexpr const char* NameNodeFeedback = "feedback";
    static constexpr int TitleTextId = 175;
    static constexpr int HintTextId = 177;
    static constexpr int SendTextId = 176;
    // Enforced by the input field while typing; SendFeedbackToDatabase does not check the length
    // itself.
    static constexpr int MaxCharacters = 1000;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGlobalTimeService> globalTimeService,
                   std::shared_ptr<RealtimeDatabaseService> realtimeDatabaseService);
    // Call after the services are injected; further calls do nothing.
    void Run();
    void Update() override;
    void OnClickButtonSend();
    void SendFeedbackToDatabase(const std::string& feedbackText);

    InputField* Input() const { return _inputField.Get(); }
    Button* SendButton() const { return _button.Get(); }
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    Ref<InputField> _inputField;
    Ref<Button> _button;
    Ref<WindowBase> _windowBase;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<RealtimeDatabaseService> _realtimeDatabaseService;
    bool _running = false;
    // Set on the first tap of send and not cleared again, so another text needs a new window.
    bool _sent = false;
    bool _wantsFocus = false;
    static const TemplateRegistration _template;
};

}  // namespace nk
