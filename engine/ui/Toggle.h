#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace nk {

// An on/off switch: a click flips it; its check graphic is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    explicit Toggle(bool isOn = false) : _isOn(isOn) {}

    bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    Event<bool> OnValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowCheck();

    bool _isOn;
    Ref<Graphic> _graphic;
};

}  // namespace nk
