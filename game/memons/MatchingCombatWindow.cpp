/*
 * Plays out a matching whose opponent is already chosen when it opens. The builder puts the search
 * panel and the hidden enemy panel in the same place on one side, with the player's panel on the
 * other. Run fills in the player's name, starts the pulse, schedules ShowEnemyName and shows the
 * window; when the timer fires, ShowEnemyName swaps the search panel for the enemy one. Both
 * methods reach the layout only through the Refs stored by the builder, apart from the search
 * icon, which Run finds by name.
 */
#include "game/memons/MatchingCombatWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ui/TranslateComponent.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{920, 640};
constexpr Vector2 kNameSize{360, 80};
// Horizontal offset of the side panels: negative for the player, positive for the opponent and the
// search panel.
constexpr float kSideX = 240;
}  // namespace

const TemplateRegistration TeamCombatMatchingWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<TeamCombatMatchingWindow>();
        Build(root, window, TemplatePath, Shape::Window);
        Transform* panelTransform = root.transform().Find("Panel");
        if (!panelTransform) return;
        GameObject& panel = panelTransform->GetGameObject();
        UIBuilder::Place(panel, {0, 0}, kPanelSize);
        if (Transform* title = panelTransform->Find("TextTitle")) {
            // The height follows from the panel size: 640 / 2 - 75 puts the title at 245.
            UIBuilder::Place(title->GetGameObject(), {0, kPanelSize.y / 2 - 75}, {700, 90});
            if (auto* text = title->GetGameObject().GetComponent<nk::Text>()) text->SetText("");
            title->GetGameObject().AddComponent<TranslateComponent>(TitleIdTranslate);
        }
        // Nobody leaves a matching: the arena comes by itself.
        if (Transform* close = panelTransform->Find("ButtonClose")) close->GetGameObject().SetActive(false);

        GameObject& mine = panel.AddChild("PanelMyName");
        UIBuilder::Place(mine, {-kSideX, 0}, {kNameSize.x, 260});
        UIBuilder::Icon(mine, "IconMine", "arena_shield", {0, 60}, {120, 120});
        window._myNameText = UIBuilder::Label(mine, "TextMyName", "", 46, {0, -70}, kNameSize, UIBuilder::BodyColor);
        window._myNameText->SetBold(true);

        UIBuilder::Icon(panel, "IconVersus", "arena_versus", {0, 0}, {130, 130});

        GameObject& enemy = panel.AddChild("PanelEnemyName");
        UIBuilder::Place(enemy, {kSideX, 0}, {kNameSize.x, 260});
        UIBuilder::Icon(enemy, "IconEnemy", "arena_sword", {0, 60}, {120, 120});
        window._enemyNameText = UIBuilder::Label(enemy, "TextEnemyName", "", 46, {0, -70}, kNameSize, UIBuilder::BodyColor);
        window._enemyNameText->SetBold(true);
        // Stays hidden until ShowEnemyName; meanwhile the search panel built below takes up the
        // same place and size.
        enemy.SetActive(false);
        window._panelEnemyName = enemy;

        GameObject& loading = panel.AddChild("LoadingIcon");
        UIBuilder::Place(loading, {kSideX, 0}, {kNameSize.x, 260});
        UIBuilder::Icon(loading, "SearchIcon", "arena_matching", {0, 60}, {120, 120});
        auto& looking = UIBuilder::Label(loading, "TextLooking", "", 34, {0, -70}, {kNameSize.x, 90});
        looking.gameObject().AddComponent<TranslateComponent>(LookingIdTranslate);
        window._loadingIcon = loading;
    }};

void TeamCombatMatchingWindow::Run(const std::string& myName, const std::string& enemyName,
                                   float delayShowEnemyName) {
    Record("Run", {myName, enemyName, Text(delayShowEnemyName)});
    _myName = myName;
    if (nk::Text* text = _myNameText.Get()) text->SetText(myName);
    // The icon is looked up by the name the builder gave it, so the two must be changed together.
    if (GameObject* loading = _loadingIcon.Get())
        if (Transform* icon = loading->transform().Find("SearchIcon"))
            // It pulses while the search lasts and stops with its icon.
            Tweens::Scale(*icon, 1.15f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    // The callback captures the name by value, because the argument is a reference that may be
    // gone by the time the delay has passed.
    Engine& engine = Engine::Current();
    // Real time: the name comes even while the game is paused.
    engine.RealTimers().Schedule(*this, engine.UnscaledTimeMicros() + SecondsToMicros(delayShowEnemyName),
                                 [this, enemyName] { ShowEnemyName(enemyName); });
    // Comes last, so the player's name is in place before the window is asked to show.
    if (WindowBase* window = GetWindowBase()) window->Show();
}

// Called by the timer set in Run. The name is recorded first and without conditions, so
// ShownEnemyName reports it even when a label or panel is no longer there.
void TeamCombatMatchingWindow::ShowEnemyName(const std::string& enemyName) {
    Record("ShowEnemyName", {enemyName});
    _shownEnemyName = enemyName;
    if (nk::Text* text = _enemyNameText.Get()) text->SetText(enemyName);
    if (GameObject* panel = _panelEnemyName.Get()) panel->SetActive(true);
    if (GameObject* loading = _loadingIcon.Get()) loading->SetActive(false);
}

}  // namespace nk
