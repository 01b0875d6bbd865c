#include "game/match/ui/SimpleMessagePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration SimpleMessagePanel::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SimpleMessagePanel>();
        Build(root, placeholder, TemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{0.5f, 1}, {0, -430}, {760, 84}, "", ""});
    }};

void SimpleMessagePanel::Show(const std::string& message) {
    Record("Show", {message}, {});
    if (nk::Text* caption = HudStandIn::Caption(gameObject())) caption->SetText(message);
    // a passing message: read, then out of the way (kept, hidden, with what it was asked)
    Engine& engine = Engine::Current();
    engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(kShownSeconds),
                                 [this] { gameObject().SetActive(false); });
}

}  // namespace nk
