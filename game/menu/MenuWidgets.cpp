/*
 * Small components that keep one part of the menu in step with a service. The usual path is that
 * InjectFrom passes the service to Construct, Start reads the present state and subscribes to
 * changes, and OnDestroy ends the subscription, whose callback holds a bare this. Start gives up
 * when the service is missing and does not try again, so injection has to come before it. The
 * community button, the first-name component and the house picture hold no service subscription.
 */
#include "game/menu/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/IStatsService.h"
#include "game/economy/IShopService.h"
#include "game/online/IAdapterAnalyticsService.h"

namespace nk {

// ---- currencies

void CurrencyPanel::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>());
}

void CurrencyPanel::Construct(std::shared_ptr<IStatsService> statsService) {
    _statsService = std::move(statsService);
}

void CurrencyPanel::Start() {
    if (!_statsService) return;
    // The switch picks the present count together with the event that reports its changes. A type
    // without a case shows 0 and follows nothing. The pointer stays valid because the event
    // belongs to the service, which this component co-owns.
    const Event<int>* changed = nullptr;
    int count = 0;
    switch (_typeCurrency) {
        case TypeCurrency::Attempt:
            count = _statsService->CountAttempt();
            changed = &_statsService->CountAttemptChanged;
            break;
        case TypeCurrency::Rubies:
            count = _statsService->CountRubies();
            changed = &_statsService->CountRubiesChanged;
            break;
        case TypeCurrency::SkipAds:
            count = _statsService->CountSkipAds();
            changed = &_statsService->CountSkipAdsChanged;
            break;
        case TypeCurrency::CardsBoss:
            count = _statsService->CountAllCardsBoss();
            changed = &_statsService->CountAllCardsBossChanged;
            break;
    }
    // Written once by hand, since subscribing alone would leave the old text in place until the
    // next change.
    OnChangedCurrency(count);
    if (changed) _subChanged = changed->Subscribe([this](int value) { OnChangedCurrency(value); });
}

void CurrencyPanel::OnChangedCurrency(int count) {
    if (Text* text = _countCurrencyText.Get()) text->SetText(std::to_string(count));
}

void CurrencyPanel::OnDestroy() {
    _subChanged.Dispose();
}

// ---- the user name

void DisplayUserName::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>());
}

void DisplayUserName::Construct(std::shared_ptr<IStatsService> statsService) {
    _statsService = std::move(statsService);
}

void DisplayUserName::Start() {
    if (!_statsService) return;
    OnChangedUserName(_statsService->UserName());
    _subChanged = _statsService->UserNameChanged.Subscribe([this](const std::string& name) { OnChangedUserName(name); });
}

void DisplayUserName::OnChangedUserName(const std::string& name) {
    if (Text* text = _textUserName.Get()) {
        // a name is the player's own text: never read as markup
        text->SetRichTextEnabled(false);
        text->SetText(name);
    }
}

void DisplayUserName::OnDestroy() {
    _subChanged.Dispose();
}

// ---- the calendar

void ButtonCalendar::InjectFrom(Container& container) {
    Construct(container.Resolve<IGlobalTimeService>());
}

void ButtonCalendar::Construct(std::shared_ptr<IGlobalTimeService> globalTimeService) {
    _globalTimeService = std::move(globalTimeService);
}

void ButtonCalendar::Awake() {
    // Locked first and opened only by OnLoadedTime, so without a time service the button stays
    // locked and faded.
    if (Button* button = _button.Get()) button->SetInteractable(false);
    if (CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(DisabledAlpha);
}

void ButtonCalendar::Start() {
    if (!_globalTimeService) return;
    // The time may have loaded before this menu was built; waiting for the event alone could then
    // leave the button locked.
    if (_globalTimeService->IsCompleteLoaded()) {
        OnLoadedTime();
        return;
    }
    _subLoaded = _globalTimeService->LoadedTime.Subscribe([this] { OnLoadedTime(); });
}

void ButtonCalendar::OnLoadedTime() {
    if (Button* button = _button.Get()) button->SetInteractable(true);
    if (CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1);
}

void ButtonCalendar::OnDestroy() {
    _subLoaded.Dispose();
}

// ---- the community

namespace {
// One string for the whole program, made on first use and empty until a link is accepted. It
// outlives the buttons, so LastOpenedLink still answers after the menu has closed.
std::string& OpenedLink() {
    static std::string link;
    return link;
}
}  // namespace

const std::string& ButtonCommunity::LastOpenedLink() {
    return OpenedLink();
}

void ButtonCommunity::InjectFrom(Container& container) {
    Construct(container.Resolve<IAdapterAnalyticsService>());
}

void ButtonCommunity::Construct(std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService) {
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
}

void ButtonCommunity::Start() {
    if (Button* button = _button.Get()) button->OnClick.Add(Owner(*this), [this] { OnClickButton(); });
}

void ButtonCommunity::OnClickButton() {
    // Sent before the link is checked, so a click whose link is refused is still reported.
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendClickButtonCommunity();
    // The prefix test that follows looks only at the very start and minds the case, so a link with
    // a leading space or a capital HTTPS is refused. A refusal leaves the last accepted link as it
    // was.
    std::string link = Settings::GetString(LinkSetting, DefaultLink);
    // only a web link goes to the browser, whatever the settings hold
    if (link.rfind("https://", 0) != 0) {
        Log::Warning(Str("the community link is not an https address: \"", link, "\""));
        return;
    }
    OpenedLink() = link;
    Log::Info(Str("community: open ", link));
}

// ---- offers

void ButtonOffers::InjectFrom(Container& container) {
    Construct(container.Resolve<IShopService>());
}

void ButtonOffers::Construct(std::shared_ptr<IShopService> shopService) {
    _shopService = std::move(shopService);
}

void ButtonOffers::Start() {
    if (!_shopService) return;
    // Stored before the check below, which may destroy this object, so that OnDestroy has the
    // subscription to end.
    _subBought = _shopService->SubscribeBoughtOffer([this] { OnBoughtOffer(); });
    CheckAvailableOffers();
}

void ButtonOffers::CheckAvailableOffers() {
    // This works one way: without offers the whole button goes, and nothing here brings it back.
    // The pending test keeps a second call from destroying it twice.
    if (_shopService && !_shopService->IsExistsAvailableOffers() && !gameObject().IsDestroyPending())
        Destroy(&gameObject());
}

void ButtonOffers::OnDestroy() {
    _subBought.Dispose();
}

// ---- the first name

void ChangerDefaultUserName::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>());
}

void ChangerDefaultUserName::Construct(std::shared_ptr<IStatsService> statsService) {
    _statsService = std::move(statsService);
}

void ChangerDefaultUserName::Start() {
    // Only a name equal to DefaultName is replaced; any other is left alone.
    if (!_statsService || _statsService->UserName() != DefaultName) return;
    // The bounds keep the number at four digits, as in User4821. Two players can draw the same
    // one, so the name does not identify anybody.
    _statsService->SetUserName("User" + std::to_string(Random::Cosmetic().Next(1000, 9998)));
}

void HideWhileOffersShown::Update() {
    GameObject* picture = _picture.Get();
    if (!picture) return;
    const bool empty = transform().ChildCount() == 0;
    // SetActive is called only when the state has to change: with two offers shown, empty is
    // false, so a visible house is hidden once and then left alone. The component sits on the
    // offer lines and not on the picture, so it does not switch off its own object.
    if (picture->ActiveSelf() != empty) picture->SetActive(empty);
}

}  // namespace nk
