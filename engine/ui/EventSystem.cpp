/*
 * Turns queued pointer, text and key events into handler calls in the input phase, and rebuilds
 * the active canvases in the draw phase. ProcessInput passes pointer events to Press, Move and
 * Release, which share one pointer record: Press picks the targets, Move may turn the press into a
 * drag, and Release finishes both and clears the targets. Hits are listed front to back with UI
 * ahead of the world, and a call goes to the nearest object up the tree that has a suitable
 * handler. Targets are fetched from their references again between calls, because a handler may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IMouseHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/world/Camera.h"

namespace nk {
namespace {
// The engine's event system, and the world query taps use (a test may replace it).
struct EventSystemSlot {
    explicit EventSystemSlot(Engine&) {}
    Ref<EventSystem> current;
    EventSystem::WorldRaycaster worldRaycaster;
};

// Taps reach world objects through the colliders under the point, front-most first, each once.
std::vector<GameObject*> CollidersUnder(Vector2 worldPoint) {
    std::vector<GameObject*> objects;
    for (auto* collider : Physics2D::OverlapPointAll(worldPoint)) {
        if (!collider->IsTapTarget()) continue;
        GameObject* go = &collider->gameObject();
        // An object with several colliders under the point would otherwise appear more than once.
        // The linear search keeps the front-most order.
        if (std::find(objects.begin(), objects.end(), go) == objects.end()) objects.push_back(go);
    }
    return objects;
}

// The handler components of type H on one object (enabled ones, on an active object).
template <typename H>
std::vector<std::pair<Component*, H*>> HandlersOn(GameObject& go) {
    // Collected into a separate list, so a handler may add or remove components while Execute
    // works through it. The component is kept beside the handler because the handler interface
    // alone does not serve the guard.
    std::vector<std::pair<Component*, H*>> out;
    if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return out;
    for (auto& c : go.Components())
        if (c->Enabled())
            if (auto* h = dynamic_cast<H*>(c.get())) out.emplace_back(c.get(), h);
    return out;
}

// The hit object or its nearest ancestor with a handler of type H.
template <typename H>
GameObject* HandlerObject(GameObject* go) {
    // An object whose handlers are all disabled is passed over and the search goes on to its
    // parent. A null object gives null.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->Parent())
        if (!HandlersOn<H>(t->GetGameObject()).empty()) return &t->GetGameObject();
    return nullptr;
}

// Calls fn on every handler of type H on the object; each call runs under the guard.
template <typename H, typename F>
void Execute(GameObject* go, const char* what, F&& fn) {
    if (!go) return;
    for (auto& [component, handler] : HandlersOn<H>(*go)) {
        Ref<Component> alive(component);
        if (!alive) continue;
        H* h = handler;
        Engine::Guard(component, what, [&] { fn(*h); });
    }
}

template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* go, const char* what, F&& fn) {
    // The object found is returned so that the caller can remember who took the event; it is null
    // when no ancestor handles it.
    GameObject* target = HandlerObject<H>(go);
    Execute<H>(target, what, std::forward<F>(fn));
    return target;
}
}  // namespace

EventSystem* EventSystem::CurrentOrNull() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    auto& slot = engine->Local<EventSystemSlot>();
    // A system waiting to be destroyed counts as gone, so a replacement can be found or made at
    // once.
    if (auto* cached = slot.current.Get(); cached && !cached->gameObject().IsDestroyPending()) return cached;
    for (auto* es : GameObject::FindObjectsOfType<EventSystem>(true)) {
        if (es->gameObject().IsDestroyPending()) continue;
        slot.current = es;
        return es;
    }
    return nullptr;
}

EventSystem& EventSystem::Current() {
    if (auto* es = CurrentOrNull()) return *es;
    Engine& engine = Engine::Current();
    GameObject* object = engine.CreateObject("EventSystem");
    // Kept across scene loads, since input and layout are tied to this one object.
    DontDestroyOnLoad(object);
    auto& es = object->AddComponent<EventSystem>();
    es.Install(engine);
    engine.Local<EventSystemSlot>().current = &es;
    return es;
}

void EventSystem::SetWorldRaycaster(WorldRaycaster raycaster) {
    // An empty function brings back the collider query, because RaycastWorld tests it before use.
    Engine::Current().Local<EventSystemSlot>().worldRaycaster = std::move(raycaster);
}

void EventSystem::Install(Engine& engine) {
    // Remembered so that OnDestroy removes the systems from the engine they were added to,
    // whichever is current by then.
    _engine = &engine;
    _systemId = engine.AddSystem(EnginePhase::Input, [this] { ProcessInput(); });
    // Lay the UI out at the end of every frame, window or not, so positions read in the next
    // frame are those of the last one.
    _layoutId = engine.AddSystem(EnginePhase::Draw, [this] {
        // The list is a member so that its storage is reused from frame to frame; it is emptied
        // afterwards so that no canvas pointers linger.
        Canvas::ActiveCanvases(_layoutCanvases);
        for (Canvas* canvas : _layoutCanvases) canvas->Rebuild();
        _layoutCanvases.clear();
    });
}

void EventSystem::OnDestroy() {
    // Both callbacks capture this object and must not outlive it. Clearing the ids makes a second
    // call harmless.
    if (_engine && _systemId) _engine->RemoveSystem(_systemId);
    if (_engine && _layoutId) _engine->RemoveSystem(_layoutId);
    _systemId = _layoutId = 0;
}

EventSystem::~EventSystem() = default;

// The queue functions only record; handlers run at the next input phase, in order of arrival.
// Key::Enter merely fills the field for events that carry no key.
void EventSystem::QueuePointerDown(Vector2 p) { _queue.push_back({QueuedEvent::Down, p, {}, Key::Enter}); }
void EventSystem::QueuePointerMove(Vector2 p) { _queue.push_back({QueuedEvent::Move, p, {}, Key::Enter}); }
void EventSystem::QueuePointerUp(Vector2 p) { _queue.push_back({QueuedEvent::Up, p, {}, Key::Enter}); }
void EventSystem::QueueText(const std::string& text) { _queue.push_back({QueuedEvent::Text, {}, text, Key::Enter}); }
void EventSystem::QueueKey(Key key) { _queue.push_back({QueuedEvent::KeyPress, {}, {}, key}); }

void EventSystem::SetJoystickDirection(Vector2 d) {
    // Each axis is limited separately, so a full diagonal of (1, 1) is longer than 1.
    _joystick = {std::clamp(d.x, -1.0f, 1.0f), std::clamp(d.y, -1.0f, 1.0f)};
}

// Ten canvas units in screen pixels, so the finger's travel feels alike on all screens: at a scale
// of 0.5 it is 5 pixels.
float EventSystem::DragThreshold() const { return 10.0f * Canvas::ScaleFactor(); }

void EventSystem::SetSelectedGameObject(GameObject* object) { _selected = object; }

void EventSystem::SetFocusedInput(InputField* field) {
    InputField* old = _focused.Get();
    // Stored before the old field is deactivated: if that field then calls ClearFocusedInput for
    // itself, it no longer matches and the new focus stays.
    _focused = field;
    if (old && old != field) old->DeactivateInputField();
}

void EventSystem::ClearFocusedInput(InputField* field) {
    // A field can only give up a focus it still holds.
    if (_focused.Get() == field) _focused.Reset();
}

std::vector<RaycastResult> EventSystem::RaycastUI(Vector2 p) const {
    std::vector<RaycastResult> hits;
    auto canvases = Canvas::ActiveCanvases();
    // Canvases are listed back to front, so both loops run backwards to put the front-most hit
    // first.
    for (size_t ci = canvases.size(); ci-- > 0;) {
        Canvas& canvas = *canvases[ci];
        // Laid out afresh, so the hits reflect changes made since the last frame's layout,
        // including those by handlers earlier in this frame.
        canvas.Rebuild();
        const auto& nodes = canvas.Nodes();
        for (size_t i = nodes.size(); i-- > 0;) {
            const Canvas::Node& node = nodes[i];
            // A node that fails here does not stop the search, so the point reaches what lies
            // behind it.
            if (!node.graphic || !node.blocksRaycasts || !node.graphic->RaycastTarget()) continue;
            if (!canvas.NodeContains(node, p)) continue;
            RaycastResult r;
            r.gameObject = node.object;
            r.isUI = true;
            // A disabled or fading node is still a hit: it keeps the point from what lies behind,
            // and Press then drops it as a target.
            r.interactable = node.interactable && !node.fading;
            r.screenPosition = p;
            r.worldPosition = p;
            r.depth = static_cast<int>(hits.size());
            hits.push_back(r);
        }
    }
    return hits;
}

std::vector<RaycastResult> EventSystem::RaycastWorld(Vector2 p) const {
    std::vector<RaycastResult> hits;
    Camera* camera = Camera::Main();
    if (!camera) return hits;
    Vector2 world = camera->ScreenToWorld(p);
    // Held by reference, so the callable is not copied for each query.
    const auto& custom = Engine::Current().Local<EventSystemSlot>().worldRaycaster;
    for (GameObject* go : custom ? custom(world) : CollidersUnder(world)) {
        if (!go || go->IsDestroyPending() || !go->ActiveInHierarchy()) continue;
        RaycastResult r;
        r.gameObject = go;
        r.screenPosition = p;
        r.worldPosition = world;
        r.depth = static_cast<int>(hits.size());
        hits.push_back(r);
    }
    return hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
    auto hits = RaycastUI(p);
    auto world = RaycastWorld(p);
    for (auto& w : world) {
        // Numbered on from the UI hits: after three of those, the first world hit has depth 3.
        w.depth = static_cast<int>(hits.size());
        hits.push_back(w);
    }
    return hits;
}

void EventSystem::ProcessInput() {
    _downThisFrame = false;
    _upThisFrame = false;
    // Taken out first, so an event queued by a handler waits for the next frame instead of
    // changing the list being walked. The clear is needed because a moved-from vector has no
    // promised contents.
    auto events = std::move(_queue);
    _queue.clear();
    for (auto& e : events) {
        switch (e.type) {
            case QueuedEvent::Down:
                if (_held) Release(_pointer.position);  // a lost release: end the old press first
                Press(e.point);
                break;
            case QueuedEvent::Move: Move(e.point); break;
            case QueuedEvent::Up:
                // A release without a press is ignored.
                if (_held) Release(e.point);
                break;
            case QueuedEvent::Text:
                if (auto* field = _focused.Get()) Engine::Guard(field, "typing", [&] { field->AppendText(e.text); });
                break;
            case QueuedEvent::KeyPress:
                if (auto* field = _focused.Get()) {
                    // Backspace edits the text; another key ends the edit.
                    if (e.key == Key::Backspace)
                        Engine::Guard(field, "typing", [&] { field->Backspace(); });
                    else
                        Engine::Guard(field, "end edit", [&] { field->DeactivateInputField(); });
                }
                break;
        }
    }
    // Sent once a frame while the pointer is held, even if it did not move, and also in the frame
    // of the press. A release in this frame suppresses it, even when a new press followed.
    if (_held && !_upThisFrame) {
        if (auto* target = _mouseTarget.Get())
            Execute<IMouseHandler>(target, "OnMouseDrag", [](IMouseHandler& h) { h.OnMouseDrag(); });
    }
}

void EventSystem::Press(Vector2 p) {
    _held = true;
    _downThisFrame = true;
    // A new record, so no drag state or target of the last gesture carries over.
    _pointer = PointerEventData{};
    _pointer.position = p;
    _pointer.pressPosition = p;
    _pointer.eligibleForClick = true;

    auto hits = RaycastAll(p);
    RaycastResult front = hits.empty() ? RaycastResult{} : hits.front();
    _pointer.pointerCurrentRaycast = front;
    _pointer.pointerPressRaycast = front;

    // World objects hear of the press whether or not UI lies over them.
    auto world = RaycastWorld(p);
    _mouseTarget = world.empty() ? nullptr : HandlerObject<IMouseHandler>(world.front().gameObject);
    if (auto* target = _mouseTarget.Get())
        Execute<IMouseHandler>(target, "OnMouseDown", [](IMouseHandler& h) { h.OnMouseDown(); });

    GameObject* target = front.gameObject;
    // With the target cleared, the press still ends a focused edit and empties the selection, but
    // reaches no pointer handler, nor anything behind the window.
    if (front.isUI && !front.interactable) target = nullptr;  // a disabled or fading window

    // A press outside the focused field ends its edit.
    if (auto* field = _focused.Get()) {
        // Compared through the click handler's object, so a press on a child of the field, such as
        // its text, can still count as inside.
        if (!target || HandlerObject<IPointerClickHandler>(target) != &field->gameObject())
            Engine::Guard(field, "end edit", [field] { field->DeactivateInputField(); });
    }

    GameObject* selectable = HandlerObject<Selectable>(target);
    Selectable* s = selectable ? selectable->GetComponent<Selectable>() : nullptr;
    // Only the nearest selectable is considered; if it is not interactable, the selection is
    // emptied.
    _selected = (s && s->IsInteractable()) ? selectable : nullptr;

    if (!target) return;
    GameObject* down = ExecuteHierarchy<IPointerDownHandler>(
        target, "OnPointerDown", [this](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    // Release clicks only if the click handler under the pointer is on this same object. Without a
    // down handler the click handler's object is remembered, so a plain button still works.
    _pointer.pointerPress = down ? down : HandlerObject<IPointerClickHandler>(target);
    // Often an ancestor of the pressed object, as when a button sits inside a scrolling view.
    _pointer.pointerDrag = HandlerObject<IDragHandler>(target);
}

void EventSystem::Move(Vector2 p) {
    // Position and delta are kept up to date even when nothing is held.
    _pointer.delta = p - _pointer.position;
    _pointer.position = p;
    if (!_held) return;
    GameObject* drag = _pointer.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point and not from the last move, so small steps add up: with a
    // threshold of 10, three moves of 4 in one direction start the drag on the third.
    if (!_pointer.dragging && Vector2::Distance(p, _pointer.pressPosition) >= DragThreshold()) {
        _pointer.dragging = true;
        _pointer.pointerCurrentRaycast = [&] {
            auto hits = RaycastAll(p);
            return hits.empty() ? RaycastResult{} : hits.front();
        }();
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [this](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
        GameObject* press = _pointer.pointerPress.Get();
        // When the drag belongs to another object, the pressed one gets its pointer-up now and
        // loses the click, so scrolling by a button does not press it. If one object takes both,
        // the click stays possible.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, "OnPointerUp", [this](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
            _pointer.eligibleForClick = false;
            _pointer.pointerPress.Reset();
        }
    }
    if (_pointer.dragging) {
        // Fetched again because OnBeginDrag may have destroyed it. The move that starts the drag
        // also sends the first OnDrag.
        if ((drag = _pointer.pointerDrag.Get()))
            Execute<IDragHandler>(drag, "OnDrag", [this](IDragHandler& h) { h.OnDrag(_pointer); });
    }
}

void EventSystem::Release(Vector2 p) {
    // Brings the drag to the final point, and must come before the held flag is cleared, since
    // Move returns early without it.
    if (p.x != _pointer.position.x || p.y != _pointer.position.y) Move(p);
    _held = false;
    _upThisFrame = true;
    _pointer.position = p;
    auto hits = RaycastAll(p);
    RaycastResult front = hits.empty() ? RaycastResult{} : hits.front();
    _pointer.pointerCurrentRaycast = front;
    GameObject* over = front.gameObject;

    if (GameObject* press = _pointer.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, "OnPointerUp", [this](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
        GameObject* click = HandlerObject<IPointerClickHandler>(over);
        // The pressed object is read again because OnPointerUp may have destroyed it. A click
        // needs the press and the release to resolve to the same object; a null one is ignored by
        // Execute.
        if (_pointer.eligibleForClick && click == _pointer.pointerPress.Get())
            Execute<IPointerClickHandler>(click, "OnPointerClick",
                                          [this](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
    }
    if (_pointer.dragging) {
        // The drop comes before the end of the drag, so the drop handler still finds the dragged
        // object and the dragging flag in the event data.
        ExecuteHierarchy<IDropHandler>(over, "OnDrop", [this](IDropHandler& h) { h.OnDrop(_pointer); });
        if (GameObject* drag = _pointer.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, "OnEndDrag", [this](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
    }
    _pointer.dragging = false;
    _pointer.pointerPress.Reset();
    _pointer.pointerDrag.Reset();

    if (GameObject* target = _mouseTarget.Get()) {
        // Sent to the object that was pressed, wherever the pointer is now. OnMouseUpAsButton also
        // needs the front world object at the release point to lead to that same object.
        Execute<IMouseHandler>(target, "OnMouseUp", [](IMouseHandler& h) { h.OnMouseUp(); });
        auto world = RaycastWorld(p);
        if (!world.empty() && HandlerObject<IMouseHandler>(world.front().gameObject) == _mouseTarget.Get())
            Execute<IMouseHandler>(target, "OnMouseUpAsButton", [](IMouseHandler& h) { h.OnMouseUpAsButton(); });
    }
    _mouseTarget.Reset();
}

}  // namespace nk
