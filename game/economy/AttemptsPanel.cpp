/*
 * Shows the attempt count and, while a countdown runs, swaps it with the time to the next attempt.
 * The template builds the widgets, injection supplies the two services, and Run subscribes to both
 * the count and the seconds. Nonzero seconds keep an interval going that flips which label is
 * visible; zero stops it and brings the count back.
 */
#include "game/economy/AttemptsPanel.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/economy/IAttemptsService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kPanelSize{360, 120};
}

const TemplateRegistration AttemptsPanel::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, kPanelSize);
        root.AddComponent<Image>("ui_panel", Color::Rgb(20, 16, 34, 210)).SetRaycastTarget(false);
        auto& panel = root.AddComponent<AttemptsPanel>();
        const float icon = kPanelSize.y * 0.72f;
        UIBuilder::Icon(root, "IconAttempt", "icon_attempt", {-kPanelSize.x / 2 + icon / 2 + 14, 0},
                        {icon, icon});
        // Both labels get this same position and size, so just one of them should be active at a
        // time.
        const Vector2 labelPosition{icon / 2 + 10, 0};
        const Vector2 labelSize{kPanelSize.x - icon - 24, kPanelSize.y};
        auto& count = UIBuilder::Label(root, "CountAttemptText", "0", 60, labelPosition, labelSize,
                                       UIBuilder::BodyColor);
        count.SetBold(true);
        panel._countAttemptText = &count;
        auto& time = UIBuilder::Label(root, "TimeAttemptAccumulationText", "", 42, labelPosition, labelSize,
                                      UIBuilder::TitleColor);
        time.SetBold(true);
        time.gameObject().SetActive(false);
        panel._timeAttemptAccumulationText = &time;
    }};

void AttemptsPanel::InjectFrom(Container& container) {
    Construct(container.Resolve<IAttemptsService>(), container.Resolve<IStatsService>());
}

void AttemptsPanel::Construct(std::shared_ptr<IAttemptsService> attemptsService,
                              std::shared_ptr<IStatsService> statsService) {
    _attemptsService = std::move(attemptsService);
    _statsService = std::move(statsService);
}

// Minutes are not carried into hours: 75 gives "+1 01:15" and 3600 gives "+1 60:00". Negative
// input shows as 00:00.
std::string AttemptsPanel::FormatTime(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[40];
    std::snprintf(text, sizeof text, "+1 %02lld:%02d", static_cast<long long>(seconds / 60),
                  static_cast<int>(seconds % 60));
    return text;
}

void AttemptsPanel::Run() {
    // Without services it returns before setting _running, so a call after injection can still
    // start the panel.
    if (_running || !_attemptsService || !_statsService) return;
    _running = true;
    // Shows the current count straight away instead of waiting for the first change.
    if (Text* count = _countAttemptText.Get()) count->SetText(std::to_string(_statsService->CountAttempt()));
    _subCount = _statsService->CountAttemptChanged.Subscribe([this](int value) {
        if (Text* count = _countAttemptText.Get()) count->SetText(std::to_string(value));
    });
    _subSeconds = _attemptsService->SecondsUntilAttempt().Subscribe(
        [this](const int64_t& seconds) { OnSecondsChanged(seconds); });
}

void AttemptsPanel::OnSecondsChanged(int64_t seconds) {
    Text* count = _countAttemptText.Get();
    Text* time = _timeAttemptAccumulationText.Get();
    if (seconds != 0) {
        // Updated even while hidden, so the label is current when its turn comes.
        if (time) time->SetText(FormatTime(seconds));
        // A running interval is left alone; replacing it on each new second would never let the 3
        // s elapse.
        if (!_subEveryInterval.Active())
            _subEveryInterval = Rx::Interval(AlternationSeconds).Subscribe([this] { Alternate(); });
        return;
    }
    _subEveryInterval.Dispose();
    // A later countdown alternates from the start again: the time first, 3 s after it begins.
    _isDisplayTime = false;
    if (count) count->gameObject().SetActive(true);
    if (time) time->gameObject().SetActive(false);
}

// Applies the flag, then flips it: from false, the first call shows the time and the second shows
// the count.
void AttemptsPanel::Alternate() {
    if (Text* count = _countAttemptText.Get()) count->gameObject().SetActive(_isDisplayTime);
    if (Text* time = _timeAttemptAccumulationText.Get()) time->gameObject().SetActive(!_isDisplayTime);
    _isDisplayTime = !_isDisplayTime;
}

void AttemptsPanel::OnDestroy() {
    // The callbacks capture this, so they are cut off before the panel goes away.
    _subEveryInterval.Dispose();
    _subSeconds.Dispose();
    _subCount.Dispose();
}

}  // namespace nk
