#include "game/match/ui/WinLoseWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration WinLoseWindow::_template{TemplatePath, [](GameObject& root) {
                                                        auto& placeholder =
                                                            root.AddComponent<WinLoseWindow>();
                                                        Build(root, placeholder, TemplatePath, Shape::Window);
                                                    }};

void WinLoseWindow::Run(bool isWinner, TypeCharacter type, int collectedNumberMemon, int countMemons) {
    Record("Run",
           {Text(isWinner), Text(static_cast<int>(type)), Text(collectedNumberMemon), Text(countMemons)}, {});
}

}  // namespace nk
