#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nk {

class Button;
class Component;
class GameObject;
class Image;
class Text;
class WindowBase;

// The parts the factory's dialogs share: a panel with a title and a close cross, pictures, and
// action buttons that act once.
namespace FactoryDialog {
// The root, backdrop and panel; the cross closes the window.
GameObject& Build(GameObject& root, Component& window, Vector2 panelSize, int titleId);
Image& Picture(GameObject& parent, const std::string& name, Vector2 at, float size);
// A button whose action runs at most once, and never once the window is closing: it turns off at
// the first press.
Button& ActionButton(GameObject& parent, Component& window, const std::string& name, int textId, Vector2 at,
                     Vector2 size, std::function<void()> action);
// The window's WindowBase is closing (or gone).
bool Closing(const Component& window);
void Close(Component& window);
}  // namespace FactoryDialog

}  // namespace nk
