/*
 * Builds two countdown pieces and runs the one-second tick behind them. Each template lays out a
 * panel, adds a Timer to it and hands over the labels through Init, which therefore has to come
 * before Run. Run sets the time, shows the object and subscribes to an interval; Tick then lowers
 * the count, redraws it and, once the count runs out, drops the subscription and hides the object
 * or destroys the component. That subscription is the running state, so Stop and OnDestroy end a
 * countdown by disposing it.
 */
#include "game/match/ui/Timer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{340, 96};

// The clock's label fills the box right of a square icon, so the piece reads at any size.
Text& ClockLabel(GameObject& root, float top) {
    auto& clock = UIBuilder::Label(root, "TextTimer", "00:00", 52, {0, 0}, {10, 10});
    // The left inset is 96 * 0.8 = 76.8, about where the icon ends (10 + 68 = 78). The caller
    // picks top to leave room for a line above the digits.
    clock.gameObject().GetComponent<RectTransform>()->Stretch(kSize.y * 0.8f, 6, 12, top);
    clock.SetBold(true);
    return clock;
}

Image& Icon(GameObject& root) {
    auto& icon = UIBuilder::Icon(root, "Icon", "icon_timer", {0, 0}, {68, 68});
    icon.gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {10, 0}, {68, 68}, {0, 0.5f});
    return icon;
}
}  // namespace

// The night's clock: the upper right corner, clear of the coins and the portraits.
const TemplateRegistration Timer::_template{TemplatePath, [](GameObject& root) {
    root.AddComponent<RectTransform>().Place({1, 1}, {-24, -24}, kSize, {1, 1});
    auto& back = root.AddComponent<Image>("ui_panel", Color::Rgb(20, 16, 34, 200));
    back.SetRaycastTarget(false);
    auto& timer = root.AddComponent<Timer>();
    Icon(root);
    auto& until = UIBuilder::Label(root, "TextLiveUntilDown", "", 22, {0, 0}, {10, 10}, UIBuilder::TitleColor);
    until.gameObject().GetComponent<RectTransform>()->Place({0, 1}, {kSize.y * 0.8f, -6}, {kSize.x - kSize.y * 0.8f - 12, 30},
                                                          {0, 1});
    timer.Init(ClockLabel(root, 32), TypeTimerEnd::Disable, &until);
}};

// A button's cooldown: the clock alone; it hides itself at the end.
const TemplateRegistration Timer::_cooldownTemplate{CooldownTemplatePath, [](GameObject& root) {
    root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {200, 70});
    auto& back = root.AddComponent<Image>("ui_panel", Color::Rgb(20, 16, 34, 200));
    back.SetRaycastTarget(false);
    auto& timer = root.AddComponent<Timer>();
    auto& clock = UIBuilder::Label(root, "TextTimer", "00:00", 40, {0, 0}, {10, 10});
    clock.gameObject().GetComponent<RectTransform>()->Stretch(4, 4, 4, 4);
    clock.SetBold(true);
    timer.Init(clock, TypeTimerEnd::Disable);
}};

void Timer::InjectFrom(Container& container) {
    // The translation service is optional: without it Run leaves the caption empty.
    Construct(container.TryResolve<ITranslateService>());
}

void Timer::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void Timer::Init(Text& textTimer, TypeTimerEnd typeTimerEnd, Text* textLiveUntilDown) {
    _textTimer = &textTimer;
    _typeTimerEnd = typeTimerEnd;
    _textLiveUntilDown = textLiveUntilDown;
}

void Timer::Run(int timeSecond) {
    _currentTime = timeSecond;
    gameObject().SetActive(true);
    UpdateTextTimer();
    if (Text* until = _textLiveUntilDown.Get())
        until->SetText(_translateService
                           ? _translateService->GetTranslateWithArguments(LiveUntilDownIdTranslate,
                                                                         std::vector<std::string>{""})
                           : std::string());
    // Ends the interval of an earlier Run first, so a restart does not leave two intervals
    // lowering the same count.
    _subIntervalSecond.Dispose();
    _subIntervalSecond = Rx::Interval(1.0).Subscribe([this](const int64_t&) { Tick(); });
}

void Timer::Tick() {
    --_currentTime;
    // Run(3) shows 00:03, 00:02 and 00:01 and ends on the third tick. Run(0) shows 00:00 until the
    // first tick, which takes the count to -1 and ends it.
    if (_currentTime <= 0) {
        _subIntervalSecond.Dispose();
        if (_typeTimerEnd == TypeTimerEnd::Disable)
            gameObject().SetActive(false);
        else
            Destroy(this);
    }
    UpdateTextTimer();
}

void Timer::UpdateTextTimer() {
    if (Text* text = _textTimer.Get()) text->SetText(Format(_currentTime));
}

void Timer::Stop() {
    _subIntervalSecond.Dispose();
}

void Timer::OnDestroy() {
    // The interval's callback holds a bare this, so it must not outlive the component.
    _subIntervalSecond.Dispose();
}

std::string Timer::Format(int seconds) {
    // Clamped before the modulo, since a negative remainder would put a minus sign in the text.
    // For example 3725 becomes 125, which reads 02:05.
    seconds = std::max(seconds, 0) % 3600;
    const int m = seconds / 60, s = seconds % 60;
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return two(m) + ":" + two(s);
}

}  // namespace nk
