/*
 * Runs a paid booster button from its layout to the end of its cooldown. A click goes through
 * OnClickButton to a confirmation window, whose callback ActivateBooster checks again, charges
 * rubies if due and hands over to StartActionBooster. That applies the effect, locks the button
 * and starts two clocks: a tween sequence that ends by unlocking it, and a game timer that starts
 * the countdown label. The number of starts so far decides between ad and rubies throughout, so it
 * goes up only after the payment has been settled and recorded.
 */
#include "game/match/ui/ButtonActivateBoosterSurvPayd.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/IStatsService.h"
#include "game/data/TranslateObjectData.h"
#include "game/data/TypeCurrency.h"
#include "game/match/NightRecord.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/Timer.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{170, 170};

// Every value but Vampirism yields "demon_patron", so a further type needs its own branch here to
// be told apart in the record.
const char* PaidName(BoosterSurvPaidType type) {
    return type == BoosterSurvPaidType::Vampirism ? "vampirism" : "demon_patron";
}
}  // namespace

// The balance is read at the moment of the call, so a start paid with rubies is recorded with what
// is left after the charge. Without a stats service the balance is written as 0.
void ButtonActivateBoosterSurvPayd::Record(const char* event, const char* how) const {
    if (!NightRecord::Enabled()) return;
    NightRecord::Event(event, {{"booster", PaidName(_type)},
                               {"by", how},
                               {"rubies", _statsService ? _statsService->CountRubies() : 0},
                               {"price", _boosterSurvPaidData.PriceRubies}});
}

// Right edge, stacked above the door's repair button.
const TemplateRegistration ButtonActivateBoosterSurvPayd::_template0{
    VampirismTemplatePath, [](GameObject& root) {
        BuildTemplate(root, BoosterSurvPaidType::Vampirism, 310, "icon_vampirism", VampirismNameId,
                      VampirismDescriptionId);
    }};

const TemplateRegistration ButtonActivateBoosterSurvPayd::_template1{
    DemonPatronTemplatePath, [](GameObject& root) {
        // The lower button is 170 high from 310, so it ends at 480 and this one starts 30 above
        // it.
        BuildTemplate(root, BoosterSurvPaidType::DemonPatron, 510, "fx_demon_patron", DemonPatronNameId,
                      DemonPatronDescriptionId);
    }};

// Both templates share this layout and differ only in type, height, icon and text ids. Duration,
// cooldown and price are not set here and keep the defaults of BoosterSurvPaidData: 20, 120 and
// 20.
void ButtonActivateBoosterSurvPayd::BuildTemplate(GameObject& root, BoosterSurvPaidType type, float bottom,
                                                  const std::string& icon, int idName, int idDescription) {
    root.AddComponent<RectTransform>().Place({1, 0}, {-40, bottom}, kSize, {1, 0});
    auto& self = root.AddComponent<ButtonActivateBoosterSurvPayd>();
    self._type = type;
    self._numberIdName = idName;
    self._numberIdDescription = idDescription;
    self._boosterSurvPaidData.Icon = icon;
    root.AddComponent<Image>("ui_round", Color::Rgb(30, 25, 50, 230));
    self._button = &root.AddComponent<nk::Button>();
    // the fill is the gauge behind the picture (tinted, so it draws as a shape), the picture on top
    auto& fill = UIBuilder::Icon(root, "FillButton", icon, {0, 0}, {kSize.x - 16, kSize.y - 16});
    fill.SetColor(Color::Rgb(180, 40, 70, 210));
    fill.SetFilled(FillMethod::Vertical, 1, 0);
    fill.SetRaycastTarget(false);
    self._fillButton = &fill;
    auto& background = UIBuilder::Icon(root, "BackgroundImage", icon, {0, 12}, {104, 104});
    background.SetRaycastTarget(false);
    // the price under the icon: an ad for the first start, rubies after
    auto& prices = root.AddChild("PricePanels");
    prices.AddComponent<RectTransform>().Place({0.5f, 0}, {0, -6}, {150, 56}, {0.5f, 0.5f});
    auto& plate = prices.AddComponent<Image>("ui_panel", Color::Rgb(20, 16, 34, 220));
    plate.SetRaycastTarget(false);
    // The common parent of the ad icon and the ruby price, so one call hides whichever of them is
    // showing while the booster runs.
    self._pricePanels = &prices;
    auto& ads = UIBuilder::Icon(prices, "IconAds", "icon_ads", {0, 0}, {48, 48});
    self._iconAds = &ads.gameObject();
    auto& rubies = prices.AddChild("PriceRubiesPanel");
    rubies.AddComponent<RectTransform>().Stretch(0, 0, 0, 0);
    UIBuilder::Icon(rubies, "IconRuby", "icon_ruby", {-36, 0}, {44, 44});
    auto& count = UIBuilder::Label(rubies, "CountPriceText", "", 36, {26, 0}, {80, 50}, Color::White());
    count.SetBold(true);
    self._countPriceText = &count;
    self._priceRubiesPanel = &rubies;
    // Matches a button with no starts yet, which shows the ad icon; UpdatePricePanel swaps the two
    // later.
    rubies.SetActive(false);
    GameObject* timer = Resources::Instantiate(Timer::CooldownTemplatePath, &root.transform());
    self._timer = timer->GetComponentInChildren<nk::Timer>(true);
    if (auto* rect = timer->GetComponent<RectTransform>()) rect->Place({0, 0.5f}, {-12, 0}, {170, 60}, {1, 0.5f});
    timer->SetActive(false);  // shown during the cooldown only
}

