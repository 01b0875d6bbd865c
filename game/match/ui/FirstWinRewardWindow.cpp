#include "game/match/ui/FirstWinRewardWindow.h"

#include "engine/core/GameObject.h"
#include "game/match/NightAnswers.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration FirstWinRewardWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<FirstWinRewardWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void FirstWinRewardWindow::Run(int countRubies) {
    Record("Run", {Text(countRubies)}, {});
    NightAnswers::Ask(*this, [this](NightAnswer) {
        if (WindowBase* window = GetWindowBase()) window->Close();
    });
}

}  // namespace nk
