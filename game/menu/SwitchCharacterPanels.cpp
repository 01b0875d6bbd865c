/*
 * Builds the character selection window with its survivalist and boss pages, and also shows the
 * chosen character's animation in the menu. Each page creates its own tiles in Start, cheapest
 * first, while the window's tabs only switch which page is active. The menu display is separate:
 * it listens to the stats service and swaps its animation whenever the chosen survivalist or boss
 * changes. Nothing passes directly between the window and the display.
 */
#include "game/menu/SwitchCharacterPanels.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BossData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/SurvivalistData.h"
#include "game/economy/IShopService.h"
#include "game/frame/TypeSurvivalistExtensions.h"
#include "game/menu/ButtonSwitchCharacter.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextTitle = 165;        // "Choose your character"
constexpr int kTextSurvivalists = 166;  // "Survivalists"
constexpr int kTextBosses = 167;       // "Bosses"
constexpr Vector2 kPanelSize{980, 1400};
constexpr Vector2 kPageSize{940, 900};
constexpr Vector2 kTabSize{420, 130};
}  // namespace

// ---- tab look ----

void ButtonSwitchTypeGameView::SetActiveButtonSwitch(bool active) {
    if (GameObject* f = _selectFill.Get()) f->SetActive(active);
}

// ---- one page ----

void SwitchCharacterPanel::InjectFrom(Container& container) {
    Construct(container.Resolve<IUIFactoryService>(), container.Resolve<IShopService>());
}

void SwitchCharacterPanel::Construct(std::shared_ptr<IUIFactoryService> uiFactoryService,
                                     std::shared_ptr<IShopService> shopService) {
    _uiFactoryService = std::move(uiFactoryService);
    _shopService = std::move(shopService);
}

// Pairs each survivalist with its price and orders them by price, lowest first: prices 300, 0, 100
// come out as 0, 100, 300. Without a shop service the list is empty.
std::vector<std::pair<SurvivalistType, int>> SwitchCharacterPanel::GetSortPairPriceSurvivalistType() const {
    std::vector<std::pair<SurvivalistType, int>> pairs;
    if (!_shopService) return pairs;
    for (SurvivalistType type : TypeSurvivalistExtensions::GetSurvivalistTypes())
        pairs.emplace_back(type, _shopService->GetPriceSurvivalist(type));
    // A stable sort, so survivalists of equal price keep the order of GetSurvivalistTypes and the
    // tiles do not change places between runs.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return pairs;
}

