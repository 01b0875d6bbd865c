/*
 * Declares the component behind the talent purchase popup. Services arrive through Construct, and
 * Run then takes the number of the one talent the popup is for. The ruby purchase and the ad route
 * have separate click handlers. The built UI parts are kept as Ref handles, which the public
 * getters turn into raw pointers.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

// Forward declarations are enough for the Ref and shared_ptr members below; code that calls into
// these types needs their own headers.
class Button;
class GameObject;
class IAdapterAnalyticsService;
class IAdsService;
class IStatsService;
class ITalentService;
class ITranslateService;
class IUIFactoryService;
class Text;

// The small purchase popup over a talent button: what the talent does, its price in rubies
// and, for some talents, a free take after a rewarded ad.
class BuyTalentWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "BuyTalentWindow";
    static constexpr Vector2 Size{520, 250};
    // This is 87 units more than the 250 of Size.
    static constexpr float HeightPanelWhenAdsReward = 337;
    static constexpr const char* AdsName = "Collect_talent";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITalentService> talentService, std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IStatsService> statsService, std::shared_ptr<ITranslateService> translateService,
                   std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);

    void Run(int numberTalent);
    void OnClickButtonBuy();
    void OnClickButtonAds();
    void Close();
    // Turns the frame about the vertical axis, its tail pointing the other way.
    void ReflectionX();

    int NumberTalent() const { return _numberTalent; }
    bool IsMirrored() const { return _mirrored; }
    // These getters return whatever the Ref yields at that moment, so test the pointer for null
    // and do not keep it.
    Text* DescriptionText() const { return _descriptionText.Get(); }
    Text* PriceText() const { return _priceText.Get(); }
    Button* ButtonBuy() const { return _button.Get(); }
    Button* ButtonRewardAds() const { return _buttonRewardAds.Get(); }
    float Height() const;

private:
    Ref<Text> _descriptionText;
    Ref<Text> _priceText;
    Ref<Button> _button;
    Ref<GameObject> _imageWindow;
    Ref<Button> _buttonRewardAds;
    int _numberTalent = 0;
    int _priceRubies = 0;
    bool _ran = false;
    bool _mirrored = false;
    bool _adsRequested = false;
    // Shared ownership keeps each service alive for at least as long as this window holds it.
    std::shared_ptr<ITalentService> _talentService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    // One object for the class, constructed during static initialization rather than when a window
    // opens.
    static const TemplateRegistration _template;
};

}  // namespace nk
