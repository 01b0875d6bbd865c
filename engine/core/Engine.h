#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimerQueue.h"

namespace nk {

class Container;

// Where a system hooks into the frame.
enum class EnginePhase {
    Input,      // first: pointer and key events
    FixedStep,  // each fixed step, after FixedUpdate: physics and triggers
    Tweens,     // after routines and reactive timers
    Draw,       // last
};

// The frame loop, the objects of the loaded scenes and the clocks. One engine is current at a time.
//
// Frame order of Tick: input, pending Starts, fixed steps (each: game time moves 0.02 s,
// FixedUpdate, the fixed-step systems (navigation steering, then physics triggers), game-time timers,
// fixed-step waits, every-fixed-update streams), Update, routines, real-time timers, next-frame
// actions, every-update streams, tweens, LateUpdate, destruction, a requested scene load, drawing.
// Game time advances only by fixed steps, so the simulation is the same at any frame rate.
class Engine {
public:
    static constexpr int64_t kFixedStepMicros = 20000;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame of dtMicros real time.
    void Tick(int64_t dtMicros);
    // Frames of 0.02 s until that much real time has passed.
    void RunFor(double seconds);
    void RunFrames(int frames);

    // Clocks, in integer microseconds.
    int64_t TimeMicros() const { return _timeMicros; }
    int64_t UnscaledTimeMicros() const { return _unscaledTimeMicros; }
    int64_t DeltaMicros() const { return _inFixedStep ? kFixedStepMicros : _deltaMicros; }
    int64_t UnscaledDeltaMicros() const { return _unscaledDeltaMicros; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int FrameCount() const { return _frameCount; }
    // Fixed steps begun so far (the current one counts while it runs).
    int64_t FixedStepCount() const { return _fixedStepCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // Systems of a phase run by order, lower first, then in the order they were added.
    static constexpr int kOrderSteering = 0;  // fixed step: agents move first...
    static constexpr int kOrderPhysics = 100;  // ...then contacts are found where they now stand
    int AddSystem(EnginePhase phase, std::function<void()> system, int order = 0);
    void RemoveSystem(int id);

    // Objects.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(GameObject* object, double delaySeconds = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    ObjectList Objects() const { return ObjectList(_objects); }
    // Root objects of the active scene (then the persistent ones), in sibling order.
    std::vector<GameObject*> RootObjects(bool includePersistent = true) const;
    // Finds an object by a path of names from a root, e.g. "RootUI/ShopWindow/ButtonClose".
    GameObject* FindByPath(const std::string& path) const;

    // Objects made between Begin and End are built first, then injected, then awoken.
    size_t BeginConstruction();
    void EndConstruction(size_t mark, bool inject);

    // Keeps something (the game's services) for exactly as long as this engine: released first
    // when the engine goes, before its objects are destroyed.
    void Own(std::shared_ptr<void> owned) { _owned.push_back(std::move(owned)); }

    // The engine's own services of the layers above core (tweens, events, canvases, physics,
    // navigation): one T per engine, made as T(Engine&) on first use, freed after the engine's
    // objects are gone, newest first. T's destructor must not call back into the engine.
    template <typename T>
    T& Local();
    // The engine's T if it has been made, else null.
    template <typename T>
    T* FindLocal() const;

    // The project container used to inject scene objects and templates.
    void SetContainer(Container* container) { _container = container; }
    Container* GetContainer() const { return _container; }

    // Scenes.
    void LoadScene(const std::string& name);
    // Replaces the scene at once when called outside a frame (start-up, tests); inside a frame
    // it waits for the frame's end, as LoadScene does.
    void LoadSceneImmediate(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return _activeSceneName; }
    int ActiveSceneId() const { return _activeSceneId; }
    Event<const std::string&> SceneLoaded;
    Event<const std::string&> SceneUnloaded;

    // Timers and streams.
    TimerQueue& GameTimers() { return _gameTimers; }
    TimerQueue& RealTimers() { return _realTimers; }
    Event<int64_t> EveryUpdate;       // raised once a frame with the frame count
    Event<int64_t> EveryFixedUpdate;  // raised once a fixed step
    // Runs the action early in the next frame (never the frame it is queued in), unless its owner
    // is gone by then.
    void NextFrame(Owner owner, std::function<void()> action);
    // The routine scheduler (engine/routine) installs itself here; null puts back "no routines".
    void SetRoutineHooks(RoutineHooks* hooks) { _routines = hooks ? hooks : &_noRoutines; }

    // Runs fn under the guard of a component callback.
    static void Guard(const Component* component, const char* callback, const std::function<void()>& fn);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void RunSystems(EnginePhase phase);
    void RunPendingStarts();
    void FixedStep();
    void ProcessDestruction();
    void ProcessSceneLoad();
    void ActivateScene(const std::string& name);
    void RunDestroyCallbacks(GameObject* object, std::vector<GameObject*>& dead);
    void InjectConstructed(size_t mark);
    void DestroyEverything();
    void ComponentAdded(Component* component);
    void AwakeAndEnable(GameObject* object);
    void SetActiveInternal(GameObject* object, bool active);
    void OnBecameActive(GameObject* object);
    void OnBecameInactive(GameObject* object);
    void CallOnEnable(Component* c);
    void CallOnDisable(Component* c);
    void MarkDestroyPending(GameObject* object);
    std::vector<Transform*>& RootList(int sceneId);

    int64_t _timeMicros = 0, _unscaledTimeMicros = 0, _deltaMicros = 0, _unscaledDeltaMicros = 0;
    int64_t _fixedAccumulator = 0;
    float _timeScale = 1;
    int _frameCount = 0;
    int64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
    bool _inFrame = false;  // inside Tick, before its scene-load point

    struct System {
        int id;
        EnginePhase phase;
        int order;
        std::shared_ptr<std::function<void()>> fn;  // shared: a running system may remove itself
    };
    std::vector<System> _systems;
    int _nextSystemId = 1;

    std::vector<GameObject*> _objects;  // creation order; owned; null where one was freed
    size_t _freedSlots = 0;
    // Components that run each frame, in the order they were added; null where one was freed.
    struct RunList {
        std::vector<Component*> slots;
        size_t freed = 0;
    };
    void AddTo(RunList& list, Component* c, int& slot);
    void Free(RunList& list, int& slot);
    void Compact(RunList& list, int Component::*slot);
    std::vector<int> _systemIds;  // reused by RunSystems
    int _systemsDepth = 0;
    std::vector<Component*> _startScratch;  // reused by RunPendingStarts
    std::vector<GameObject*> _marked;       // marked for destruction since the last pass
    void Unpark(Component* c);
    uint64_t _nextCreationIndex = 1;
    RunList _updateList, _fixedList, _lateList;
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _pendingDestroy;
    std::vector<Component*> _pendingComponentDestroy;
    std::vector<GameObject*> _constructed;
    std::vector<std::unique_ptr<Component>> _removedComponents;
    int _constructionDepth = 0;
    bool _listsDirty = false;

    std::vector<Transform*> _persistentRoots, _sceneRoots;
    std::string _activeSceneName;
    int _activeSceneId = 1;
    std::string _pendingSceneLoad;
    std::shared_ptr<AsyncOperation> _pendingAsync;
    std::string _pendingAsyncName;

    Container* _container = nullptr;
    std::vector<std::shared_ptr<void>> _owned;
    TimerQueue _gameTimers, _realTimers;
    struct NextFrameAction {
        int frame;  // queued in this frame
        Owner owner;
        std::function<void()> action;
    };
    std::vector<NextFrameAction> _nextFrameActions;
    void RunNextFrameActions();
    RoutineHooks _noRoutines;
    RoutineHooks* _routines = &_noRoutines;  // not owned: the scheduler is an engine Local
    Engine* _previous = nullptr;

    template <typename T>
    static const void* LocalKey() {
        static const char key = 0;
        return &key;
    }
    std::vector<std::pair<const void*, std::shared_ptr<void>>> _locals;  // creation order
};

template <typename T>
T* Engine::FindLocal() const {
    for (const auto& [key, owned] : _locals)
        if (key == LocalKey<T>()) return static_cast<T*>(owned.get());
    return nullptr;
}

template <typename T>
T& Engine::Local() {
    if (T* found = FindLocal<T>()) return *found;
    auto owned = std::make_shared<T>(*this);
    T& ref = *owned;
    _locals.emplace_back(LocalKey<T>(), std::move(owned));
    return ref;
}

}  // namespace nk
