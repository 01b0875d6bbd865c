#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/TimerQueue.h"
#include "engine/tween/Sequence.h"
#include "game/match/boosters/ActiveStateBoosterBossData.h"

namespace nk {

class Button;
class Image;
class Timer;

// A boss booster's button (a skill, or a level booster in its panel): a press runs the booster,
// then the button stays locked while the booster works and cools down, its fill emptying and
// refilling and its countdown showing the cooldown.
class ButtonActivateBooster final : public Component {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/ActivateBossBoosterButton";

    void Run(const ActiveStateBoosterBossData& data, std::function<void()> actionBooster,
             const std::string& iconBooster);
    void TryActivateBooster();

    bool IsCanActivate() const { return _isCanActivate; }
    const ActiveStateBoosterBossData& Data() const { return _data; }
    // The booster's own action, run without the button's lock.
    const std::function<void()>& ActionBooster() const { return _actionBooster; }
    Button* GetButton() const { return _button.Get(); }
    Image* FillButton() const { return _fillButton.Get(); }
    Image* BackgroundImage() const { return _backgroundImage.Get(); }
    nk::Timer* GetTimer() const { return _timer.Get(); }

    void OnDestroy() override;

private:
    void StartActivate(float active, float cooldown);
    void ShowFill(float active, float cooldown);

    Ref<Button> _button;
    Ref<Image> _fillButton;
    Ref<Image> _backgroundImage;
    Ref<nk::Timer> _timer;
    ActiveStateBoosterBossData _data;
    std::function<void()> _actionBooster;
    Sequence seq;
    bool _isCanActivate = true;
    std::shared_ptr<TimerQueue::Entry> _unlock;
    std::shared_ptr<TimerQueue::Entry> _timerStart;
    static const TemplateRegistration _template;
};

}  // namespace nk
