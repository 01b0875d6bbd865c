#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/TranslateObjectData.h"

namespace nk {

class Button;
class GameObject;
class IAdapterAnalyticsService;
class IAdsService;
class ITranslateService;
class Image;
class Text;
class WindowBase;

// The confirmation of a paid survivalist booster: for an ad (the first start of a night) or for
// rubies; its close button leaves without a start.
class ActivateBoosterSurvPaidWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ActivateBoosterSurvPaidWindow";
    static constexpr const char* AdsRewardName = "Activate_booster";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService, std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);

    void Run(bool isAds, int priceRubies, const TranslateObjectData& dataTranslate,
             std::function<void()> activateBooster, const std::string& iconBooster);
    void OnClickActivate();
    void Close();

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    Button* ButtonActivate() const { return _buttonActivate.Get(); }
    Text* TextTitle() const { return _textTitle.Get(); }
    Text* DescriptionText() const { return _descriptionText.Get(); }
    Text* CountPriceText() const { return _countPriceText.Get(); }
    Image* IconBooster() const { return _iconBooster.Get(); }
    GameObject* IconAds() const;
    GameObject* IconRuby() const;

private:
    bool IsClosing() const;
    // With an ad to watch, the button answers only while an ad can be shown.
    void UpdateButtonActivate();

    Ref<WindowBase> _windowBase;
    Ref<Image> _iconBooster;
    Ref<Text> _textTitle;
    Ref<Text> _descriptionText;
    Ref<GameObject> _iconAds;
    Ref<GameObject> _iconRuby;
    Ref<Text> _countPriceText;
    Ref<Button> _buttonActivate;
    bool _isAds = false;
    std::function<void()> _activateBooster;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    static const TemplateRegistration _template;
};

}  // namespace nk
