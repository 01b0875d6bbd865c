#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Boss;
class Button;
class GameObject;
class IAdsService;
class IStatsService;
class WindowBase;

// The offer of another life to a fallen boss: for a skip-ads token or an ad, or for an attempt;
// the night pauses while it is open and closing it kills the boss. Played unattended (--answer):
// accepted, a token, else an attempt, else the boss dies; declined, the boss dies.
class ReincarnationWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ReincarnationWindow";
    static constexpr int TitleTextId = 193;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService, std::shared_ptr<IAdsService> adsService);

    void Run(Boss& boss);
    void UpdateButtonAds();
    void OnClickButtonAds();
    void OnClickButtonAttempt();
    // Time runs again, the window closes and the boss dies.
    void CloseWithKill();
    // Time runs again and the window closes.
    void CloseWithoutKill();

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    Button* ButtonAds() const { return _buttonAds.Get(); }
    Button* ButtonAttempt() const { return _buttonAttempt.Get(); }
    bool IsSkipAdsIconShown() const;

    void OnDestroy() override;

private:
    bool IsClosing() const;

    Ref<WindowBase> _windowBase;
    Ref<Button> _buttonAds;
    Ref<GameObject> _iconSkipAds;
    Ref<GameObject> _iconAds;
    Ref<Button> _buttonAttempt;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IAdsService> _adsService;
    Ref<Boss> _boss;
    static const TemplateRegistration _template;
};

}  // namespace nk
