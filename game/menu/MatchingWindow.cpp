/*
 * Builds the lobby window and runs its ready button. The registered template lays out the panel,
 * hands the window its two icon parents and the button, and ties the close button to the window
 * base. Once injection has stored the scene loader, Start locks the button and sets a timer that
 * unlocks it; a click then locks it again and asks the loader for the selected level. The icon
 * rows are left empty here, to be filled through the two public parents.
 */
#include "game/menu/MatchingWindow.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr Vector2 kPanelSize{1000, 1600};
constexpr Vector2 kIconCell{220, 270};
constexpr Vector2 kIconSpacing{16, 16};

// A grid of up to four icons a row, filled from its top edge down.
GameObject& IconRow(GameObject& panel, const char* name, float top, int rows) {
    auto& row = panel.AddChild(name);
    // The height covers the cells and the gaps between them: one row gives 270, two give 270 * 2 +
    // 16 = 556. Place gets the centre, so top is turned into one: a top of 120 with two rows is
    // centred at -158 and ends at -436, clear of the ready button, whose upper edge is at -570.
    const float height = kIconCell.y * static_cast<float>(rows) + kIconSpacing.y * static_cast<float>(rows - 1);
    UIBuilder::Place(row, {0, top - height / 2}, {kIconCell.x * 4 + kIconSpacing.x * 3, height});
    auto& grid = row.AddComponent<GridLayoutGroup>(kIconCell, kIconSpacing);
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 4);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    return row;
}
}  // namespace

const TemplateRegistration MatchingWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<MatchingWindow>();
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::Icon(panel, "IconSearch", "arena_matching", {-400, 710}, {100, 100});
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 58, {40, 710}, {780, 110});
        UIBuilder::TranslatedLabel(panel, "TextBosses", 243, 40, {0, 610}, {700, 60}, UIBuilder::BodyColor);
        window.ParentBossIcons = &IconRow(panel, "ParentBossIcons", 570, 1).transform();
        UIBuilder::Icon(panel, "IconVersus", "arena_versus", {0, 250}, {110, 110});
        UIBuilder::TranslatedLabel(panel, "TextSurvivalists", 244, 40, {0, 160}, {700, 60}, UIBuilder::BodyColor);
        window.ParentSurvivalistIcons = &IconRow(panel, "ParentSurvivalistIcons", 120, 2).transform();
        window._buttonReady = &UIBuilder::TextButton(panel, "ButtonReady", "Ready", ReadyTextId, {0, -640}, {520, 140});
        auto& close = UIBuilder::CloseButton(panel, kPanelSize);
        // The Ref lets the click handler see that the window is already gone and then do nothing.
        Ref<WindowBase> closing(windowBase);
        window.AddSubscription(close.OnClick.Subscribe([closing] {
            if (closing) closing->Close();
        }));
    }};

void MatchingWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<ISceneLoaderService>());
}

void MatchingWindow::Construct(std::shared_ptr<ISceneLoaderService> sceneLoaderService) {
    _sceneLoaderService = std::move(sceneLoaderService);
}

void MatchingWindow::Start() {
    Button* ready = _buttonReady.Get();
    if (!ready) return;
    ready->OnClick.Add(Owner(*this), [this] { OnClickButtonReady(); });
    ready->SetInteractable(false);
    // the subscription ends with the window, so a closed lobby never wakes its button
    _readyTimer = Rx::Timer(ReadyDelaySeconds).Subscribe([this] {
        if (Button* button = _buttonReady.Get()) button->SetInteractable(true);
    });
}

void MatchingWindow::OnClickButtonReady() {
    Button* ready = _buttonReady.Get();
    // a second tap while the night loads would load it twice
    if (_loading || !ready || !ready->Interactable() || !_sceneLoaderService) return;
    // Set before the load, so a call that comes in while the loader runs is turned away. Only a
    // failed load clears it, and the button then comes back for another try.
    _loading = true;
    ready->SetInteractable(false);
    try {
        _sceneLoaderService->LoadCurrentSelectedLevel();
    } catch (const std::exception& e) {
        Log::Error(Str("the lobby could not load its night: ", e.what()));
        _loading = false;
        ready->SetInteractable(true);
    }
}

void MatchingWindow::OnDestroy() {
    // The timer's callback holds a bare this, so the subscription has to end with the window.
    _readyTimer.Dispose();
}

}  // namespace nk
