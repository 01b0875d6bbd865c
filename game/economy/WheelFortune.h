#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Sequence.h"
#include "game/economy/WheelFortuneData.h"
#include "game/frame/WeightedRandomizer.h"

namespace nk {

class AudioSource;
class Button;
class GameObject;
class IAdsService;
class IGlobalTimeService;
class ILoadSaveService;
class IStaticDataService;
class IStatsService;
class IUIFactoryService;
class Image;
class Text;
class WindowBase;
struct WheelFortuneSpinData;

// What a spin pays, apart from the window: the weighted draw of a sector and its grant, so a spin
// whose window has gone meanwhile is still paid once.
class WheelFortunePrize {
public:
    WheelFortunePrize(std::shared_ptr<WheelFortuneData> data, std::shared_ptr<IStatsService> statsService);

    WeightedRandomizer<int>& Picker() { return _picker; }
    const WheelFortuneData& Data() const { return *_data; }
    int Draw() { return _picker.GetNext(); }
    // Pays the sector; false (and nothing paid) for a sector or type the wheel does not know.
    bool Grant(int number);

private:
    std::shared_ptr<WheelFortuneData> _data;
    std::shared_ptr<IStatsService> _statsService;
    WeightedRandomizer<int> _picker;
};

// One sector's view: the reward's icon and count, the boss for card sectors, and the outline that
// marks a win.
class SectorWheelFortune final : public Component {
public:
    static constexpr float OutlineSeconds = 0.5f;

    static SectorWheelFortune& Create(GameObject& wheel, int index);

    void Run(const std::string& icon, int count);
    void RunBoss(const std::string& iconCards, const std::string& iconBoss, int count);
    void ShowOutline();
    void HideOutline();

    Image* IconImage() const { return _iconImage.Get(); }
    Image* IconBoss() const { return _iconBoss.Get(); }
    Image* Outline() const { return _outline.Get(); }
    Text* TextCount() const { return _textCount.Get(); }

private:
    Ref<Image> _iconImage;
    Ref<Text> _textCount;
    Ref<Image> _outline;
    Ref<Image> _iconBoss;
};

// The wheel of fortune window: a free spin once a day by the network clock, further spins for a
// skip-ads token or a rewarded ad; the sector is drawn before the wheel turns onto it.
class WheelFortune final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "WheelFortuneWindow";
    static constexpr float SpinSeconds = 7;
    static constexpr float WaitAfterSpinSeconds = 1;
    static constexpr float FullTurnsDegrees = 1080;
    static constexpr float SectorDegrees = 45;
    static constexpr float JitterDegrees = 20;
    // How long a tapped ad button ignores further taps (real seconds).
    static constexpr double AdsTapGuardSeconds = 1.0;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IStatsService> statsService, std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IStaticDataService> staticDataService,
                   std::shared_ptr<ILoadSaveService> loadSaveService,
                   std::shared_ptr<IGlobalTimeService> globalTimeService,
                   std::shared_ptr<WheelFortuneData> wheelFortuneData);

    void Run();
    void InitWeightedChance();
    void CheckAvailable();
    void FreeSpin();
    // Turns the wheel onto a drawn sector and pays it; a spin asked for during another runs after it.
    void Spin();
    void OnClickSkipAdsSpinButton();
    void OnClickAdsSpinButton();
    void UpdateSkipAdsSpinButton(int countSkipAds);
    void ShowWheelReward(int number);

    // The free spin of today is due: another day of the year than the last free spin, the network
    // time is known, and the clock is past the day of the last spin (a clock set back gives none).
    bool IsFreeSpinDue() const;
    // The same for any caller (the menu's start-up check).
    static bool IsFreeSpinDue(const WheelFortuneSpinData& spins, const IGlobalTimeService& globalTimeService);
    // For the ads service: spins this wheel once the ad is watched, or, when its window has gone
    // or is closing by then, pays a drawn sector without touching any window.
    std::function<void()> SpinAfterAds();

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    GameObject* Wheel() const { return _wheel.Get(); }
    GameObject* BlockPanel() const { return _blockPanel.Get(); }
    Button* ButtonFreeSpin() const { return _buttonFreeSpin.Get(); }
    Button* SkipAdsSpinButton() const { return _skipAdsSpinButton.Get(); }
    Button* AdsSpinButton() const { return _adsSpinButton.Get(); }
    GameObject* ButtonsPaidGroupSpin() const { return _buttonsPaidGroupSpin.Get(); }
    Text* TimerAdsSpin() const { return _timerAdsSpin.Get(); }
    const std::vector<Ref<SectorWheelFortune>>& Sectors() const { return _currentSectors; }
    WheelFortunePrize* Prize() const { return _prize.get(); }
    bool IsSpinning() const { return _spinning; }

    void OnDestroy() override;

private:
    bool IsOpen() const;
    // Sector types, counts and bosses from the other-balance table in use.
    void ApplyBalanceTable();
    void StartSpin();
    void FinishSpin(int next);

    Ref<WindowBase> _windowBase;
    Ref<GameObject> _wheel;
    Ref<GameObject> _blockPanel;
    Ref<Button> _skipAdsSpinButton;
    Ref<Button> _adsSpinButton;
    Ref<Button> _buttonFreeSpin;
    Ref<GameObject> _buttonsPaidGroupSpin;
    Ref<Text> _timerAdsSpin;
    Ref<AudioSource> _soundSpin;
    std::vector<Ref<SectorWheelFortune>> _currentSectors;
    Sequence _sequence;
    Subscription _everySecondSub;
    bool _ran = false;
    bool _spinning = false;
    int _currentNext = -1;
    int _queuedSpins = 0;
    bool _adsRequested = false;
    std::shared_ptr<WheelFortuneData> _wheelFortuneData;
    std::shared_ptr<WheelFortunePrize> _prize;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    static const TemplateRegistration _template;
};

// "hh:mm:ss" of a wait in whole seconds; hours go past 24 when they must.
std::string FormatWheelWait(int64_t seconds);

}  // namespace nk
