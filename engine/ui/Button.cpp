/*
 * Passes a pointer click on to OnClick while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace nk {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) OnClick.Raise();
}

}  // namespace nk
