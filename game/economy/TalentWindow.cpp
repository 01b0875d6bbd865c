/*
 * Builds the talent window from code and fills it with one block per night. The registered
 * template lays out the panel, the rubies counter and the scroll view, and stores references to
 * the parts the window needs later. InjectFrom then supplies the services, and Run creates the
 * blocks, stacks them by hand and keeps the counter up to date. Run needs the services first, so
 * injection has to come before it. The scene tree itself holds the list of blocks: Blocks reads it
 * anew from the content's children, and nothing is cached.
 */
#include "game/economy/TalentWindow.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/economy/ITalentService.h"
#include "game/economy/TalentNightInWindow.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextTitle = 26;  // "Talents"
constexpr Vector2 kPanelSize{1020, 1760};
constexpr Vector2 kViewSize{980, 1480};
constexpr Color kViewColor = Color::Rgb(22, 18, 36);
}  // namespace

const TemplateRegistration TalentWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<TalentWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::Icon(panel, "IconTalents", "upgrade_arrow", {-300, 800}, {100, 100});
        UIBuilder::TranslatedLabel(panel, "TextTitle", kTextTitle, 76, {0, 800}, {480, 110});

        auto& rubies = panel.AddChild("Rubies");
        UIBuilder::Place(rubies, {0, -820}, {320, 90});
        rubies.AddComponent<Image>("ui_button", UIBuilder::NeutralColor).SetRaycastTarget(false);
        UIBuilder::Icon(rubies, "IconRubies", "icon_rubies", {-110, 0}, {72, 72});
        auto& count = UIBuilder::Label(rubies, "TextRubies", "0", 52, {30, 0}, {200, 80}, UIBuilder::TitleColor);
        count.SetBold(true);
        window._rubiesText = &count;

        auto view = UIBuilder::VerticalScroll(panel, "ScrollTalents", "Content", {0, -10}, kViewSize, kViewColor);
        window._content = &view.contentRect;
        window._scrollRect = &view.scroll;

        auto& cross = UIBuilder::CloseButton(panel, kPanelSize);
        // The handler holds a Ref and tests it on each click, so a window that is gone or already
        // closing is not closed again.
        Ref<WindowBase> close(windowBase);
        window.AddSubscription(cross.OnClick.Subscribe([close] {
            if (close && !close->IsClosing()) close->Close();
        }));
    }};

void TalentWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IUIFactoryService>(), container.Resolve<ITalentService>(),
              container.TryResolve<IAdapterAnalyticsService>());
    // Set here and not in Construct: a window wired through Construct alone has no stats service,
    // and its counter stays at the template's "0".
    _statsService = container.TryResolve<IStatsService>();
}

void TalentWindow::Construct(std::shared_ptr<IUIFactoryService> uiFactoryService,
                             std::shared_ptr<ITalentService> talentService,
                             std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService) {
    _uiFactoryService = std::move(uiFactoryService);
    _talentService = std::move(talentService);
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
}

// Follows child order, which is also the order of stacking, and gives an empty list when the
// content is gone.
std::vector<TalentNightInWindow*> TalentWindow::Blocks() const {
    std::vector<TalentNightInWindow*> blocks;
    RectTransform* content = _content.Get();
    if (!content) return blocks;
    Transform& parent = content->transform();
    for (int i = 0; i < parent.ChildCount(); ++i) {
        GameObject& child = parent.GetChild(i)->GetGameObject();
        // A child waiting for destruction is still in the tree and would otherwise take up room in
        // the stack.
        if (child.IsDestroyPending()) continue;
        if (auto* block = child.GetComponent<TalentNightInWindow>()) blocks.push_back(block);
    }
    return blocks;
}

// Works once. When a needed service is missing it returns before setting the flag, so a later call
// can still succeed.
void TalentWindow::Run() {
    if (_ran || !_talentService || !_uiFactoryService) return;
    _ran = true;
    // Counts down so that the last night becomes the first child and so the top block; with three
    // nights the order is 3, 2, 1.
    if (RectTransform* content = _content.Get())
        for (int position = _talentService->GetCountNights(); position >= 1; --position)
            _uiFactoryService->CreateTalentNightInWindow(position, content->transform());
    StackBlocks();
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendOpenTalentWindow();
    UpdateRubies();
    if (_statsService) AddSubscription(_statsService->CountRubiesChanged.Subscribe([this](int) { UpdateRubies(); }));
    // Night 1 sits at the bottom: show it first, once the layout has settled.
    Engine::Current().NextFrame(*this, [this] {
        if (ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(0);
    });
}

// Walks down from the top with y growing more negative. Three blocks 500 high land at -20, -560
// and -1100, y ends at -1640, and the content becomes 1620 high: the last block's bottom at 1600
// plus half a gap.
void TalentWindow::StackBlocks() {
    RectTransform* content = _content.Get();
    if (!content) return;
    float y = -BlockGap / 2;
    for (TalentNightInWindow* block : Blocks()) {
        if (auto* rect = block->gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition({0, y});
        y -= block->Height() + BlockGap;
    }
    // Never shorter than the view, so a few short blocks still fill it; the width is left alone.
    content->SetSizeDelta({content->SizeDelta().x, std::max(-y - BlockGap / 2, kViewSize.y)});
}

void TalentWindow::UpdateRubies() {
    if (Text* text = _rubiesText.Get(); text && _statsService) text->SetText(std::to_string(_statsService->CountRubies()));
}

}  // namespace nk
