#include "game/memons/BottleMemonWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/TypeCurrency.h"
#include "game/memons/BottleWaitingText.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonTutorialHand.h"
#include "game/memons/factory/FactoryCards.h"
#include "game/memons/factory/FactoryDialog.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

const TemplateRegistration BottleMemonWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<BottleMemonWindow>();
        GameObject& panel = FactoryDialog::Build(root, window, {900, 960}, TitleId);
        window._bottleImage = FactoryDialog::Picture(panel, "BottleImage", {0, 200}, 220);
        UIBuilder::Icon(panel, "TimerIcon", "icon_timer", {-130, 10}, {64, 64}).SetRaycastTarget(false);
        window._currentTimerText = UIBuilder::Label(panel, "CurrentTimerText", "", 60, {50, 10}, {300, 80});
        Ref<BottleMemonWindow> self(window);
        auto& openNow = FactoryDialog::ActionButton(panel, window, "ButtonNowOpen", OpenNowTextId, {0, -140},
                                                    {560, 130}, [self] {
                                                        if (self) self->OpenNow();
                                                    });
        // The price under the caption.
        if (Transform* label = openNow.transform().Find("Label"))
            if (auto* rect = label->GetGameObject().GetComponent<RectTransform>()) rect->Stretch(12, 6, 170, 6);
        UIBuilder::Icon(openNow.gameObject(), "IconRuby", "icon_rubies", {150, 0}, {60, 60}).SetRaycastTarget(false);
        window._priceOpenNowText = UIBuilder::Label(openNow.gameObject(), "PriceOpenNowText", "", 50, {225, 0},
                                                    {90, 80}, Color::White());
        window._priceOpenNowText->SetRaycastTarget(false);
        window._buttonNowOpen = openNow;
        auto& reduce = FactoryDialog::ActionButton(panel, window, "ButtonReduceTime", 0, {0, -310}, {660, 130},
                                                   [self] {
                                                       if (self) self->ReduceWithAds();
                                                   });
        reduce.gameObject().GetComponent<Image>()->SetColor(UIBuilder::NeutralColor);
        if (Transform* label = reduce.transform().Find("Label")) {
            if (auto* text = label->GetGameObject().GetComponent<Text>()) {
                text->SetFontSize(44);
                window._reduceValueTimeText = *text;
            }
            if (auto* rect = label->GetGameObject().GetComponent<RectTransform>()) rect->Stretch(110, 6, 12, 6);
        }
        window._iconAds =
            UIBuilder::Icon(reduce.gameObject(), "IconAds", "icon_ads", {-260, 0}, {80, 80}).gameObject();
        window._iconAds->GetComponent<Image>()->SetRaycastTarget(false);
        window._buttonReduceTime = reduce;
        GameObject& hand = panel.AddChild("HandTutorial");
        UIBuilder::Place(hand, {230, -360}, {120, 120});
        hand.AddComponent<Image>(MemonTutorialHand::Sprite).SetRaycastTarget(false);
        hand.SetActive(false);
        window._handTutorial = hand;
    }};

void BottleMemonWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonsFactoryService>(), container.Resolve<IUIFactoryService>(),
              container.Resolve<IStatsService>(), container.Resolve<IAdsService>(),
              container.Resolve<ITranslateService>(), container.Resolve<IAdapterAnalyticsService>());
}

void BottleMemonWindow::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                  std::shared_ptr<IUIFactoryService> uiFactoryService,
                                  std::shared_ptr<IStatsService> statsService, std::shared_ptr<IAdsService> adsService,
                                  std::shared_ptr<ITranslateService> translateService,
                                  std::shared_ptr<IAdapterAnalyticsService> analyticsService) {
    _memonsFactoryService = std::move(memonsFactoryService);
    _uiFactoryService = std::move(uiFactoryService);
    _statsService = std::move(statsService);
    _adsService = std::move(adsService);
    _translateService = std::move(translateService);
    _analyticsService = std::move(analyticsService);
}