// Positions the content's last child, so it has to be called straight after a tile is created and
// before the next one. Index 0 lands at x = -(Width + 20), y = 200; index 1 is at x = 0, and each
// new row lies Height + 30 lower.
void SwitchCharacterPanel::Place(int index) {
    GameObject* content = _content.Get();
    if (!content || content->transform().ChildCount() == 0) return;
    Transform* tile = content->transform().GetChild(content->transform().ChildCount() - 1);
    const float x = static_cast<float>(index % Columns - 1) * (ButtonSwitchCharacter::Width + 20);
    const float y = 200 - static_cast<float>(index / Columns) * (ButtonSwitchCharacter::Height + 30);
    if (auto* rect = tile->GetGameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition({x, y});
}

void SwitchCharacterPanel::Start() {
    // The flag is set only once both services are there, so a Start that comes before injection
    // leaves the page free to be filled by a later call. After that, a second Start adds no
    // duplicate tiles.
    if (_started || !_uiFactoryService || !_shopService) return;
    _started = true;
    GameObject* content = _content.Get();
    if (!content) return;
    int index = 0;
    if (_typeCharacter == TypeCharacter::Survivalist) {
        // The price was needed only for the sorting; the tile is created from the type alone.
        for (const auto& [type, price] : GetSortPairPriceSurvivalistType()) {
            _uiFactoryService->CreateButtonSwitchCharacter(TypeCharacter::Survivalist, static_cast<int>(type),
                                                           content->transform());
            Place(index++);
        }
        return;
    }
    // Bosses arrive already sorted by price from the shop service, so only survivalists are sorted
    // in this class.
    for (TypeBoss type : _shopService->GetSortByPriceBossType()) {
        // None is skipped before the index moves on, so it leaves no gap in the grid.
        if (type == TypeBoss::None) continue;
        _uiFactoryService->CreateButtonSwitchCharacter(TypeCharacter::Boss, static_cast<int>(type), content->transform());
        Place(index++);
    }
}

// ---- the tabs ----

namespace {
// Builds one tab and returns its view; the button comes back through the reference parameter,
// because the caller needs both. The highlight must stay the first child: the window template
// looks it up with GetChild(0).
ButtonSwitchTypeGameView& Tab(GameObject& parent, const std::string& name, int textId, Vector2 position,
                              Button*& button) {
    auto& root = parent.AddChild(name);
    UIBuilder::Place(root, position, kTabSize);
    auto& view = root.AddComponent<ButtonSwitchTypeGameView>();
    auto& fill = root.AddChild("SelectFill");
    // At 436 by 146 the highlight reaches 8 units past the button on each side, so it shows as a
    // rim around the selected tab.
    UIBuilder::Place(fill, {0, 0}, {kTabSize.x + 16, kTabSize.y + 16});
    // The rim is kept out of raycasts so that it takes no taps from the button.
    fill.AddComponent<Image>("ui_panel_edge", UIBuilder::TitleColor).SetRaycastTarget(false);
    auto& tab = UIBuilder::TextButton(root, "Button", "", textId, {0, 0}, kTabSize, UIBuilder::NeutralColor);
    button = &tab;
    (void)fill;
    return view;
}

// Both pages are placed on the same spot, and UpdateDisplay keeps just one of them active. The
// side is set here, during building, because Start reads it to decide which tiles to create.
SwitchCharacterPanel& Page(GameObject& parent, const std::string& name, TypeCharacter side) {
    auto& page = parent.AddChild(name);
    UIBuilder::Place(page, {0, -120}, kPageSize);
    auto& panel = page.AddComponent<SwitchCharacterPanel>();
    panel.SetTypeCharacter(side);
    auto& content = page.AddChild("Content");
    UIBuilder::Place(content, {0, 0}, kPageSize);
    panel.SetContent(content);
    return panel;
}
}  // namespace

const TemplateRegistration SwitchCharacterPanels::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& panels = root.AddComponent<SwitchCharacterPanels>();
        panels._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::TranslatedLabel(panel, "TextTitle", kTextTitle, 68, {0, 610}, {800, 110});
        Button* survivalistButton = nullptr;
        Button* bossButton = nullptr;
        // The tabs' centres are 450 apart and each is 420 wide, which leaves a gap of 30, or 14
        // between the two highlights.
        auto& survivalistView = Tab(panel, "TabSurvivalist", kTextSurvivalists, {-225, 470}, survivalistButton);
        auto& bossView = Tab(panel, "TabBoss", kTextBosses, {225, 470}, bossButton);
        // Child 0 is the highlight that Tab adds before the button.
        survivalistView._selectFill = &survivalistView.gameObject().transform().GetChild(0)->GetGameObject();
        bossView._selectFill = &bossView.gameObject().transform().GetChild(0)->GetGameObject();
        panels._buttonViewSurvivalist = &survivalistView;
        panels._buttonViewBoss = &bossView;
        panels._buttonSurvivalist = survivalistButton;
        panels._buttonBoss = bossButton;
        panels._survivalistPanel = &Page(panel, "SurvivalistPanel", TypeCharacter::Survivalist).gameObject();
        panels._bossPanel = &Page(panel, "BossPanel", TypeCharacter::Boss).gameObject();
        auto& cross = UIBuilder::CloseButton(panel, kPanelSize);
        Ref<WindowBase> close(windowBase);
        panels.AddSubscription(cross.OnClick.Subscribe([close] {
            // A second tap while the window is already closing is ignored.
            if (close && !close->IsClosing()) close->Close();
        }));
        // Applied during building so that the two pages are not both active before Start runs.
        panels.UpdateDisplay();
    }};

