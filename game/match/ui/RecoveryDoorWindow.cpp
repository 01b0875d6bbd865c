#include "game/match/ui/RecoveryDoorWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/data/DoorData.h"
#include "game/data/IStatsService.h"
#include "game/match/Door.h"
#include "game/match/NightAnswers.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration RecoveryDoorWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<RecoveryDoorWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void RecoveryDoorWindow::Run(Door& door) {
    Record("Run", {}, {&door});
    _door = &door;
    NightAnswers::Ask(*this, [this](NightAnswer answer) { Answer(answer == NightAnswer::Accept); });
}

void RecoveryDoorWindow::CloseWithWreck() {
    if (WindowBase* window = GetWindowBase()) window->Close();
    if (Door* door = _door.Get()) door->Wreck();
}

void RecoveryDoorWindow::CloseWithoutWreck() {
    if (WindowBase* window = GetWindowBase()) window->Close();
}

void RecoveryDoorWindow::Answer(bool accept) {
    Door* door = _door.Get();
    Container* container = Engine::Current().GetContainer();
    if (accept && door && container) {
        auto stats = container->Resolve<IStatsService>();
        const int price = DoorData::PriceRubiesRecovery;
        if (stats->CountRubies() >= price) {
            door->TryRecoveryForRubies(*this);
            return;
        }
    }
    CloseWithWreck();
}

}  // namespace nk