// TryResolve leaves a missing service null, and the methods below test each pointer before using
// it.
void ButtonActivateBoosterSurvPayd::InjectFrom(Container& container) {
    Construct(container.TryResolve<IStatsService>(), container.TryResolve<IUIFactoryService>(),
              container.TryResolve<IAdapterAnalyticsService>());
}

void ButtonActivateBoosterSurvPayd::Construct(std::shared_ptr<IStatsService> statsService,
                                              std::shared_ptr<IUIFactoryService> uiFactoryService,
                                              std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService) {
    _statsService = std::move(statsService);
    _uiFactoryService = std::move(uiFactoryService);
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
}

GameObject* ButtonActivateBoosterSurvPayd::IconAds() const { return _iconAds.Get(); }
GameObject* ButtonActivateBoosterSurvPayd::PriceRubiesPanel() const { return _priceRubiesPanel.Get(); }
GameObject* ButtonActivateBoosterSurvPayd::PricePanels() const { return _pricePanels.Get(); }

// Each call adds another click subscription, so this is meant to run once per button.
void ButtonActivateBoosterSurvPayd::Run(Survivalist& survivalist) {
    _survivalist = survivalist;
    if (Text* price = _countPriceText.Get()) price->SetText(std::to_string(_boosterSurvPaidData.PriceRubies));
    if (nk::Button* button = _button.Get()) AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
    UpdatePricePanel();
}

void ButtonActivateBoosterSurvPayd::UpdatePricePanel() {
    if (GameObject* ads = _iconAds.Get()) ads->SetActive(_countActivate == 0);
    if (GameObject* rubies = _priceRubiesPanel.Get()) rubies->SetActive(_countActivate != 0);
}

void ButtonActivateBoosterSurvPayd::OnClickButton() {
    if (!_isReady) return;
    const int price = _boosterSurvPaidData.PriceRubies;
    // The first start skips the balance test because it costs no rubies. Later a balance equal to
    // the price is enough: at a price of 20, 20 rubies go on to the window and 19 are refused.
    if (_countActivate > 0 && _statsService && _statsService->CountRubies() < price) {
        Record("paid_booster_refused", "button");
        if (_uiFactoryService)
            _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, _statsService->CountRubies(), price);
        return;
    }
    ShowWindowBooster();
}

void ButtonActivateBoosterSurvPayd::ShowWindowBooster() {
    if (!_uiFactoryService) return;
    TranslateObjectData text;
    text.IdName = _numberIdName;
    text.IdDescription = _numberIdDescription;
    // The text takes whole seconds, so a fraction is cut off: a duration of 20.5 would be shown as
    // 20.
    text.IdsValues = {static_cast<int>(_boosterSurvPaidData.Duration), static_cast<int>(_boosterSurvPaidData.Cooldown)};
    // The window can outlive this button, so its callback holds a Ref and does nothing once the
    // button is gone.
    Ref<ButtonActivateBoosterSurvPayd> self(*this);
    const Image* fill = _fillButton.Get();
    _uiFactoryService->ShowWindowActivateBoosterPaid(
        _countActivate == 0, _boosterSurvPaidData.PriceRubies, text,
        [self] {
            if (self) self->ActivateBooster();
        },
        fill ? fill->Sprite() : _boosterSurvPaidData.Icon);
}