// The window opens on the survivalists, whichever side is currently chosen in the stats. The click
// handlers are added here and not in the template.
void SwitchCharacterPanels::Start() {
    _isSurvivalist = true;
    if (Button* b = _buttonSurvivalist.Get()) AddSubscription(b->OnClick.Subscribe([this] { ShowSurvivalist(); }));
    if (Button* b = _buttonBoss.Get()) AddSubscription(b->OnClick.Subscribe([this] { ShowBoss(); }));
    UpdateDisplay();
}

void SwitchCharacterPanels::ShowSurvivalist() {
    _isSurvivalist = true;
    UpdateDisplay();
}

void SwitchCharacterPanels::ShowBoss() {
    _isSurvivalist = false;
    UpdateDisplay();
}

// Pages and tab highlights are all derived from one flag, so they cannot disagree. Change the flag
// first, then call this.
void SwitchCharacterPanels::UpdateDisplay() {
    if (GameObject* p = _survivalistPanel.Get()) p->SetActive(_isSurvivalist);
    if (GameObject* p = _bossPanel.Get()) p->SetActive(!_isSurvivalist);
    if (ButtonSwitchTypeGameView* v = _buttonViewSurvivalist.Get()) v->SetActiveButtonSwitch(_isSurvivalist);
    if (ButtonSwitchTypeGameView* v = _buttonViewBoss.Get()) v->SetActiveButtonSwitch(!_isSurvivalist);
}

// ---- the current character in the menu ----

const TemplateRegistration DisplayCurrentCharacterMenu::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, {460, 460});
        auto& display = root.AddComponent<DisplayCurrentCharacterMenu>();
        auto& parent = root.AddChild("ParentAnimationCharacter");
        UIBuilder::Place(parent, {0, 0}, {460, 460});
        display._parentAnimationCharacter = &parent;
    }};

void DisplayCurrentCharacterMenu::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>(), container.Resolve<IStatsService>());
}

// Draws the current choice, then follows changes. A chosen boss takes precedence; the survivalist
// is shown only while the boss is None. With either service absent it neither draws nor
// subscribes, which is why the two Show methods below can use both services unchecked.
void DisplayCurrentCharacterMenu::Construct(std::shared_ptr<IStaticDataService> staticDataService,
                                            std::shared_ptr<IStatsService> statsService) {
    _staticDataService = std::move(staticDataService);
    _statsService = std::move(statsService);
    if (!_staticDataService || !_statsService) return;
    if (_statsService->CurrentBoss() != TypeBoss::None)
        ShowBoss();
    else
        ShowSurvivalist();
    // The number sent with the event is ignored; the handlers read the current choice from the
    // stats service again.
    AddSubscription(_statsService->CurrentSurvivalistChanged.Subscribe([this](int) { ShowSurvivalist(); }));
    AddSubscription(_statsService->CurrentBossChanged.Subscribe([this](int) { ShowBoss(); }));
}

// While the survivalist data is absent, the animation already on screen stays.
void DisplayCurrentCharacterMenu::ShowSurvivalist() {
    if (_staticDataService->SurvivalistData())
        Show(_staticDataService->SurvivalistData()->GetDisplayData(_statsService->CurrentSurvivalist()).DisplayAnimationUI);
}

void DisplayCurrentCharacterMenu::ShowBoss() {
    if (_staticDataService->BossData())
        Show(_staticDataService->BossData()->GetDisplayData(_statsService->CurrentBoss()).AnimationDisplayUI);
}

// Replaces the shown animation with the template at the given path. The old one goes first, so an
// empty or unregistered path leaves the place empty instead of showing the previous character.
void DisplayCurrentCharacterMenu::Show(const std::string& path) {
    if (GameObject* old = _currentAnimation.Get()) Destroy(old);
    // Reset before the early return below, so the member does not go on referring to the destroyed
    // object.
    _currentAnimation = Ref<GameObject>();
    GameObject* parent = _parentAnimationCharacter.Get();
    if (!parent || path.empty() || !Resources::HasTemplate(path)) return;
    GameObject* animation = Resources::Instantiate(path, &parent->transform(), std::nullopt, false);
    if (auto* rect = animation->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0, 0});
    _currentAnimation = Ref<GameObject>(animation);
}

}  // namespace nk
