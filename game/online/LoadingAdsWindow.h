#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"

namespace nk {

class AdsMediationAdapter;
class Button;
class GameObject;
class Text;
class WindowBase;

// Over the UI while an ad loads: the game's time stands still until the ad starts, an
// interstitial has loaded or an ad closes; a failed load shows why and waits for a tap.
class LoadingAdsWindow final : public Component {
public:
    void Run(AdsMediationAdapter& adapter);
    void OnDestroy() override;

    GameObject* TextLoadingAds() const { return _textLoadingAds.Get(); }
    GameObject* FailedLoadingGroup() const { return _failedLoadingGroup.Get(); }
    Button* BackgroundArea() const { return _backgroundArea.Get(); }

private:
    void OnComplete();
    void OnFailed();
    void CloseWindow();

    Ref<GameObject> _textLoadingAds;
    Ref<GameObject> _failedLoadingGroup;
    Ref<Button> _backgroundArea;
    Ref<WindowBase> _windowBase;
    Subscription _failed, _loaded, _closed, _started, _tap;
    bool _running = false;
    static const TemplateRegistration _template;
};

// The stand-in's ad as the player sees it: a full-screen panel with a countdown that goes away
// when the ad ends.
class AdDisplayPanel final : public Component {
public:
    void Run(AdsMediationAdapter& adapter, double seconds);
    void Update() override;
    Text* Countdown() const { return _countdown.Get(); }

private:
    void ShowLeft();

    Ref<Text> _countdown;
    Subscription _ended;
    int64_t _endMicros = 0;
    int _shown = -1;
    static const TemplateRegistration _template;
};

}  // namespace nk
