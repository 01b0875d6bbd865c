#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/data/TypeCurrency.h"

namespace nk {

class Button;
class CanvasGroup;
class IAdapterAnalyticsService;
class IGlobalTimeService;
class IShopService;
class IStatsService;
class Text;

// One currency's count in the menu's top bar, following its changes.
class CurrencyPanel final : public Component, public Injectable {
public:
    CurrencyPanel(TypeCurrency typeCurrency, Text& countCurrencyText)
        : _typeCurrency(typeCurrency), _countCurrencyText(&countCurrencyText) {}

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService);
    void Start() override;
    void OnDestroy() override;
    void OnChangedCurrency(int count);

    TypeCurrency GetTypeCurrency() const { return _typeCurrency; }
    Text* CountCurrencyText() const { return _countCurrencyText.Get(); }

private:
    TypeCurrency _typeCurrency;
    Ref<Text> _countCurrencyText;
    Subscription _subChanged;
    std::shared_ptr<IStatsService> _statsService;
};

// The player's name under the currencies.
class DisplayUserName final : public Component, public Injectable {
public:
    explicit DisplayUserName(Text& textUserName) : _textUserName(&textUserName) {}

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService);
    void Start() override;
    void OnDestroy() override;
    void OnChangedUserName(const std::string& name);

private:
    Ref<Text> _textUserName;
    Subscription _subChanged;
    std::shared_ptr<IStatsService> _statsService;
};

// The daily rewards button: faded and dead until the network time is known, since the rewards
// are counted in its days.
class ButtonCalendar final : public Component, public Injectable {
public:
    static constexpr float DisabledAlpha = 0.45f;

    ButtonCalendar(Button& button, CanvasGroup& canvasGroup) : _button(&button), _canvasGroup(&canvasGroup) {}

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGlobalTimeService> globalTimeService);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnLoadedTime();

private:
    Ref<Button> _button;
    Ref<CanvasGroup> _canvasGroup;
    Subscription _subLoaded;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
};

// The community button: counts the tap and hands the invite link to the device's browser.
class ButtonCommunity final : public Component, public Injectable {
public:
    static constexpr const char* LinkSetting = "communityInviteLink";
    static constexpr const char* DefaultLink = "https://community.nightkeep.invalid/invite";

    explicit ButtonCommunity(Button& button) : _button(&button) {}

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);
    void Start() override;
    void OnClickButton();

    // The last link handed over in this run (there is no browser on a headless run).
    static const std::string& LastOpenedLink();

private:
    Ref<Button> _button;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
};

// The offers button goes for good once every offer is bought.
class ButtonOffers final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IShopService> shopService);
    void Start() override;
    void OnDestroy() override;
    void CheckAvailableOffers();
    void OnBoughtOffer() { CheckAvailableOffers(); }

private:
    Subscription _subBought;
    std::shared_ptr<IShopService> _shopService;
};

// A first visit replaces the save's initial name with "User" and four digits.
class ChangerDefaultUserName final : public Component, public Injectable {
public:
    static constexpr const char* DefaultName = "default";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService);
    void Start() override;

private:
    std::shared_ptr<IStatsService> _statsService;
};

// On the list of offer lines: the picture it stands over shows only while the list is empty.
class HideWhileOffersShown final : public Component {
public:
    explicit HideWhileOffersShown(GameObject& picture) : _picture(&picture) {}
    void Update() override;

private:
    Ref<GameObject> _picture;
};

}  // namespace nk
