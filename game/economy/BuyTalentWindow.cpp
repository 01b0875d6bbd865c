/*
 * Offers one talent for rubies or, where allowed, for watching an ad. The template lays out the
 * panel and wires the close button; Run then loads the talent's price and description and connects
 * the two ways to get it. A successful purchase or a watched ad gives the talent through the
 * talent service and closes the window, while a refused purchase leaves it open and shows the
 * not-enough-currency window. Closing destroys the object, so the click handlers first check that
 * destruction is not already pending.
 */
#include "game/economy/BuyTalentWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/TypeCurrency.h"
#include "game/economy/ITalent.h"
#include "game/economy/ITalentService.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr int kTextFree = 31;  // "Free"
constexpr Color kFrameColor = Color::Rgb(255, 190, 80);
constexpr Color kFaceColor = Color::Rgb(30, 24, 50);
}  // namespace

const TemplateRegistration BuyTalentWindow::_template{
    TemplatePath, [](GameObject& root) {
        // Stands on its bottom edge, so the taller panel with the ad button grows upwards, away
        // from its button; the factory lifts it 200 from here.
        root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, -80}, Size, {0.5f, 0.0f});
        auto& window = root.AddComponent<BuyTalentWindow>();

        // The frame alone turns when mirrored, so the texts stay readable.
        auto& frame = root.AddChild("ImageWindow");
        frame.AddComponent<RectTransform>().Stretch();
        frame.AddComponent<Image>("ui_panel_edge", kFrameColor);
        auto& face = frame.AddChild("Face");
        face.AddComponent<RectTransform>().Stretch(8, 8, 8, 8);
        face.AddComponent<Image>("ui_panel", kFaceColor).SetRaycastTarget(false);
        auto& tail = frame.AddChild("Tail");
        // Points down at the button, 50 to the side.
        tail.AddComponent<RectTransform>().Place({0.5f, 0.0f}, {-50, 0}, {44, 44});
        // A square of 44 turned by 45 degrees measures about 62 from corner to corner, so about 31
        // of it stands out below the panel as a point.
        tail.transform().SetLocalRotation(45);
        tail.AddComponent<Image>("ui_panel_edge", kFrameColor).SetRaycastTarget(false);
        tail.transform().SetAsFirstSibling();  // the face covers its upper half
        window._imageWindow = &frame;

        auto& description = UIBuilder::Label(root, "DescriptionText", "", 38, {0, 0}, {470, 100});
        // Tied to the top edge, while both action buttons are tied to the bottom. When Run makes
        // the panel taller, the added height opens between them and gives the ad button its room.
        description.rectTransform()->Place({0.5f, 1.0f}, {0, -62}, {470, 100});
        window._descriptionText = &description;

        auto& buy = UIBuilder::TextButton(root, "ButtonBuy", "", 0, {0, 0}, {280, 96});
        buy.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 64}, {280, 96});
        UIBuilder::Icon(buy.gameObject(), "IconRubies", "icon_rubies", {-80, 0}, {64, 64});
        auto* caption = buy.gameObject().GetComponentInChildren<Text>();
        if (caption) {
            // The uneven margins keep the price clear of the ruby icon on the button's left.
            caption->rectTransform()->Stretch(90, 6, 12, 6);
            window._priceText = caption;
        }
        window._button = &buy;

        auto& ads = UIBuilder::TextButton(root, "ButtonRewardAds", "", kTextFree, {0, 0}, {280, 80},
                                          UIBuilder::CloseColor);
        ads.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 160}, {280, 80});
        UIBuilder::Icon(ads.gameObject(), "IconAds", "icon_ads", {-100, 0}, {60, 60});
        // Stays hidden until Run finds that the talent may be had for an ad and that one is
        // available.
        ads.gameObject().SetActive(false);
        window._buttonRewardAds = &ads;

        auto& cross = UIBuilder::TextButton(root, "ButtonClose", "X", 0, {0, 0}, {64, 64}, UIBuilder::CloseColor);
        cross.gameObject().GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {-10, -10}, {64, 64});
        // Wired here and not in Run, so the window can be closed even when Run stops early on an
        // unknown talent.
        window.AddSubscription(cross.OnClick.Subscribe([&window] { window.Close(); }));
    }};

void BuyTalentWindow::InjectFrom(Container& container) {
    // The talent and stats services are requested as required; the others may be absent, and each
    // use of them is preceded by a null test.
    Construct(container.Resolve<ITalentService>(), container.TryResolve<IUIFactoryService>(),
              container.Resolve<IStatsService>(), container.TryResolve<ITranslateService>(),
              container.TryResolve<IAdsService>(), container.TryResolve<IAdapterAnalyticsService>());
}

