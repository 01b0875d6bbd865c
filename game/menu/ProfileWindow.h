#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class InputField;
class IStatsService;
class ITranslateService;
class StatsUserFlagView;
class Text;
class WindowBase;

// The player's name (edited in place, checked before it is kept), country flag and current night.
class ProfileWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ProfileWindow";
    static constexpr int TitleTextId = 22;
    static constexpr int NightTextId = 276;
    static constexpr int CountryTextId = 275;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService, std::shared_ptr<ITranslateService> translateService);
    void Run();
    void OnEndEdit(const std::string& text);
    // The next or previous flag of the ones there are pictures for.
    void StepFlag(int step);
    void Close();

    InputField* InputName() const { return _inputName.Get(); }
    Text* NumberCurrentNight() const { return _numberCurrentNight.Get(); }
    // The refusal shown under the name; empty while there is none.
    std::string Message() const;
    StatsUserFlagView* Flag() const { return _flag.Get(); }
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    Ref<InputField> _inputName;
    Ref<Text> _placeholderText, _numberCurrentNight, _message;
    Ref<StatsUserFlagView> _flag;
    Ref<WindowBase> _windowBase;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<ITranslateService> _translateService;
    static const TemplateRegistration _template;
};

}  // namespace nk
