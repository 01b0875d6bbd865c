#include "game/match/ui/WinLoseWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/match/NightAnswers.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration WinLoseWindow::_template{TemplatePath, [](GameObject& root) {
                                                        auto& placeholder =
                                                            root.AddComponent<WinLoseWindow>();
                                                        Build(root, placeholder, TemplatePath, Shape::Window);
                                                    }};

void WinLoseWindow::Run(bool isWinner, TypeCharacter type, int collectedNumberMemon, int countMemons) {
    Record("Run",
           {Text(isWinner), Text(static_cast<int>(type)), Text(collectedNumberMemon), Text(countMemons)}, {});
    NightAnswers::Ask(*this, [this](NightAnswer) {
        if (WindowBase* window = GetWindowBase()) window->Close();
        if (Container* container = Engine::Current().GetContainer())
            if (auto loader = container->TryResolve<ISceneLoaderService>()) loader->LoadMenu();
    }, AnswerDelaySeconds);
}

}  // namespace nk
