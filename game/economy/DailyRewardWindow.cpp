/*
 * Builds the daily reward window and its day tiles, and keeps both in step with the rewards
 * service. Run creates one tile per day, and each tile works out its own look by asking the
 * service which day is ready and which was last collected. After a collection the service raises
 * CollectedDailyReward, and tiles and buttons read their state again. The plain button collects
 * here and opens the result popup, while the ad button hands the ready day to the ads service.
 */
#include "game/economy/DailyRewardWindow.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextTitle = 24;    // "Daily rewards"
constexpr int kTextCollect = 29;  // "Collect"
constexpr int kTextDay = 150;     // "Day *"
constexpr Vector2 kPanelSize{960, 1400};
constexpr Vector2 kTileSize{280, 360};
constexpr float kCollectedAlpha = 0.3f;
}  // namespace

// ---- one day ----

ButtonDailyReward& ButtonDailyReward::Create(GameObject& parent, int index) {
    // The index counts from 0 and fills rows of three. Index 4, which is day 5, has column 4 % 3 -
    // 1 = 0 and row 4 / 3 = 1, so it lands at x = 0, y = 210 - 390 = -180.
    const float x = static_cast<float>(index % 3 - 1) * 300.0f;
    const float y = 210.0f - static_cast<float>(index / 3) * 390.0f;
    auto& root = parent.AddChild("ButtonDailyReward" + std::to_string(index + 1));
    UIBuilder::Place(root, {x, y}, kTileSize);
    auto& tile = root.AddComponent<ButtonDailyReward>();
    tile._canvasGroup = &root.AddComponent<CanvasGroup>();
    auto& outline = root.AddChild("Outline");
    // The extra 24 units leave a rim of 12 on each side of the face, which has the plain tile
    // size.
    UIBuilder::Place(outline, {0, 0}, {kTileSize.x + 24, kTileSize.y + 24});
    // Not a raycast target, so the outline does not catch taps.
    outline.AddComponent<Image>("ui_panel_edge", UIBuilder::TitleColor).SetRaycastTarget(false);
    outline.SetActive(false);
    tile._outline = &outline;
    auto& face = UIBuilder::Panel(root, "Face", {0, 0}, kTileSize);
    auto& title = UIBuilder::Label(face, "TitleText", "", 44, {0, 130}, {260, 70}, UIBuilder::TitleColor);
    title.SetBold(true);
    tile._titleText = &title;
    tile._imageIconCurrency = &UIBuilder::Icon(face, "IconCurrency", "", {0, 10}, {150, 150});
    tile._bossCardIcon = &UIBuilder::Icon(face, "BossCardIcon", "icon_cards_boss", {0, 10}, {150, 150});
    // Both icons occupy the same spot; the currency icon is the default until Run knows the reward
    // type.
    tile._bossCardIcon->gameObject().SetActive(false);
    auto& count = UIBuilder::Label(face, "CountText", "", 56, {0, -120}, {260, 80});
    count.SetBold(true);
    tile._countText = &count;
    auto& check = UIBuilder::Icon(root, "CheckMark", "arena_team_check", {70, -40}, {130, 130}).gameObject();
    check.SetActive(false);
    tile._checkMark = &check;
    return tile;
}

GameObject* ButtonDailyReward::Outline() const {
    return _outline.Get();
}
GameObject* ButtonDailyReward::CheckMark() const {
    return _checkMark.Get();
}

