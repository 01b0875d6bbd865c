/*
 * Clicks and setters change one stored state and then refresh the check graphic, but only SetIsOn
 * tells listeners.
 */
#include "engine/ui/Toggle.h"

namespace nk {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    // The graphic is updated before the event, so handlers find state and picture in agreement.
    ShowCheck();
    OnValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (auto* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace nk
