#pragma once

#include <string>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class WindowBase;

// Stands in for the collected daily reward window until it is built: it shows its path, keeps its
// calls for tests and closes with its button. The real one replaces this file.
class DailyRewardCollectedWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "DailyRewardCollectedWindow";

    void Run(const std::string& iconCurrency, int count, bool isBossCard, WindowBase& dailyRewardsWindow);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
