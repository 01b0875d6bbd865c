#include "game/match/ui/ButtonActivateBooster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/match/ui/Timer.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{170, 170};
constexpr const char* kDefaultIcon = "level_badge";
}  // namespace

// Lower left, above the joystick's reach; a panel of level boosters lays its own out in a row.
const TemplateRegistration ButtonActivateBooster::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0, 0}, {30, 330}, kSize, {0, 0});
        auto& self = root.AddComponent<ButtonActivateBooster>();
        root.AddComponent<Image>("ui_round", Color::Rgb(30, 25, 50, 230));
        self._button = &root.AddComponent<nk::Button>();
        // the fill is the gauge behind the picture (tinted, so it draws as a shape), the picture on top
        auto& fill = UIBuilder::Icon(root, "FillButton", kDefaultIcon, {0, 0}, {kSize.x - 16, kSize.y - 16});
        fill.SetColor(Color::Rgb(6, 180, 130, 200));
        fill.SetFilled(FillMethod::Vertical, 1, 0);
        fill.SetRaycastTarget(false);
        self._fillButton = &fill;
        auto& background = UIBuilder::Icon(root, "BackgroundImage", kDefaultIcon, {0, 0}, {110, 110});
        background.SetRaycastTarget(false);
        self._backgroundImage = &background;
        GameObject* timer = Resources::Instantiate(Timer::CooldownTemplatePath, &root.transform());
        self._timer = timer->GetComponentInChildren<nk::Timer>(true);
        if (auto* rect = timer->GetComponent<RectTransform>()) rect->Place({0.5f, 0}, {0, -8}, {170, 60}, {0.5f, 1});
        timer->SetActive(false);  // shown during the cooldown only
    }};

void ButtonActivateBooster::Run(const ActiveStateBoosterBossData& data, std::function<void()> actionBooster,
                                const std::string& iconBooster) {
    _data = data;
    _actionBooster = std::move(actionBooster);
    if (nk::Button* button = _button.Get())
        AddSubscription(button->OnClick.Subscribe([this] { TryActivateBooster(); }));
    if (iconBooster.empty()) return;
    if (Image* fill = _fillButton.Get()) fill->SetSprite(iconBooster);
    if (Image* background = _backgroundImage.Get()) background->SetSprite(iconBooster);
}

void ButtonActivateBooster::TryActivateBooster() {
    if (!_isCanActivate) return;
    StartActivate(_data.DurationActive, _data.DurationCooldown);
}

void ButtonActivateBooster::StartActivate(float active, float cooldown) {
    // locked before the action runs: an action that presses again finds the button busy
    _isCanActivate = false;
    Engine& engine = Engine::Current();
    if (_unlock) _unlock->cancelled = true;
    _unlock = engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(double(active) + cooldown),
                                           [this] { _isCanActivate = true; });
    ShowFill(active, cooldown);
    if (_actionBooster) _actionBooster();
}

void ButtonActivateBooster::ShowFill(float active, float cooldown) {
    if (seq) seq.Kill();
    if (_timerStart) _timerStart->cancelled = true;
    if (Image* fill = _fillButton.Get()) {
        fill->SetFillAmount(1);
        seq = Tweens::CreateSequence();
        { Tween empty = Tweens::FillAmount(*fill, 0, active); empty.SetEase(Ease::Linear); seq.Append(empty); }
        { Tween refill = Tweens::FillAmount(*fill, 1, cooldown); refill.SetEase(Ease::Linear); seq.Append(refill); }
    }
    Engine& engine = Engine::Current();
    const int seconds = static_cast<int>(cooldown);
    _timerStart = engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(active), [this, seconds] {
        // the cooldown label hides itself at its end, so a later press can run it again
        if (nk::Timer* timer = _timer.Get()) timer->Run(seconds);
    });
}

void ButtonActivateBooster::OnDestroy() {
    if (seq) seq.Kill();
    if (_unlock) _unlock->cancelled = true;
    if (_timerStart) _timerStart->cancelled = true;
}

}  // namespace nk
