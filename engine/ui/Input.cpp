/*
 * Forwards each query to the current EventSystem; a button other than 0 reads as false before the
 * event system is even looked up.
 */
#include "engine/ui/Input.h"

#include "engine/ui/EventSystem.h"

namespace nk {

bool Input::GetMouseButtonDown(int button) { return button == 0 && EventSystem::Current().PointerDownThisFrame(); }
bool Input::GetMouseButton(int button) { return button == 0 && EventSystem::Current().PointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && EventSystem::Current().PointerUpThisFrame(); }
Vector2 Input::MousePosition() { return EventSystem::Current().PointerPosition(); }
Vector2 Input::JoystickDirection() { return EventSystem::Current().JoystickDirection(); }

}  // namespace nk
