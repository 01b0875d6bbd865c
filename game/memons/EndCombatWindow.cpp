/*
 * Lays out the result window of a fight and fills it in. The registered builder adds a win panel
 * and a loss panel, both hidden, and stores Refs to the parts that change. Run then picks the
 * panel from the winner and sets the texts, and the exit button leads through ExitCombatScene to
 * the game core service. Services are looked up in the engine's container at each call, so this
 * code keeps no pointer to them.
 */
#include "game/memons/EndCombatWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
// Without a container the result is an empty string, so Run still works and just leaves the title
// blank.
std::string Translate(int id) {
    Container* container = Engine::Current().GetContainer();
    return container ? container->Resolve<ITranslateService>()->GetTranslate(id) : std::string();
}
}  // namespace

const TemplateRegistration EndCombatWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<EndCombatWindow>();
        Build(root, window, TemplatePath, Shape::Window);
        GameObject* panel = nullptr;
        for (Transform* child : root.transform().Children())
            if (child->GetGameObject().Name() == "Panel") panel = &child->GetGameObject();
        // Everything below hangs on the panel. Without it the Refs are never set, which is why Run
        // tests each one before use.
        if (!panel) return;
        // The fight is over: the only way on is back to the menu.
        for (Transform* child : panel->transform().Children())
            if (child->GetGameObject().Name() == "ButtonClose") child->GetGameObject().SetActive(false);
        // This has to come before the labels and the exit button are added, or one of their texts
        // could be found in the title's place.
        if (nk::Text* title = panel->GetComponentInChildren<nk::Text>()) {
            title->SetText("");
            UIBuilder::Place(title->gameObject(), {0, 170}, {760, 100});
            window._title = *title;
        }
        GameObject& win = panel->AddChild("WinPanel");
        UIBuilder::Place(win, {0, 20}, {760, 200});
        UIBuilder::Icon(win, "IconCup", "arena_cup", {-70, 0}, {130, 130});
        window._countCupText = UIBuilder::Label(win, "TextCountCup", "", 64, {70, 0}, {220, 110}, UIBuilder::TitleColor);
        window._winPanel = win;
        GameObject& lose = panel->AddChild("LosePanel");
        UIBuilder::Place(lose, {0, 20}, {760, 200});
        UIBuilder::Icon(lose, "IconLose", "icon_killed", {0, 0}, {130, 130});
        window._losePanel = lose;
        // Which panel applies is known only once Run gets the winner.
        win.SetActive(false);
        lose.SetActive(false);
        Button& exit = UIBuilder::TextButton(*panel, "ButtonExit", "To the menu", ToMenuIdTranslate, {0, -170},
                                             {440, 120});
        // The handler holds a Ref rather than the plain reference, so a click does nothing once
        // the window can no longer be reached through it.
        Ref<EndCombatWindow> self(window);
        exit.AddSubscription(exit.OnClick.Subscribe([self] {
            if (EndCombatWindow* w = self.Get()) w->ExitCombatScene();
        }));
    }};

void EndCombatWindow::Run(TypeCharacterByAgent winner) {
    const bool win = winner == TypeCharacterByAgent::Mine;
    Record("Run", {win ? "Mine" : "Agent"});
    // Both panels are set on each call, so a second Run with another winner also hides the panel
    // shown before.
    if (GameObject* panel = _winPanel.Get()) panel->SetActive(win);
    if (GameObject* panel = _losePanel.Get()) panel->SetActive(!win);
    if (nk::Text* title = _title.Get()) title->SetText(Translate(win ? VictoryIdTranslate : DefeatIdTranslate));
    if (nk::Text* cups = _countCupText.Get(); cups && win) {
        Container* container = Engine::Current().GetContainer();
        // Only displays the amount: the service's EndCombat adds the cups, after it has shown this
        // window.
        const int count = container ? container->Resolve<IMemonCombatGameCoreService>()->GetCountCupPerWin() : 0;
        cups->SetText("x " + std::to_string(count));
    }
}

void EndCombatWindow::ExitCombatScene() {
    Record("ExitCombatScene");
    if (Container* container = Engine::Current().GetContainer())
        container->Resolve<IMemonCombatGameCoreService>()->ExitCombatScene();
}

}  // namespace nk
