#include "game/match/ui/TimerFirstInstBoss.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration TimerFirstInstBoss::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<TimerFirstInstBoss>();
        Build(root, placeholder, TemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{0.5f, 1}, {0, -330}, {460, 84}, "", "boss"});
    }};

void TimerFirstInstBoss::Run(int countSeconds) {
    Record("Run", {Text(countSeconds)}, {});
    _endMicros = Engine::Current().TimeMicros() + SecondsToMicros(countSeconds);
    Update();
}

void TimerFirstInstBoss::Update() {
    if (_endMicros < 0) return;
    const int64_t left = _endMicros - Engine::Current().TimeMicros();
    nk::Text* caption = HudStandIn::Caption(gameObject());
    if (left > 0) {
        if (caption) caption->SetText("Bosses in " + std::to_string((left + 999999) / 1000000));
        return;
    }
    if (caption) caption->SetText("The bosses are here!");
    // shown for a moment once they have come, then out of the way
    if (left < -SecondsToMicros(1.5)) gameObject().SetActive(false);
}

}  // namespace nk
