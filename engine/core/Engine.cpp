/*
 * Runs the scene: it owns the objects, drives component callbacks frame by frame, and handles
 * destruction and scene changes. Tick is the centre: input systems, pending Starts, fixed steps,
 * Update, routines and timers, tweens, LateUpdate, then destruction, scene loading and drawing.
 * Destroying only marks and queues; ProcessDestruction later runs the callbacks and frees memory,
 * so pointers stay usable through the frame's loops. While a scene is under construction, Awake
 * and OnEnable wait until the outermost construction ends and injection is done. User callbacks
 * mostly run under a guard, so one exception doesn't stop the rest.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Injectable.h"

namespace nk {
namespace {
// The innermost living engine. Each engine remembers the one before it and restores it on
// destruction, so engines must end in the reverse order of their creation.
Engine* g_current = nullptr;
const std::vector<GameObject*> kNoObjects;

void ReportException(const Component* component, const char* callback, const char* what) {
    std::string where = component ? component->gameObject().Path() : std::string("?");
    Log::Error(Str("exception in ", callback, " of ", where, ": ", what));
    Log::CountComponentError();
}

// A template, so the per-component calls in the frame loops don't have to build a std::function.
template <typename F>
inline void Guarded(const Component* component, const char* callback, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportException(component, callback, e.what());
    } catch (...) {
        ReportException(component, callback, "unknown exception");
    }
}

inline bool Runnable(const Component* c) {
    return c->Enabled() && c->gameObject().ActiveInHierarchy() && !c->gameObject().IsDestroyPending();
}
}  // namespace

namespace detail {
void ReportHandlerException(const char* what) {
    Log::Error(Str("exception in an event handler: ", what));
    Log::CountComponentError();
}
}  // namespace detail

void ThrowNullReference(const char* typeName) {
    throw std::runtime_error(Str("null reference to a destroyed or missing object (", typeName, ")"));
}

ObjectList AllGameObjects() { return g_current ? g_current->Objects() : ObjectList(kNoObjects); }

Engine::Engine() {
    _previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    _container = nullptr;
    while (!_owned.empty()) _owned.pop_back();  // newest first
    // Has to come before the hooks and locals go, because destroying objects still stops their
    // routines through _routines.
    DestroyEverything();
    SetRoutineHooks(nullptr);  // the scheduler goes with the locals
    // Taken out before it is freed: a destructor may still look for (or even make) another.
    while (!_locals.empty()) {
        std::shared_ptr<void> last = std::move(_locals.back().second);
        _locals.pop_back();
        last.reset();
    }
    g_current = _previous;
}

void Engine::DestroyEverything() {
    // Roots are enough, as marking walks down to every descendant.
    for (auto* go : _objects)
        if (go && !go->_transform._parent) MarkDestroyPending(go);
    ProcessDestruction();
    // Cleared after the destroy callbacks, so whatever those scheduled is dropped as well.
    _gameTimers.Clear();
    _realTimers.Clear();
    _nextFrameActions.clear();
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::Guard(const Component* component, const char* callback, const std::function<void()>& fn) {
    Guarded(component, callback, fn);
}

int Engine::AddSystem(EnginePhase phase, std::function<void()> system, int order) {
    int id = _nextSystemId++;
    // upper_bound keeps the list sorted and puts a new system behind those of equal order, so
    // equals run in the order they were added.
    auto at = std::upper_bound(_systems.begin(), _systems.end(), order,
                               [](int o, const System& s) { return o < s.order; });
    _systems.insert(at, System{id, phase, order, std::make_shared<std::function<void()>>(std::move(system))});
    return id;
}

void Engine::RemoveSystem(int id) {
    std::erase_if(_systems, [id](const System& s) { return s.id == id; });
}

void Engine::RunSystems(EnginePhase phase) {
    // By id: a system may remove itself or another while the phase runs. The id buffer is kept
    // between frames (a nested run, which nothing does today, gets its own).
    std::vector<int> nested;
    std::vector<int>& ids = _systemsDepth == 0 ? _systemIds : nested;
    ++_systemsDepth;
    ids.clear();
    for (const System& s : _systems)
        if (s.phase == phase) ids.push_back(s.id);
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        auto it = std::find_if(_systems.begin(), _systems.end(), [id](const System& s) { return s.id == id; });
        // A system removed earlier in this phase is skipped; one added during it isn't in ids and
        // waits for the next run.
        if (it == _systems.end()) continue;
        // Sharing ownership keeps the function alive while it runs, even if it removes its own
        // system.
        std::shared_ptr<std::function<void()>> fn = it->fn;
        Guarded(nullptr, "system", *fn);
    }
    --_systemsDepth;
}

void Engine::RunFor(double seconds) {
    const int64_t total = SecondsToMicros(seconds);
    // The last tick is shortened to land exactly on the total: two and a half steps' worth of time
    // gives two full ticks and a half one.
    for (int64_t done = 0; done < total; done += kFixedStepMicros) Tick(std::min(kFixedStepMicros, total - done));
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick(kFixedStepMicros);
}

void Engine::Tick(int64_t dtMicros) {
    if (dtMicros < 0) dtMicros = 0;
    // Restores the earlier value on any exit, including an exception.
    struct InFrame {
        bool& flag;
        bool was;
        explicit InFrame(bool& f) : flag(f), was(f) { flag = true; }
        ~InFrame() { flag = was; }
    } inFrame(_inFrame);
    ++_frameCount;
    _unscaledDeltaMicros = dtMicros;
    _unscaledTimeMicros += dtMicros;
    // A time scale of 0 makes this 0, so no fixed steps run, while unscaled time still moves on.
    _deltaMicros = static_cast<int64_t>(std::llround(static_cast<double>(dtMicros) * _timeScale));
    // Game time is the simulation's clock: it moves by whole fixed steps (see FixedStep).

    RunSystems(EnginePhase::Input);
    RunPendingStarts();

    // Leftover time carries over: 2.5 steps' worth runs two steps now and leaves half a step for
    // the next frame.
    _fixedAccumulator += _deltaMicros;
    int steps = 0;
    while (_fixedAccumulator >= kFixedStepMicros && steps < kMaxFixedStepsPerFrame) {
        FixedStep();
        _fixedAccumulator -= kFixedStepMicros;
        ++steps;
    }
    // After a frame that hits the cap, the backlog is cut to less than one step, so slow frames
    // can't pile up ever more work.
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = std::min(_fixedAccumulator, kFixedStepMicros - 1);
    // A second pass, so that components added during the fixed steps get Start before their first
    // Update.
    RunPendingStarts();

    // The count is taken before the loop, so components added by an Update wait for the next
    // frame. Access is by index because such an addition may reallocate the list.
    const size_t updates = _updateList.slots.size();
    for (size_t i = 0; i < updates; ++i) {
        Component* c = _updateList.slots[i];
        if (c && c->_started && !c->_removed && Runnable(c)) Guarded(c, "Update", [c] { c->Update(); });
    }

    // Each under its own guard: whatever escapes one never skips the others.
    Guarded(nullptr, "routines", [this] { _routines->RunFrame(); });
    Guarded(nullptr, "real-time timers", [this] { _realTimers.Run(_unscaledTimeMicros); });
    RunNextFrameActions();
    EveryUpdate.Raise(static_cast<int64_t>(_frameCount));
    RunSystems(EnginePhase::Tweens);

    const size_t lates = _lateList.slots.size();
    for (size_t i = 0; i < lates; ++i) {
        Component* c = _lateList.slots[i];
        if (c && c->_started && !c->_removed && Runnable(c)) Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }

    ProcessDestruction();
    _inFrame = false;  // the frame's loops are done: a scene may be replaced now
    ProcessSceneLoad();
    // Drawing comes after destruction and scene loading, so dead objects are gone and a new scene
    // shows in the frame that loads it.
    RunSystems(EnginePhase::Draw);
}

void Engine::FixedStep() {
    _inFixedStep = true;
    ++_fixedStepCount;
    // Advanced first, so callbacks in this step read the time at its end.
    _timeMicros += kFixedStepMicros;
    const size_t count = _fixedList.slots.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _fixedList.slots[i];
        if (c && c->_started && !c->_removed && Runnable(c)) Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
    RunSystems(EnginePhase::FixedStep);
    // Gameplay timers fire on the step, after triggers and steering, whatever the frame rate.
    Guarded(nullptr, "game-time timers", [this] { _gameTimers.Run(_timeMicros); });
    _routines->RunFixedStep();
    EveryFixedUpdate.Raise(static_cast<int64_t>(_frameCount));
    _inFixedStep = false;
}

void Engine::NextFrame(Owner owner, std::function<void()> action) {
    _nextFrameActions.push_back(NextFrameAction{_frameCount, std::move(owner), std::move(action)});
}

void Engine::RunNextFrameActions() {
    if (_nextFrameActions.empty()) return;
    // Those queued in this frame (and any an action queues now) wait for the next one, in order.
    auto actions = std::move(_nextFrameActions);
    _nextFrameActions.clear();
    std::vector<NextFrameAction> later;
    for (auto& entry : actions) {
        // An action queued in frame 7 carries 7, so it is held back during frame 7 and runs in
        // frame 8.
        if (entry.frame >= _frameCount) {
            later.push_back(std::move(entry));
        } else if (entry.owner.Alive()) {
            Guarded(nullptr, "next-frame action", entry.action);
        }
    }
    // Held-back entries go first because they were queued before anything the actions have just
    // added.
    later.insert(later.end(), std::make_move_iterator(_nextFrameActions.begin()),
                 std::make_move_iterator(_nextFrameActions.end()));
    _nextFrameActions = std::move(later);
}

void Engine::RunPendingStarts() {
    if (_pendingStart.empty()) return;
    // The buffers swap rather than reallocate. Those that cannot start yet because they are
    // disabled or inactive are parked, and come back when enabled or activated (Unpark).
    std::vector<Component*>& pending = _startScratch;
    // A Start that adds components pushes onto _pendingStart, which is now the other buffer, so
    // this loop's vector doesn't change under it.
    pending.swap(_pendingStart);
    size_t kept = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (c->_removed || c->_started) continue;
        GameObject& go = c->gameObject();
        if (!go._constructing && (!c->_enabled || !go._activeInHierarchy) && !go._destroyPending) {
            c->_parked = true;
        } else if (c->_awoken && Runnable(c) && !go._constructing) {
            // Set before the call, so a Start that throws isn't tried again and the component
            // still gets its updates.
            c->_started = true;
            Guarded(c, "Start", [c] { c->Start(); });
        } else {
            // Still under construction, not yet awoken or about to be destroyed: looked at again
            // on the next pass.
            pending[kept++] = c;
        }
    }
    // Those kept go before any that a Start added, as they came first.
    _pendingStart.insert(_pendingStart.begin(), pending.begin(), pending.begin() + static_cast<long>(kept));
    pending.clear();
}

// ---- objects ----

std::vector<Transform*>& Engine::RootList(int sceneId) { return sceneId == 0 ? _persistentRoots : _sceneRoots; }

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    // A child joins its parent's scene, which may be the persistent one; a root joins the active
    // scene.
    int sceneId = parent ? parent->_owner->_sceneId : _activeSceneId;
    auto* go = new GameObject(name, *this, sceneId, _nextCreationIndex++);
    // Remembers the place in _objects, so removal needs no search.
    go->_slot = _objects.size();
    _objects.push_back(go);
    if (parent) {
        parent->_children.push_back(&go->_transform);
        go->_transform._parent = parent;
        go->_activeInHierarchy = parent->_owner->_activeInHierarchy;
    } else {
        RootList(sceneId).push_back(&go->_transform);
    }
    if (_constructionDepth > 0) {
        // Holds back Awake and OnEnable until EndConstruction, when the whole tree exists.
        go->_constructing = true;
        _constructed.push_back(go);
    }
    // A dying object takes what is put under it down with it.
    if (parent && parent->_owner->_destroyPending) MarkDestroyPending(go);
    return go;
}

void Engine::ComponentAdded(Component* c) {
    GameObject& go = c->gameObject();
    if (go._destroyPending) {
        // Never run: it is freed with its object at the end of the frame.
        c->_removed = true;
        return;
    }
    if (c->_hasUpdate) AddTo(_updateList, c, c->_updateSlot);
    if (c->_hasFixedUpdate) AddTo(_fixedList, c, c->_fixedSlot);
    if (c->_hasLateUpdate) AddTo(_lateList, c, c->_lateSlot);
    _pendingStart.push_back(c);
    // On an inactive object Awake waits until AwakeAndEnable runs at its first activation.
    if (!go._constructing && go._activeInHierarchy) {
        c->_awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        // Checked again because Awake may have disabled the component or deactivated the object.
        // If it switched itself off and on, OnEnable has already run, and _enabledCalled prevents
        // a second call.
        if (c->_enabled && go._activeInHierarchy && !c->_enabledCalled) CallOnEnable(c);
    }
}

void Engine::CallOnEnable(Component* c) {
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    c->_enabledCalled = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
}

void Engine::CallOnDisable(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::AwakeAndEnable(GameObject* go) {
    // By index with the size read again each time, as an Awake may add components to this object.
    for (size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_removed) continue;
        if (go->_activeInHierarchy && c->_enabled) Unpark(c);
        if (!c->_awoken) {
            c->_awoken = true;
            Guarded(c, "Awake", [c] { c->Awake(); });
        }
        if (go->_activeInHierarchy && c->_enabled && !c->_enabledCalled) CallOnEnable(c);
    }
}

void Engine::SetActiveInternal(GameObject* go, bool active) {
    if (go->_activeSelf == active) return;
    go->_activeSelf = active;
    Transform* parent = go->_transform._parent;
    // Under an inactive parent only the object's own flag changes; it takes effect when the parent
    // is activated.
    bool now = active && (!parent || parent->_owner->_activeInHierarchy);
    if (now == go->_activeInHierarchy) return;
    if (now) {
        OnBecameActive(go);
    } else {
        OnBecameInactive(go);
    }
}

void Engine::OnBecameActive(GameObject* go) {
    go->_activeInHierarchy = true;
    if (!go->_constructing) AwakeAndEnable(go);
    // Iterates over a copy, since callbacks may add or move children. The check below then skips
    // those already activated.
    auto children = go->_transform._children;
    for (Transform* child : children)
        if (child->_owner->_activeSelf && !child->_owner->_activeInHierarchy) OnBecameActive(child->_owner);
}

void Engine::OnBecameInactive(GameObject* go) {
    // Cleared before the callbacks, so OnDisable already sees the object as inactive.
    go->_activeInHierarchy = false;
    for (size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        CallOnDisable(c);
        _routines->StopAll(*c);
    }
    auto children = go->_transform._children;
    for (Transform* child : children)
        if (child->_owner->_activeInHierarchy) OnBecameInactive(child->_owner);
}

size_t Engine::BeginConstruction() {
    ++_constructionDepth;
    // The mark is the position where this construction's objects begin, so a nested construction
    // injects only its own.
    return _constructed.size();
}

void Engine::InjectConstructed(size_t mark) {
    for (size_t i = mark; i < _constructed.size(); ++i) {
        GameObject* go = _constructed[i];
        if (go->_injected) continue;
        // Keeps an outer construction from injecting again what a nested one has already handled.
        // It is set even when there is no container.
        go->_injected = true;
        if (!_container) continue;
        for (size_t k = 0; k < go->_components.size(); ++k) {
            Component* c = go->_components[k].get();
            if (auto* injectable = dynamic_cast<Injectable*>(c)) {
                Guarded(c, "Construct", [&] { injectable->InjectFrom(*_container); });
            }
        }
    }
}

void Engine::EndConstruction(size_t mark, bool inject) {
    if (inject) InjectConstructed(mark);
    // Only the outermost call goes on, so no Awake runs while part of the tree is still being
    // built.
    if (--_constructionDepth > 0) return;
    auto built = std::move(_constructed);
    _constructed.clear();
    // A separate pass first: an Awake in the next loop may reach another new object, which must no
    // longer count as under construction.
    for (auto* go : built) go->_constructing = false;
    for (auto* go : built) {
        if (go->_activeInHierarchy && !go->_destroyPending) AwakeAndEnable(go);
    }
}

void Engine::MarkDestroyPending(GameObject* go) {
    if (go->_destroyPending) return;
    go->_destroyPending = true;
    // Only the top object is queued. Descendants are flagged and noted in _marked, and their
    // callbacks follow through the recursion in RunDestroyCallbacks.
    _pendingDestroy.push_back(go);
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_destroyPending = true;
        _marked.push_back(g);
        // Routines stop at once, although the object itself lives until ProcessDestruction.
        for (auto& c : g->_components) _routines->StopAll(*c);
        for (Transform* child : g->_transform._children) stack.push_back(child->_owner);
    }
}

void Engine::Destroy(GameObject* object, double delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        Ref<GameObject> ref(object);
        // Runs on game time, so a paused game delays it. The Ref covers an object that is
        // destroyed before the timer fires.
        _gameTimers.Schedule(Owner(*object), _timeMicros + SecondsToMicros(delaySeconds), [this, ref] {
            if (auto* go = ref.Get()) MarkDestroyPending(go);
        });
        return;
    }
    MarkDestroyPending(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->_removed) return;
    if (std::find(_pendingComponentDestroy.begin(), _pendingComponentDestroy.end(), component) ==
        _pendingComponentDestroy.end())
        _pendingComponentDestroy.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, not just the given object. Scene id 0 marks persistent roots, which
    // ActivateScene leaves alone.
    GameObject* root = object;
    while (root->_transform._parent) root = root->_transform._parent->_owner;
    if (root->_sceneId == 0) return;
    std::erase(RootList(root->_sceneId), &root->_transform);
    _persistentRoots.push_back(&root->_transform);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_sceneId = 0;
        for (Transform* child : g->_transform._children) stack.push_back(child->_owner);
    }
}

void Engine::RunDestroyCallbacks(GameObject* go, std::vector<GameObject*>& dead) {
    // A child destroyed on its own may come round again with its parent.
    if (go->_destroyed) return;
    // Set before any callback, so coming back to this object can't run its callbacks or list it
    // for deletion twice.
    go->_destroyed = true;
    dead.push_back(go);
    go->Destroyed.Raise(*go);
    for (size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_removed) continue;  // destroyed on its own earlier
        CallOnDisable(c);
        // A component that never had Awake gets no OnDestroy either.
        if (c->_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        _routines->StopAll(*c);
        // Moved out first, so ending a subscription can't disturb the component's own list while
        // it is being cleared.
        auto subscriptions = std::move(c->_subscriptions);
        c->_subscriptions.clear();
        subscriptions.clear();
        c->_removed = true;
    }
    auto children = go->_transform._children;
    for (Transform* child : children) RunDestroyCallbacks(child->_owner, dead);
}

void Engine::ProcessDestruction() {
    std::vector<GameObject*> dead;
    std::vector<Component*> deadComponents;
    // Callbacks may destroy more, so rounds repeat until both queues are empty. The cap stops an
    // endless chain, and what is left stays queued for the next call.
    for (int guard = 0; guard < 1000 && (!_pendingDestroy.empty() || !_pendingComponentDestroy.empty()); ++guard) {
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (GameObject* go : batch) RunDestroyCallbacks(go, dead);
        auto components = std::move(_pendingComponentDestroy);
        _pendingComponentDestroy.clear();
        for (Component* c : components) {
            if (c->_removed) continue;
            CallOnDisable(c);
            if (c->_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            _routines->StopAll(*c);
            auto subscriptions = std::move(c->_subscriptions);
            subscriptions.clear();
            c->_removed = true;
            deadComponents.push_back(c);
        }
        // Marked with a dying parent but moved out from under it since: it ends all the same.
        if (_pendingDestroy.empty() && _pendingComponentDestroy.empty() && !dead.empty()) {
            for (GameObject* go : _marked)
                if (!go->_destroyed) _pendingDestroy.push_back(go);
        }
    }
    if (dead.empty() && deadComponents.empty()) return;

    // Each dead component leaves its run lists by its own slot: the cost is what died.
    auto leaveLists = [this](Component* c) {
        if (c->_updateSlot >= 0) Free(_updateList, c->_updateSlot);
        if (c->_fixedSlot >= 0) Free(_fixedList, c->_fixedSlot);
        if (c->_lateSlot >= 0) Free(_lateList, c->_lateSlot);
    };
    for (GameObject* go : dead)
        for (auto& c : go->_components) leaveLists(c.get());
    for (Component* c : deadComponents) leaveLists(c);
    // These pointers are about to dangle, and RunPendingStarts reads every entry it finds.
    if (!_pendingStart.empty()) std::erase_if(_pendingStart, [](Component* c) { return c->_removed; });

    for (Component* c : deadComponents) {
        auto& list = c->_gameObject->_components;
        for (auto& owned : list) {
            if (owned.get() == c) {
                // Ownership is parked here, so the component leaves its object now but its memory
                // lasts until the end of this method.
                _removedComponents.push_back(std::move(owned));
                break;
            }
        }
        std::erase_if(list, [](const std::unique_ptr<Component>& p) { return !p; });
        c->_gameObject->ComponentsChanged();
    }

    // Out of the sibling lists. Short-lived objects are the young ones at the back, so a few are
    // looked for from there; many (a scene unloading) go in one pass over each list.
    auto eraseYoung = [](std::vector<Transform*>& list, Transform* t) {
        auto it = std::find(list.rbegin(), list.rend(), t);
        // A reverse iterator's base() points one past its element, hence the std::next to erase
        // the element itself.
        if (it != list.rend()) list.erase(std::next(it).base());
    };
    size_t deadRoots = 0;
    for (GameObject* go : dead) go->_transform._children.clear();
    for (GameObject* go : dead) {
        if (Transform* parent = go->_transform._parent) {
            // If the parent is dying too, its child list goes with it and needs no search.
            if (!parent->_owner->_destroyPending) eraseYoung(parent->_children, &go->_transform);
        } else {
            ++deadRoots;
        }
    }
    if (deadRoots > 8) {
        auto isDead = [](Transform* t) { return t->_owner->_destroyed; };
        std::erase_if(_sceneRoots, isDead);
        std::erase_if(_persistentRoots, isDead);
    } else if (deadRoots > 0) {
        for (GameObject* go : dead)
            if (!go->_transform._parent) eraseYoung(RootList(go->_sceneId), &go->_transform);
    }
    // Exactly what is freed leaves the list, by its slot; the list is compacted once half is empty.
    for (GameObject* go : dead) {
        _objects[go->_slot] = nullptr;
        ++_freedSlots;
    }
    // With 10 slots, 5 freed ones are tolerated and the sixth triggers compaction to 4. Every
    // survivor's _slot must then be renumbered.
    if (_freedSlots * 2 > _objects.size()) {
        std::erase(_objects, nullptr);
        for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_slot = i;
        _freedSlots = 0;
    }
    Compact(_updateList, &Component::_updateSlot);
    Compact(_fixedList, &Component::_fixedSlot);
    Compact(_lateList, &Component::_lateSlot);
    // Free last: OnDestroy of one object may still have read another.
    for (GameObject* go : dead) delete go;
    _removedComponents.clear();
    _marked.clear();
}

void Engine::AddTo(RunList& list, Component* c, int& slot) {
    slot = static_cast<int>(list.slots.size());
    list.slots.push_back(c);
}

void Engine::Free(RunList& list, int& slot) {
    // Leaves a hole instead of erasing, so the other components' slots stay valid; -1 means not in
    // the list.
    list.slots[static_cast<size_t>(slot)] = nullptr;
    ++list.freed;
    slot = -1;
}

void Engine::Compact(RunList& list, int Component::*slot) {
    // Compacts only when more than half is empty, so the cost stays in proportion to what was
    // freed. The member pointer says which slot field belongs to this list.
    if (list.freed * 2 <= list.slots.size()) return;
    std::erase(list.slots, nullptr);
    for (size_t i = 0; i < list.slots.size(); ++i) list.slots[i]->*slot = static_cast<int>(i);
    list.freed = 0;
}

void Engine::Unpark(Component* c) {
    if (!c->_parked) return;
    c->_parked = false;
    _pendingStart.push_back(c);
}

std::vector<GameObject*> Engine::RootObjects(bool includePersistent) const {
    std::vector<GameObject*> roots;
    for (Transform* t : _sceneRoots) roots.push_back(t->_owner);
    if (includePersistent)
        for (Transform* t : _persistentRoots) roots.push_back(t->_owner);
    return roots;
}

GameObject* Engine::FindByPath(const std::string& path) const {
    auto slash = path.find('/');
    // "A/B/C" splits into "A" and "B/C"; without a slash the whole path is the root's name.
    // Several roots may share a name, so the search goes on when one lacks the rest.
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (GameObject* root : RootObjects()) {
        if (root->_destroyPending || root->Name() != first) continue;
        if (rest.empty()) return root;
        if (Transform* found = root->_transform.Find(rest)) return &found->GetGameObject();
    }
    return nullptr;
}

// ---- scenes ----

void Engine::LoadScene(const std::string& name) {
    // Checked now, so a wrong name fails in the caller and not at the end of the frame. A later
    // request replaces an earlier one.
    if (!SceneRegistry::Has(name)) throw std::runtime_error(Str("no scene named \"", name, "\""));
    _pendingSceneLoad = name;
}

void Engine::LoadSceneImmediate(const std::string& name) {
    if (!SceneRegistry::Has(name)) throw std::runtime_error(Str("no scene named \"", name, "\""));
    // Inside a frame its loops still run over the old scene's objects.
    if (_inFrame || _constructionDepth > 0) {
        _pendingSceneLoad = name;
        return;
    }
    ActivateScene(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!SceneRegistry::Has(name)) throw std::runtime_error(Str("no scene named \"", name, "\""));
    auto op = std::make_shared<AsyncOperation>();
    if (_pendingAsync) {
        Log::Info(Str("scene load \"", _pendingAsyncName, "\" cancelled by a load of \"", name, "\""));
        // The replaced load is marked done as well as cancelled, so code waiting for isDone
        // doesn't hang.
        _pendingAsync->cancelled = true;
        _pendingAsync->isDone = true;
    }
    _pendingAsync = op;
    _pendingAsyncName = name;
    return op;
}

void Engine::ProcessSceneLoad() {
    if (!_pendingSceneLoad.empty()) {
        // Emptied before activation, so a load that the new scene requests isn't lost. A plain
        // load also goes ahead of an asynchronous one, which waits for a later frame.
        std::string name = std::exchange(_pendingSceneLoad, std::string());
        ActivateScene(name);
        return;
    }
    if (_pendingAsync) {
        auto op = _pendingAsync;
        if (!op->loaded) {
            op->loaded = true;
            // Progress stays at 0.9 until allowSceneActivation is set, then jumps to 1 once the
            // scene is built.
            op->progress = 0.9f;
        }
        if (op->allowSceneActivation) {
            _pendingAsync.reset();
            // A copy: the new scene may start the next asynchronous load.
            std::string name = _pendingAsyncName;
            ActivateScene(name);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
}

void Engine::ActivateScene(const std::string& name) {
    std::string old = _activeSceneName;
    auto roots = _sceneRoots;
    for (Transform* t : roots) MarkDestroyPending(t->_owner);
    // The old scene's destroy callbacks finish before the first object of the new one exists.
    ProcessDestruction();
    if (!old.empty()) SceneUnloaded.Raise(old);
    ++_activeSceneId;
    _activeSceneName = name;
    // Opens a construction, so the builder's objects are all created and injected before any Awake
    // runs.
    size_t mark = BeginConstruction();
    try {
        SceneRegistry::Get(name)();
    } catch (const std::exception& e) {
        // A failed build isn't rolled back: objects made before the exception are still injected
        // and awakened, and SceneLoaded is still raised.
        Log::Error(Str("building scene \"", name, "\" failed: ", e.what()));
        Log::CountComponentError();
    }
    EndConstruction(mark, true);
    Log::Info(Str("scene loaded: ", name));
    SceneLoaded.Raise(name);
}

// ---- Time ----

float Time::DeltaTime() { return static_cast<float>(Engine::Current().DeltaMicros() * 1e-6); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Engine::Current().UnscaledDeltaMicros() * 1e-6); }
float Time::TimeSinceStart() { return static_cast<float>(Engine::Current().TimeMicros() * 1e-6); }
// A double keeps fine steps in long runs; past 65536 seconds neighbouring floats are already about
// 0.008 seconds apart.
double Time::TimeSeconds() { return static_cast<double>(Engine::Current().TimeMicros()) * 1e-6; }
float Time::UnscaledTime() { return static_cast<float>(Engine::Current().UnscaledTimeMicros() * 1e-6); }
int64_t Time::TimeMicros() { return Engine::Current().TimeMicros(); }
int64_t Time::UnscaledTimeMicros() { return Engine::Current().UnscaledTimeMicros(); }
float Time::TimeScale() { return Engine::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
int Time::FrameCount() { return Engine::Current().FrameCount(); }

}  // namespace nk
