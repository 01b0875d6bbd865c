/*
 * Tells whether a tap belongs to the UI by inspecting the event system's selected object; without
 * an event system or a selection the answer is false.
 */
#include "game/frame/ExtensionsInput.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace nk {

bool ExtensionsInput::CheckIsClickMouseOnUI() {
    EventSystem* events = EventSystem::CurrentOrNull();
    GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (!selected) return false;
    return selected->GetComponent<Button>() != nullptr || selected->GetComponent<Image>() != nullptr;
}

}  // namespace nk
