/*
 * Shows a short countdown driven by a coroutine and removes its own object at the end. The
 * template stores the label in the component, Run starts the coroutine, and StartTimer rewrites
 * the label once a second.
 */
#include "game/match/ui/TimerFirstInstBoss.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{330, 100};
}

// Under the portraits, in the middle of the top: where the bosses' row appears when they come.
const TemplateRegistration TimerFirstInstBoss::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -330}, kSize, {0.5f, 1});
        auto& back = root.AddComponent<Image>("ui_panel", Color::Rgb(60, 14, 30, 210));
        back.SetRaycastTarget(false);
        auto& timer = root.AddComponent<TimerFirstInstBoss>();
        // The icon's centre is at -165 + 55 = -110, so it ends at -70, just left of the label,
        // which starts at 45 - 110 = -65.
        UIBuilder::Icon(root, "Icon", "boss", {-kSize.x / 2 + 55, 0}, {80, 80});
        auto& text = UIBuilder::Label(root, "TimerText", "", 54, {45, 0}, {220, 90}, UIBuilder::TitleColor);
        text.SetBold(true);
        timer._timerText = &text;
    }};

void TimerFirstInstBoss::Run(int countSeconds) {
    _countSeconds = countSeconds;
    StartCoroutine(StartTimer(countSeconds));
}

Routine TimerFirstInstBoss::StartTimer(int countSeconds) {
    // The text is one less than the seconds left, so "0 sec" stays up for the last full second.
    // With a count of zero or less the loop is skipped and the object goes at once.
    for (int s = 0; s < countSeconds; ++s) {
        if (Text* text = _timerText.Get()) text->SetText(std::to_string(countSeconds - s - 1) + " sec");
        auto wait = WaitForSeconds(1.0);  // named: GCC 12 destroys co_await temporaries twice
        co_await wait;
    }
    Destroy(&gameObject());
}

}  // namespace nk
