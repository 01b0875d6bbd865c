/*
 * Runs the building window opened for one floor tile: a row of tab buttons with one panel shown at
 * a time. The template builds the frame, the resources display and an empty tab row; Open then
 * connects the exit button, binds the display to the player's survivalist, fills the row and shows
 * tab 0. Injection must come before Open, since both the survivalist and the tab panels are
 * reached through the services. SwitchTab replaces the current panel, and Close destroys the whole
 * window.
 */
#include "game/match/ui/WindowCreateBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameCoreService.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/ButtonTabCreateBuilding.h"
#include "game/match/ui/PanelTabCreateBuilding.h"
#include "game/match/ui/ResourcesPlayerHUD_View.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr Vector2 kPanelPosition{0, -360};
constexpr Vector2 kPanelSize{1060, 1180};
}  // namespace

const TemplateRegistration WindowCreateBuilding::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<WindowCreateBuilding>();
        // a light dim: the player still sees which tile the window is for
        UIBuilder::AddBackdrop(root).SetColor(Color::Rgb(6, 4, 14, 90));
        auto& panel = UIBuilder::Panel(root, "Panel", kPanelPosition, kPanelSize);
        // Heights are measured from the panel's centre: top is 1180 / 2 = 590, which puts the
        // title and resources at 520 and the tab row at 390.
        const float top = kPanelSize.y / 2;
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 60, {120, top - 70}, {500, 90});
        auto& hud = panel.AddChild("ResourcesPlayerHUD");
        UIBuilder::Place(hud, {-300, top - 70}, {380, 84});
        window._resourcesPlayerHUD = &ResourcesPlayerHUD_View::Build(hud, {380, 84});
        auto& tabs = panel.AddChild("ParentButtonsTab");
        UIBuilder::Place(tabs, {0, top - 200}, {1000, 140});
        auto& row = tabs.AddComponent<HorizontalLayoutGroup>(16.0f);
        row.SetChildAlignment(TextAnchor::MiddleCenter);
        window._parentButtonsTab = &tabs;
        window.ButtonExit = &UIBuilder::CloseButton(panel, kPanelSize);
    }};

void WindowCreateBuilding::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>(), container.Resolve<IUIFactoryService>());
}

void WindowCreateBuilding::Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                                     std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _gameCoreService = std::move(gameCoreService);
    _uiFactoryService = std::move(uiFactoryService);
}

void WindowCreateBuilding::Open(FloorTileRoom& floorTileRoom) {
    _floorTile = floorTileRoom;
    // Connected before the check for a survivalist, so the window can be closed even when the rest
    // of Open is skipped.
    if (Button* exit = ButtonExit.Get()) AddSubscription(exit->OnClick.Subscribe([this] { Close(); }));
    Survivalist* mine = _gameCoreService ? _gameCoreService->GetMineSurvivalist() : nullptr;
    // Without the player's survivalist (the night is over) there is nothing to buy for.
    if (!mine) return;
    if (ResourcesPlayerHUD_View* hud = _resourcesPlayerHUD.Get()) hud->Init(*mine);
    GameObject* tabs = _parentButtonsTab.Get();
    if (!tabs) return;
    Transform* parent = &tabs->transform();
    for (int number = 0; number < CountTabs; ++number) {
        GameObject* object = Resources::Instantiate(ButtonTabCreateBuilding::TemplatePath, parent);
        auto* tab = object->GetComponent<ButtonTabCreateBuilding>();
        // The number is captured by value, so each button keeps its own tab and not the loop's
        // final count.
        tab->InitButtonTab([this, number] { SwitchTab(number); }, number);
        // The first button is marked by hand because tab 0 is opened by the direct call below and
        // not by a click on it.
        if (number == 0) tab->SetActiveButtonSprite();
    }
    SwitchTab(0);
}

// Does nothing once _done is set. Otherwise the old panel is removed before the new one is made;
// choosing the tab already open rebuilds it.
void WindowCreateBuilding::SwitchTab(int numberTab) {
    if (_done) return;
    if (PanelTabCreateBuilding* open = _currentTab.Get()) Destroy(&open->gameObject());
    // Cleared at once, so that the early return below does not leave a reference to the panel just
    // destroyed.
    _currentTab.Reset();
    Survivalist* mine = _gameCoreService ? _gameCoreService->GetMineSurvivalist() : nullptr;
    if (!mine || !_uiFactoryService) return;
    _currentTab = _uiFactoryService->ShowPanelTabCreateBuilding(numberTab, *mine);
}

void WindowCreateBuilding::Close() {
    // A second close while the destruction is still pending is ignored.
    if (!gameObject().IsDestroyPending()) Destroy(&gameObject());
}

}  // namespace nk
