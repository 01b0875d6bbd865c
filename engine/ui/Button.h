#pragma once
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace nk {

// Raises OnClick when a press and its release both land on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace nk
