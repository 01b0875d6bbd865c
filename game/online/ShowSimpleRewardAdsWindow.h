#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class IAdsService;
class ITranslateService;
class Text;
class WindowBase;

// The menu's rubies-for-an-ad window: the rubies an ad pays, and the ad button, which waits out
// the cooldown and the day's limit with a countdown.
class ShowSimpleRewardAdsWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ShowSimpleRewardAdsWindow";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<ITranslateService> translateService = nullptr);
    void Run();
    // Checks availability now (and every second while the window lives).
    void CheckAvailable();

    // "hh:mm:ss" of a wait in seconds.
    static std::string FormatWait(int64_t seconds);

    Button* AdsButton() const { return _adsButton.Get(); }
    Text* CountRewardText() const { return _countRewardText.Get(); }
    Text* CooldownText() const { return _cooldownText.Get(); }

private:
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<ITranslateService> _translateService;
    Ref<Button> _adsButton;
    Ref<Text> _countRewardText;
    Ref<Text> _cooldownText;
    Ref<WindowBase> _windowBase;
    bool _running = false;
    static const TemplateRegistration _template;
};

}  // namespace nk
