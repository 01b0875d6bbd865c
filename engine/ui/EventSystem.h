#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace nk {

class Canvas;
class Engine;
class GameObject;
class InputField;

// The pointer, hit-testing and the pointer events of one engine. It lives on a persistent object
// "EventSystem" made on first use. The window and the scripted driver queue pointer and key
// events; they are handled at the start of the next frame, before Start and Update, so the
// selected object and "pressed this frame" are set before any game code of that frame runs.
//
// Hit-testing is top-down: the UI first (the canvases front to back, each last drawn first,
// graphics that are raycast targets under a canvas group that blocks raycasts), then world
// objects through the main camera, from the world raycaster hook (front-most first).
//
// A press goes to the front-most hit: pointer down (to the hit object or its nearest ancestor
// with a handler), selection (the pressed selectable when interactable, else none), and a
// possible drag (the nearest ancestor with a drag handler, begun once the pointer moves past the
// drag threshold). A click needs the release over the same click handler, with no drag of
// another object in between. A release during a drag sends drop to what lies under the pointer,
// then end drag. At the end of every frame the canvases are laid out. A press whose front-most hit is UI under a canvas group that is not
// interactable or is fading does nothing (it still counts as over UI).
class EventSystem final : public Component {
public:
    enum class Key { Backspace, Enter, Escape };
    // World objects under a world point, front-most first.
    using WorldRaycaster = std::function<std::vector<GameObject*>(Vector2 worldPoint)>;

    static EventSystem& Current();
    static EventSystem* CurrentOrNull();
    // One hook for the whole program (the physics layer installs it); empty for none.
    // Replaces the collider query of the current engine (null: back to the colliders).
    static void SetWorldRaycaster(WorldRaycaster raycaster);

    // Queued input, handled at the start of the next frame. Points are screen pixels, y up.
    void QueuePointerDown(Vector2 screenPoint);
    void QueuePointerMove(Vector2 screenPoint);
    void QueuePointerUp(Vector2 screenPoint);
    void QueueText(const std::string& text);
    void QueueKey(Key key);
    // The joystick held on the keyboard (or by the driver), each axis in -1..1.
    void SetJoystickDirection(Vector2 direction);
    Vector2 JoystickDirection() const { return _joystick; }

    Vector2 PointerPosition() const { return _pointer.position; }
    bool PointerHeld() const { return _held; }
    bool PointerDownThisFrame() const { return _downThisFrame; }
    bool PointerUpThisFrame() const { return _upThisFrame; }
    bool HasQueuedInput() const { return !_queue.empty(); }

    std::vector<RaycastResult> RaycastUI(Vector2 screenPoint) const;
    std::vector<RaycastResult> RaycastWorld(Vector2 screenPoint) const;
    // Everything under the point: UI front to back, then world objects.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    bool IsPointOverUI(Vector2 screenPoint) const { return !RaycastUI(screenPoint).empty(); }
    // Whether the pointer is over a UI graphic that catches hits.
    bool IsPointerOverGameObject() const { return IsPointOverUI(_pointer.position); }

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    InputField* FocusedInput() const { return _focused.Get(); }
    void SetFocusedInput(InputField* field);
    void ClearFocusedInput(InputField* field);

    // Screen pixels the pointer must travel before a drag begins.
    float DragThreshold() const;

    void OnDestroy() override;
    ~EventSystem() override;

private:
    struct QueuedEvent {
        enum Type { Down, Move, Up, Text, KeyPress } type;
        Vector2 point;
        std::string text;
        Key key = Key::Enter;
    };
    void Install(Engine& engine);
    void ProcessInput();
    void Press(Vector2 p);
    void Move(Vector2 p);
    void Release(Vector2 p);

    Engine* _engine = nullptr;
    int _systemId = 0;
    int _layoutId = 0;
    std::vector<QueuedEvent> _queue;
    std::vector<Canvas*> _layoutCanvases;  // the layout pass's list, reused every frame
    PointerEventData _pointer;
    bool _held = false, _downThisFrame = false, _upThisFrame = false;
    Ref<GameObject> _selected;
    Ref<InputField> _focused;
    Ref<GameObject> _mouseTarget;  // the world object that got OnMouseDown
    Vector2 _joystick;
};

}  // namespace nk
