#include "game/match/ui/ReincarnationWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/data/IStatsService.h"
#include "game/match/Boss.h"
#include "game/match/NightAnswers.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration ReincarnationWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ReincarnationWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void ReincarnationWindow::Run(Boss& boss) {
    Record("Run", {}, {&boss});
    // Unattended: accepted, another life for a skip-ads token, else for an attempt, else none;
    // declined (or nothing to pay with), the boss dies.
    Ref<Boss> target(boss);
    NightAnswers::Ask(*this, [this, target](NightAnswer answer) {
        if (WindowBase* window = GetWindowBase()) window->Close();
        Boss* boss = target.Get();
        if (!boss) return;
        Container* container = Engine::Current().GetContainer();
        auto stats = container ? container->TryResolve<IStatsService>() : nullptr;
        if (answer == NightAnswer::Accept && stats) {
            if (stats->CountSkipAds() > 0) {
                stats->IncCountSkipAds(-1);
                boss->StartReincarnation();
                return;
            }
            if (stats->CountAttempt() > 0) {
                stats->IncCountAttempt(-1);
                boss->StartReincarnation();
                return;
            }
        }
        boss->KillBoss();
    });
}

}  // namespace nk
