#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace nk {

// Something the player can press: buttons, toggles, drop-downs, input fields. A press selects it
// (the event system's selected object) when it is interactable. Its target graphic (by default
// the graphic on its own object) is tinted while pressed or disabled.
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    unsigned KindBits() const override { return kSelectable; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, enabled, active, and no canvas group above turns interaction off.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    Color NormalColor() const { return _normalColor; }
    Color PressedColor() const { return _pressedColor; }
    Color DisabledColor() const { return _disabledColor; }
    void SetColors(Color normal, Color pressed, Color disabled) {
        _normalColor = normal;
        _pressedColor = pressed;
        _disabledColor = disabled;
    }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;
    // Sets the target graphic's tint for the current state; the canvas calls it every layout.
    void RefreshTint(bool groupsAllow);
    // The same, given the object's first graphic (what TargetGraphic falls back to), as the
    // layout has found it already.
    void RefreshTint(bool groupsAllow, Graphic* firstOnObject);

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::White();
    Color _pressedColor = Color::Rgb(200, 200, 200);
    Color _disabledColor = Color::Rgb(200, 200, 200, 128);
};

}  // namespace nk