void BottleMemonWindow::Run(BottleMemon& bottleMemon) {
    _bottleMemon = bottleMemon;
    _bottleData = bottleMemon.GetBottleData();
    if (Image* image = _bottleImage.Get()) image->SetSprite(bottleMemon.ImageSprite());
    if (!_memonsFactoryService) return;
    const int tier = _bottleData.NumberTier;
    _priceOpenNowCountRuby = _memonsFactoryService->GetPriceOpenNowBottle(tier);
    if (Text* text = _priceOpenNowText.Get()) text->SetText(std::to_string(_priceOpenNowCountRuby));
    if (Button* reduce = _buttonReduceTime.Get()) reduce->SetInteractable(IsAvailableReduceTime(_bottleData));
    if (Text* text = _reduceValueTimeText.Get(); text && _translateService)
        text->SetText(_translateService->GetTranslateWithArguments(
            ReduceTextId, std::vector<int>{static_cast<int>(_memonsFactoryService->GetReduceValueTimeOpenBottle(tier) / 60)}));
    _freeReduction = !_memonsFactoryService->IsFirstBottleOpened();
    if (_freeReduction) {
        if (GameObject* icon = _iconAds.Get()) icon->SetActive(false);
        if (GameObject* hand = _handTutorial.Get()) hand->SetActive(IsAvailableReduceTime(_bottleData));
    }
    StartCoroutine([](BottleMemonWindow* self) -> Routine {
        for (;;) {
            self->CheckCurrentTime();
            co_await WaitForSecondsRealtime(1);
        }
    }(this));
}

bool BottleMemonWindow::IsAvailableReduceTime(const BottleData& bottle) const {
    if (!_memonsFactoryService) return false;
    // The stored record: this window's copy predates a reduction made meanwhile.
    for (const BottleData& stored : _memonsFactoryService->GetHasBottles())
        if (stored.Id == bottle.Id) return !stored.AlreadyReduceTimeAds;
    return false;
}

void BottleMemonWindow::CheckCurrentTime() {
    if (!_memonsFactoryService || FactoryDialog::Closing(*this)) return;
    const int64_t remaining = _memonsFactoryService->LastWaitingTime(_bottleData);
    if (remaining <= 0) {
        Close();
        return;
    }
    if (Text* text = _currentTimerText.Get()) text->SetText(BottleWaitingText(remaining));
}

void BottleMemonWindow::Close() {
    FactoryDialog::Close(*this);
}

void BottleMemonWindow::OpenNow() {
    if (!_memonsFactoryService || !_statsService) return;
    const int rubies = _statsService->CountRubies();
    if (rubies < _priceOpenNowCountRuby) {
        if (_uiFactoryService) _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, rubies,
                                                                             _priceOpenNowCountRuby);
        // The dialog stays, and so may the button.
        if (Button* button = _buttonNowOpen.Get()) button->SetInteractable(true);
        return;
    }
    if (_memonsFactoryService->NowOpenBottle(_bottleData))
        if (BottleMemon* card = _bottleMemon.Get()) Destroy(&card->gameObject());
    Close();
}

void BottleMemonWindow::ReduceWithAds() {
    if (_freeReduction) {
        ReduceFree();
        return;
    }
    if (!_adsService || !IsAvailableReduceTime(_bottleData)) return;
    // The reduction belongs to the stored bottle; the window only hears of it while it is open.
    Ref<BottleMemonWindow> self(*this);
    auto memons = _memonsFactoryService;
    auto analytics = _analyticsService;
    const BottleData bottle = _bottleData;
    _adsService->ShowRewardAds(
        [self, memons, analytics, bottle] {
            memons->ReduceWaitingTimeOpen(bottle);
            if (analytics) analytics->SendAdsRewardShown(AdsPlacement);
            BottleMemonWindow* window = self.Get();
            if (!window || FactoryDialog::Closing(*window)) return;
            window->CheckCurrentTime();
            window->Close();
        },
        [self] {
            // No ad: the bottle and the dialog stay as they were.
            if (BottleMemonWindow* window = self.Get(); window && !FactoryDialog::Closing(*window))
                if (Button* button = window->_buttonReduceTime.Get()) button->SetInteractable(true);
        });
}

void BottleMemonWindow::ReduceFree() {
    if (!_memonsFactoryService || !IsAvailableReduceTime(_bottleData)) return;
    _memonsFactoryService->ReduceWaitingTimeOpen(_bottleData);
    CheckCurrentTime();
    Close();
}

}  // namespace nk
