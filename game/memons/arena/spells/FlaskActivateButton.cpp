/*
 * Links the flask button to the combat core service: presses go in, stock changes come back as
 * text. InjectFrom has to run before Start, which reads the stock and subscribes.
 */
#include "game/memons/arena/spells/FlaskActivateButton.h"

#include <string>

#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/memons/IMemonCombatGameCoreService.h"

namespace nk {

void FlaskActivateButton::InjectFrom(Container& container) {
    _combatGameCore = container.Resolve<IMemonCombatGameCoreService>();
}

void FlaskActivateButton::Start() {
    if (Button* button = _button.Get())
        AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
    // Without the service the press handler stays subscribed but does nothing, and the label keeps
    // the text it was built with.
    if (!_combatGameCore) return;
    UpdateCountFlaskText(_combatGameCore->GetCountFlaskSpells());
    AddSubscription(
        _combatGameCore->CountFlaskChanged.Subscribe([this](int count) { UpdateCountFlaskText(count); }));
}

void FlaskActivateButton::UpdateCountFlaskText(int count) {
    if (Text* text = _countFlaskText.Get()) text->SetText(std::to_string(count));
}

void FlaskActivateButton::OnClickButton() {
    if (_combatGameCore) _combatGameCore->TryActivateFlaskSpell();
}

}  // namespace nk