void BuyTalentWindow::Construct(std::shared_ptr<ITalentService> talentService,
                                std::shared_ptr<IUIFactoryService> uiFactoryService,
                                std::shared_ptr<IStatsService> statsService,
                                std::shared_ptr<ITranslateService> translateService,
                                std::shared_ptr<IAdsService> adsService,
                                std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService) {
    _talentService = std::move(talentService);
    _uiFactoryService = std::move(uiFactoryService);
    _statsService = std::move(statsService);
    _translateService = std::move(translateService);
    _adsService = std::move(adsService);
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
}

// Gives the current height, which Run may have raised for the ad button, so code that places the
// window by its height has to ask after Run. Without a rect it is 0.
float BuyTalentWindow::Height() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->SizeDelta().y : 0.0f;
}

// Works once per window; further calls return at once, so handlers are not attached twice. The
// window must already be a child of its talent's button, because Run raises its parent among the
// siblings.
void BuyTalentWindow::Run(int numberTalent) {
    if (_ran || !_talentService) return;
    _ran = true;
    _numberTalent = numberTalent;
    // Drawn over the talents that come after its button.
    if (Transform* button = transform().Parent()) button->SetAsLastSibling();
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendShowBuyTalentWindow();
    const TalentData* data = _talentService->GetTalentData(numberTalent);
    // An unknown talent leaves a window that can just be closed: the buy button is disabled and no
    // purchase or ad handler is attached.
    if (!data) {
        Log::Warning(Str("talent purchase: no talent ", numberTalent));
        if (Button* b = _button.Get()) b->SetInteractable(false);
        return;
    }
    // Kept for the not-enough-currency window, which needs the price again after a refused
    // purchase.
    _priceRubies = data->PriceRubies;
    if (Text* price = _priceText.Get()) price->SetText(std::to_string(_priceRubies));
    ITalent* talent = _talentService->GetTalent(numberTalent);
    // The table entry and the talent object are looked up separately, so the price can be shown
    // while the description is left as it was. Without a translator the description is emptied.
    if (Text* description = _descriptionText.Get(); description && talent)
        description->SetText(_translateService ? _translateService->GetTranslate(talent->GetTranslateObjectData())
                                               : std::string());
    if (Button* b = _button.Get()) AddSubscription(b->OnClick.Subscribe([this] { OnClickButtonBuy(); }));
    // Availability is read once, here: an ad that becomes available while the window is open does
    // not add the button.
    if (data->IsRewardAds && _adsService && _adsService->IsAvailableAds()) {
        if (auto* rect = gameObject().GetComponent<RectTransform>())
            rect->SetSizeDelta({rect->SizeDelta().x, HeightPanelWhenAdsReward});
        if (Button* ads = _buttonRewardAds.Get()) {
            ads->gameObject().SetActive(true);
            AddSubscription(ads->OnClick.Subscribe([this] { OnClickButtonAds(); }));
        }
    }
}

void BuyTalentWindow::OnClickButtonBuy() {
    // Close leaves the object pending for destruction, so this test stops a further tap from
    // buying again before the window is gone.
    if (!_talentService || gameObject().IsDestroyPending()) return;
    // Asked at the moment of the tap, since the ruby balance may have changed while the window was
    // open.
    if (_talentService->IsCanBuyTalent(_numberTalent)) {
        _talentService->BuyTalent(_numberTalent);
        Close();
        return;
    }
    // With 30 rubies and a price of 50, this passes 30 as owned and 50 as needed. The window stays
    // open, so the player can try again after getting more.
    if (_uiFactoryService && _statsService)
        _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, _statsService->CountRubies(), _priceRubies);
}

void BuyTalentWindow::OnClickButtonAds() {
    if (!_adsService || !_talentService || _adsRequested || gameObject().IsDestroyPending()) return;
    // One ad per window: a second tap while it loads would give a second reward.
    _adsRequested = true;
    // The window may be closed while the ad plays, so the callback reaches it through a Ref. The
    // services and the talent number are captured by value, which lets the reward be given without
    // touching the window.
    Ref<BuyTalentWindow> self(*this);
    _adsService->ShowRewardAds(
        [self, talents = _talentService, analytics = _adapterAnalyticsService, number = _numberTalent] {
            // The ad was watched: the talent is the player's even if the window went meanwhile.
            talents->CollectTalent(number);
            if (analytics) analytics->SendAdsRewardShown(AdsName);
            if (self) self->Close();
        },
        [] {});
}

void BuyTalentWindow::Close() {
    // A window already on its way out is left alone, so the cross, a purchase and a late ad
    // callback can each call this in any order.
    if (!gameObject().IsDestroyPending()) Destroy(&gameObject());
}

// Each call flips the side, so two calls restore the first state. Scaling x by -1 moves the tail
// from -50 to 50; the texts and buttons are not children of the frame and keep their places.
void BuyTalentWindow::ReflectionX() {
    _mirrored = !_mirrored;
    if (GameObject* frame = _imageWindow.Get()) frame->transform().SetLocalScale(Vector2{_mirrored ? -1.0f : 1.0f, 1.0f});
}

}  // namespace nk