// Call it once per tile, after Create: each call with a service adds another subscription.
void ButtonDailyReward::Run(const DailyRewardData& data,
                            std::shared_ptr<IDailyRewardsService> dailyRewardsService,
                            std::shared_ptr<ITranslateService> translateService) {
    // Must be set before UpdateDisplay, which compares it with the numbers from the service.
    _numberDay_f = data.NumberDay_f;
    _dailyRewardsService = std::move(dailyRewardsService);
    _translateService = std::move(translateService);
    if (Text* t = _countText.Get()) t->SetText("x" + std::to_string(data.Count));
    if (Image* icon = _imageIconCurrency.Get()) icon->SetSprite(data.Icon);
    // Without a translation service the title falls back to the bare day number, such as "3".
    if (Text* t = _titleText.Get())
        t->SetText(_translateService ? _translateService->GetTranslateWithArguments(
                                           kTextDay, std::vector<int>{_numberDay_f})
                                     : std::to_string(_numberDay_f));
    const bool bossCard = data.TypeReward == TypeDailyReward::CardsBoss;
    if (Image* icon = _imageIconCurrency.Get()) icon->gameObject().SetActive(!bossCard);
    if (Image* icon = _bossCardIcon.Get()) icon->gameObject().SetActive(bossCard);
    // The first refresh is made by hand, since the event comes only with a later collection.
    UpdateDisplay();
    // Every tile listens to every collection, whichever day it was: the collected tile has to
    // fade, and the others read the service again too.
    if (_dailyRewardsService)
        AddSubscription(_dailyRewardsService->CollectedDailyReward.Subscribe(
            [this](DailyRewardData) { UpdateDisplay(); }));
}

void ButtonDailyReward::UpdateDisplay() {
    if (!_dailyRewardsService) return;
    // The service answers -1 when nothing can be collected, which matches no tile because days
    // count from 1.
    const bool ready = _dailyRewardsService->GetReadyNumberReward_f() == _numberDay_f;
    // Ready takes precedence, so a tile never shows the outline and the check mark together. With
    // day 2 collected last and day 3 ready, tiles 1 and 2 are checked and faded, tile 3 is
    // outlined and tile 4 is plain.
    const bool collected = !ready && _dailyRewardsService->GetLastCollectedReward() >= _numberDay_f;
    if (GameObject* o = _outline.Get()) o->SetActive(ready);
    if (GameObject* c = _checkMark.Get()) c->SetActive(collected);
    // The alpha is set on the group at the tile's root, so the entire tile fades and not just its
    // face.
    if (CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(collected ? kCollectedAlpha : 1.0f);
}

// ---- the window ----

const TemplateRegistration DailyRewardWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<DailyRewardWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::Icon(panel, "IconGift", "gift", {-385, 590}, {120, 120});
        UIBuilder::TranslatedLabel(panel, "TextTitle", kTextTitle, 72, {0, 590}, {560, 110});
        auto& tiles = panel.AddChild("Days");
        UIBuilder::Place(tiles, {0, 0}, kPanelSize);
        // Only the empty container is made here; the tiles need the service and are added in Run.
        window._parentButtonDailyReward = &tiles;
        window._buttonCollectReward =
            &UIBuilder::TextButton(panel, "ButtonCollect", "", kTextCollect, {-210, -560}, {380, 140});
        auto& ads = UIBuilder::TextButton(panel, "ButtonCollectAds", "x3", 0, {210, -560}, {380, 140},
                                          UIBuilder::CloseColor);
        UIBuilder::Icon(ads.gameObject(), "IconAds", "icon_ads", {-120, 0}, {100, 100});
        window._buttonCollectRewardAds = &ads;
        auto& cross = UIBuilder::CloseButton(panel, kPanelSize);
        // The handler holds a copy of the Ref, not a plain reference, so it can find out whether
        // the window still exists when the tap arrives.
        Ref<WindowBase> close(windowBase);
        window.AddSubscription(cross.OnClick.Subscribe([close] {
            if (close && !close->IsClosing()) close->Close();
        }));
    }};

void DailyRewardWindow::InjectFrom(Container& container) {
    // Ads and translation are looked up with TryResolve and may be null: Run then hides the ad
    // button, and the tiles show bare day numbers.
    Construct(container.Resolve<IDailyRewardsService>(), container.Resolve<IUIFactoryService>(),
              container.TryResolve<IAdsService>(), container.TryResolve<ITranslateService>());
}

void DailyRewardWindow::Construct(std::shared_ptr<IDailyRewardsService> dailyRewardsService,
                                  std::shared_ptr<IUIFactoryService> uiFactoryService,
                                  std::shared_ptr<IAdsService> adsService,
                                  std::shared_ptr<ITranslateService> translateService) {
    _dailyRewardsService = std::move(dailyRewardsService);
    _uiFactoryService = std::move(uiFactoryService);
    _adsService = std::move(adsService);
    _translateService = std::move(translateService);
}

