#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class IAdsService;
class IStatsService;
class IUIFactoryService;
class Text;
class WindowBase;

// The attempts shop: a pack of attempts for rubies, for a skip-ads token or for a rewarded ad.
// Too little currency opens the not-enough window and leaves this one open; a purchase closes it.
class ShopAttemptsWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ShopAttemptsWindow";
    // How long a tapped ad button ignores further taps (real seconds).
    static constexpr double AdsTapGuardSeconds = 1.0;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdsService> adsService, std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Start() override;

    // The pack and its prices; set before the window starts.
    void SetOffer(int countAttempts, int countRubies, int countSkipAds);

    void OnRubiesClicked();
    void OnSkipAdsClicked();
    void OnAdsClicked();

    Button* RubiesButton() const { return _rubiesButton.Get(); }
    Button* SkipAdsButton() const { return _skipAdsButton.Get(); }
    Button* AdsButton() const { return _adsButton.Get(); }
    Text* CountAttemptsText() const { return _countAttemptsText.Get(); }
    Text* CountRubiesText() const { return _countRubiesText.Get(); }
    Text* CountSkipAdsText() const { return _countSkipAdsText.Get(); }

private:
    // The window is open and not yet closing: a closing window buys nothing more.
    WindowBase* OpenWindow() const;

    Ref<WindowBase> _windowBase;
    Ref<Text> _countAttemptsText;
    Ref<Text> _countRubiesText;
    Ref<Text> _countSkipAdsText;
    Ref<Button> _rubiesButton;
    Ref<Button> _skipAdsButton;
    Ref<Button> _adsButton;
    int _countAttempts = 2;
    int _countRubies = 20;
    int _countSkipAds = 1;
    bool _adsRequested = false;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    static const TemplateRegistration _template;
};

}  // namespace nk