void ButtonActivateBoosterSurvPayd::ActivateBooster() {
    // a window left open may confirm a booster that already runs, or rubies spent meanwhile
    if (!_isReady) return;
    const int price = _boosterSurvPaidData.PriceRubies;
    // The count still holds the starts before this one: 0 takes the ad path without a charge,
    // anything higher needs the stats service and the full price.
    if (_countActivate > 0) {
        if (!_statsService) return;
        if (_statsService->CountRubies() < price) {
            Record("paid_booster_refused", "confirmation");
            if (_uiFactoryService)
                _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, _statsService->CountRubies(),
                                                               price);
            return;
        }
        _statsService->IncCountRubies(-price);
    }
    // Has to come before StartActionBooster, which raises the count; afterwards the first start
    // would be recorded as paid with rubies.
    Record("paid_booster_started", _countActivate > 0 ? "rubies" : "ads");
    StartActionBooster(_boosterSurvPaidData.Duration, _boosterSurvPaidData.Cooldown);
}

// Applies the effect to the survivalist for Duration. The analytics event does not depend on the
// survivalist, so it is sent even when the Ref is empty and no effect is applied.
void ButtonActivateBoosterSurvPayd::BoosterAct() {
    Survivalist* survivalist = _survivalist.Get();
    switch (_type) {
        case BoosterSurvPaidType::Vampirism:
            if (_adapterAnalyticsService) _adapterAnalyticsService->SendActivateVampirism();
            if (survivalist) survivalist->SetVampirism(_boosterSurvPaidData.Duration);
            return;
        case BoosterSurvPaidType::DemonPatron:
            if (_adapterAnalyticsService) _adapterAnalyticsService->SendActivateDemonPatron();
            if (survivalist) survivalist->DoorDemonInvulnerability(_boosterSurvPaidData.Duration);
            return;
    }
    // Both enumerators return above, so only a value outside the enum gets here.
    throw std::invalid_argument("unknown paid booster type");
}

// The effect comes first, so if BoosterAct throws, the button stays ready and the start is not
// counted.
void ButtonActivateBoosterSurvPayd::StartActionBooster(float duration, float cooldown) {
    BoosterAct();
    _isReady = false;
    ++_countActivate;
    if (GameObject* prices = _pricePanels.Get()) prices->SetActive(false);
    if (seq) seq.Kill();
    if (_timerStart) _timerStart->cancelled = true;
    seq = Tweens::CreateSequence();
    if (Image* fill = _fillButton.Get()) {
        fill->SetFillAmount(1);
        { Tween empty = Tweens::FillAmount(*fill, 0, duration); empty.SetEase(Ease::Linear); seq.Append(empty); }
        { Tween refill = Tweens::FillAmount(*fill, 1, cooldown); refill.SetEase(Ease::Linear); seq.Append(refill); }
    } else {
        // The sequence needs its full length even without a gauge, because its last callback
        // unlocks the button: 20 + 120 gives 140 seconds with the defaults.
        seq.AppendInterval(duration + cooldown);
    }
    // The right price is chosen while the panel is still hidden, and the button becomes ready only
    // once the price is showing.
    seq.AppendCallback(*this, [this] {
        UpdatePricePanel();
        if (GameObject* prices = _pricePanels.Get()) prices->SetActive(true);
        _isReady = true;
        Record("paid_booster_ready", _countActivate > 0 ? "rubies" : "ads");
    });
    Engine& engine = Engine::Current();
    const int seconds = static_cast<int>(cooldown);
    // The countdown covers the cooldown alone, so it waits for the effect to end: with the
    // defaults it starts 20 seconds after the activation and counts 120.
    _timerStart = engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(duration), [this, seconds] {
        if (nk::Timer* timer = _timer.Get()) timer->Run(seconds);
    });
}

// The sequence callback and the timer both capture this, so neither may fire after the button is
// destroyed.
void ButtonActivateBoosterSurvPayd::OnDestroy() {
    if (seq) seq.Kill();
    if (_timerStart) _timerStart->cancelled = true;
}

}  // namespace nk