void DailyRewardWindow::Run() {
    // the factory runs a window once; a second run would double the tiles and the handlers
    if (_ran || !_dailyRewardsService) return;
    // Set only once the service is known to be there, so a Run made before Construct does not use
    // up the single run.
    _ran = true;
    if (GameObject* parent = _parentButtonDailyReward.Get()) {
        for (int day = 1; day <= _dailyRewardsService->GetCountDays(); ++day) {
            // Days count from 1 and tile positions from 0, hence day - 1; the data lookup in the
            // next step takes the day itself.
            auto& tile = ButtonDailyReward::Create(*parent, day - 1);
            tile.Run(_dailyRewardsService->GetDailyRewardData(day), _dailyRewardsService, _translateService);
            _tiles.emplace_back(tile);
        }
    }
    // Sets the starting state of both buttons, as no event has been raised for this window yet.
    UpdateButtonsCollect();
    AddSubscription(_dailyRewardsService->CollectedDailyReward.Subscribe(
        [this](DailyRewardData) { UpdateButtonsCollect(); }));
    if (Button* b = _buttonCollectReward.Get())
        AddSubscription(b->OnClick.Subscribe([this] { OnClickButtonCollect(); }));
    if (Button* b = _buttonCollectRewardAds.Get()) {
        // Availability is asked once, here. Later updates change only whether the button can be
        // pressed, not whether it is shown.
        b->gameObject().SetActive(_adsService && _adsService->IsAvailableAds());
        AddSubscription(b->OnClick.Subscribe([this] { OnClickButtonAdsCollect(); }));
    }
}

void DailyRewardWindow::UpdateButtonsCollect() {
    // A missing service counts as nothing ready, which disables both buttons.
    const bool ready = _dailyRewardsService && _dailyRewardsService->GetReadyNumberReward_f() != -1;
    if (Button* b = _buttonCollectReward.Get()) b->SetInteractable(ready);
    if (Button* b = _buttonCollectRewardAds.Get()) b->SetInteractable(ready);
}

// Gives null both when the window is gone and when it is closing; the two click handlers use this
// to ignore taps made during closing.
WindowBase* DailyRewardWindow::OpenWindow() const {
    WindowBase* window = _windowBase.Get();
    return window && !window->IsClosing() ? window : nullptr;
}

void DailyRewardWindow::OnClickButtonCollect() {
    WindowBase* window = OpenWindow();
    if (!window || !_dailyRewardsService) return;
    // a second tap finds the day collected and takes nothing
    const auto collected = _dailyRewardsService->CollectCurrentReward(1);
    // The returned data holds the day's base count, so the multiplier travels beside it as its own
    // argument, here 1. An empty result opens no popup.
    if (collected && _uiFactoryService) _uiFactoryService->ShowCollectedDailyWindow(*collected, *window, 1);
}

void DailyRewardWindow::OnClickButtonAdsCollect() {
    WindowBase* window = OpenWindow();
    if (!window || !_adsService || !_dailyRewardsService || _adsRequested) return;
    // Checked before the guard is raised, so a tap with no reward ready does not block the button
    // for a second.
    const auto ready = _dailyRewardsService->GetCurrentDailyRewardData();
    if (!ready) return;
    // A second tap while the first ad is starting would ask for a second ad.
    _adsRequested = true;
    // The guard runs on unscaled time, so game time being slowed or stopped does not prolong it.
    // It lifts by itself after one second whatever became of the ad, so the button can be tried
    // again.
    Engine& engine = Engine::Current();
    engine.RealTimers().Schedule(*this, engine.UnscaledTimeMicros() + SecondsToMicros(AdsTapGuardSeconds),
                                 [this] { _adsRequested = false; });
    // Nothing is collected and no multiplier is applied here; the ready day and this window are
    // passed on to the ads service.
    _adsService->ShowAdsDailyReward(*ready, *window);
}

}  // namespace nk
