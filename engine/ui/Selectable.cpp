/*
 * Tracks whether the control is held down and chooses its graphic's tint from that and from
 * whether it can be used; pointer events change the state, and the tint follows at the next
 * RefreshTint call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace nk {

bool Selectable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // Groups on the object itself count too. A disabled group is ignored, while a fading one
        // blocks input even if interactable.
        for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
            if (group->Enabled() && (!group->Interactable() || group->IsFading())) return false;
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (auto* g = _targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }

// Drops the press, so that a control disabled while held does not come back pressed.
void Selectable::OnDisable() { _pressed = false; }

void Selectable::RefreshTint(bool groupsAllow) {
    RefreshTint(groupsAllow, gameObject().GetComponent<Graphic>());
}

void Selectable::RefreshTint(bool groupsAllow, Graphic* firstOnObject) {
    Graphic* g = _targetGraphic.Get();
    if (!g) g = firstOnObject;
    if (!g) return;
    // Disabled wins over pressed. The caller passes in the groups' answer, which saves walking up
    // the parents here.
    if (!_interactable || !groupsAllow)
        g->SetTint(_disabledColor);
    else if (_pressed)
        g->SetTint(_pressedColor);
    else
        g->SetTint(_normalColor);
}

}  // namespace nk
