/*
 * Declares the popup for a collected reward: the template creates its parts, Run sets the content
 * for one reward, and Close ends both this window and the one given to Run.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class Image;
class Text;
class WindowBase;

// The day's reward just collected, over the daily window; closing it closes both.
class DailyRewardCollectedWindow final : public Component {
public:
    static constexpr const char* TemplatePath = "DailyRewardCollectedWindow";

    // The count is shown exactly as passed, so a multiplied reward must be multiplied by the
    // caller.
    void Run(const std::string& iconCurrency, int count, bool isBossCard, WindowBase& dailyRewardsWindow);
    void Close();

    Text* CountText() const { return _textCountCurrency.Get(); }
    Image* IconCurrency() const { return _iconCurrency.Get(); }
    Image* BossCardIcon() const { return _bossCardIcon.Get(); }
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    Ref<Text> _textCountCurrency;
    Ref<Image> _iconCurrency;
    Ref<Image> _bossCardIcon;
    Ref<WindowBase> _windowBase;
    // Empty until Run; Close tests it before use.
    Ref<WindowBase> _dailyRewardsWindow;
    static const TemplateRegistration _template;
};

}  // namespace nk
