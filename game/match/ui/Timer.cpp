#include "game/match/ui/Timer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration Timer::_template{TemplatePath, [](GameObject& root) {
                                                auto& placeholder = root.AddComponent<Timer>();
                                                Build(root, placeholder, TemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{0.5f, 1}, {0, -24}, {260, 84}, "", "icon_timer"});
                                            }};

void Timer::Run(int timeSecond) {
    Record("Run", {Text(timeSecond)}, {});
    _endMicros = Engine::Current().TimeMicros() + SecondsToMicros(timeSecond);
    _stopped = false;
    Update();
}

void Timer::Stop() {
    Record("Stop");
    _stopped = true;
}

void Timer::Update() {
    if (_endMicros < 0 || _stopped) return;
    const int64_t left = _endMicros - Engine::Current().TimeMicros();
    if (nk::Text* caption = HudStandIn::Caption(gameObject()))
        caption->SetText(HudStandIn::Clock(static_cast<int>((left + 999999) / 1000000)));
}

}  // namespace nk
