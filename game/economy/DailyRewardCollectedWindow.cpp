#include "game/economy/DailyRewardCollectedWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration DailyRewardCollectedWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<DailyRewardCollectedWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void DailyRewardCollectedWindow::Run(const std::string& iconCurrency, int count, bool isBossCard,
                                     WindowBase& dailyRewardsWindow) {
    Record("Run", {iconCurrency, Text(count), Text(isBossCard)}, {&dailyRewardsWindow});
}

}  // namespace nk
