#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/economy/DailyRewardData.h"

namespace nk {

class Button;
class CanvasGroup;
class GameObject;
class IAdsService;
class IDailyRewardsService;
class ITranslateService;
class IUIFactoryService;
class Image;
class Text;
class WindowBase;

// One day's tile: its title, its reward, an outline while it is the ready day and a check mark,
// faded, once collected.
class ButtonDailyReward final : public Component {
public:
    // Builds the tile's parts under parent.
    static ButtonDailyReward& Create(GameObject& parent, int index);

    void Run(const DailyRewardData& data, std::shared_ptr<IDailyRewardsService> dailyRewardsService,
             std::shared_ptr<ITranslateService> translateService);
    void UpdateDisplay();

    int NumberDay() const { return _numberDay_f; }
    Text* TitleText() const { return _titleText.Get(); }
    Text* CountText() const { return _countText.Get(); }
    Image* IconCurrency() const { return _imageIconCurrency.Get(); }
    Image* BossCardIcon() const { return _bossCardIcon.Get(); }
    GameObject* Outline() const;
    GameObject* CheckMark() const;
    CanvasGroup* Group() const { return _canvasGroup.Get(); }

private:
    Ref<Image> _imageIconCurrency;
    Ref<Text> _titleText;
    Ref<Text> _countText;
    Ref<GameObject> _outline;
    Ref<Image> _bossCardIcon;
    Ref<GameObject> _checkMark;
    Ref<CanvasGroup> _canvasGroup;
    int _numberDay_f = 0;
    std::shared_ptr<IDailyRewardsService> _dailyRewardsService;
    std::shared_ptr<ITranslateService> _translateService;
};

// The six-day track with a plain collect button and a tripled one after a rewarded ad.
class DailyRewardWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "DailyRewardsWindow";
    // How long a tapped ad button ignores further taps (real seconds).
    static constexpr double AdsTapGuardSeconds = 1.0;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IDailyRewardsService> dailyRewardsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<ITranslateService> translateService);

    void Run();
    void UpdateButtonsCollect();
    void OnClickButtonCollect();
    void OnClickButtonAdsCollect();

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    Button* ButtonCollect() const { return _buttonCollectReward.Get(); }
    Button* ButtonCollectAds() const { return _buttonCollectRewardAds.Get(); }
    const std::vector<Ref<ButtonDailyReward>>& Tiles() const { return _tiles; }

private:
    // The window is open and not yet closing.
    WindowBase* OpenWindow() const;

    Ref<GameObject> _parentButtonDailyReward;
    Ref<WindowBase> _windowBase;
    Ref<Button> _buttonCollectReward;
    Ref<Button> _buttonCollectRewardAds;
    std::vector<Ref<ButtonDailyReward>> _tiles;
    bool _ran = false;
    bool _adsRequested = false;
    std::shared_ptr<IDailyRewardsService> _dailyRewardsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<ITranslateService> _translateService;
    static const TemplateRegistration _template;
};

}  // namespace nk
