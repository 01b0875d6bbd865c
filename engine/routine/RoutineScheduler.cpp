/*
 * Runs routines from wait to wait. Start and Resume execute a coroutine until it suspends,
 * Schedule files its state in the heap or list for that kind of wait, and RunFrame and
 * RunFixedStep hand the states that are due back to Resume. Stopping a routine does not search
 * these queues: the state is marked done, its frame is destroyed, and the queue drops the entry
 * when it next reaches it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>
#include <iterator>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace nk {
namespace {
// The state whose body is executing. An awaiter's await_ready receives no coroutine handle, so
// this is how it finds its routine.
RoutineState* g_running = nullptr;
}

RoutineState* RoutineScheduler::Running() { return g_running; }

RoutineScheduler::RoutineScheduler(Engine& engine) : _engine(engine) { engine.SetRoutineHooks(this); }

// The engine has already let go of its hooks by the time its Locals are freed.
RoutineScheduler::~RoutineScheduler() = default;

RoutineScheduler& RoutineScheduler::Of(Engine& engine) { return engine.Local<RoutineScheduler>(); }

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    // Takes the frame away from the Routine, whose destructor would otherwise destroy it when
    // Start returns. From here on the state owns it.
    auto handle = routine.Release();
    if (!handle) {
        state->done = true;
        return RoutineHandle(state);
    }
    // A raw pointer is enough, because the state destroys the frame and so outlives the promise.
    handle.promise().state = state.get();
    state->handle = handle;
    state->host = Ref<Component>(&host);
    // Listed and counted before the first run, since the body may finish or stop its host's
    // routines during it.
    host._routines.push_back(state);
    ++_active;
    Resume(state);
    return RoutineHandle(state);
}

// An inactive game object counts as not alive, so a routine due while its host is inactive is
// ended, not paused.
bool RoutineScheduler::HostAlive(RoutineState& state) const {
    Component* host = state.host.Get();
    return host && !host->gameObject().IsDestroyPending() && host->gameObject().ActiveInHierarchy();
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Keeps _active from being lowered twice for one routine.
    if (state.done) return;
    state.done = true;
    state.until = nullptr;  // its captures go with the routine
    --_active;
    if (Component* host = state.host.Get()) {
        // This may drop an owner of the state, so callers must hold a shared_ptr of their own.
        std::erase_if(host->_routines, [&](const auto& s) { return s.get() == &state; });
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->stopped = true;
    // A coroutine cannot be destroyed while its body executes. A routine that stops itself just
    // gets the flag, runs on to its next suspension, and is then cleaned up by Resume.
    if (!state->running) {
        state->DestroyFrame();
        Finish(*state);
    }
}

void RoutineScheduler::StopAll(Component& host) {
    auto routines = host._routines;  // Stop edits the list
    for (auto& state : routines) Stop(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    if (state->stopped || !HostAlive(*state)) {
        state->stopped = true;
        state->DestroyFrame();
        Finish(*state);
        return;
    }
    // Keeps the state alive through the run, in which the body may drop its other owners.
    auto keep = state;
    // Runs can nest: a body that starts another routine executes it inside this call, and must be
    // the running one again afterwards.
    RoutineState* previous = g_running;
    g_running = state.get();
    state->running = true;
    state->wait = RoutineWait::Ready;
    state->handle.resume();
    state->running = false;
    g_running = previous;
    // An exception also ends up as done, because the coroutine still reaches its final suspension.
    // That suspension keeps the frame in existence for this test.
    if (state->handle.done() || state->stopped) {
        state->DestroyFrame();
        Finish(*state);
        return;
    }
    Schedule(state);
}

void RoutineScheduler::Schedule(const std::shared_ptr<RoutineState>& state) {
    // Outdates earlier heap entries: one pushed with sequence 3 is skipped by RunHeap once the
    // state has reached 4.
    ++state->sequence;
    switch (state->wait) {
        case RoutineWait::GameTime:
            _gameTime.push(Timed{state->dueMicros, _order++, state->sequence, state});
            break;
        case RoutineWait::RealTime:
            _realTime.push(Timed{state->dueMicros, _order++, state->sequence, state});
            break;
        case RoutineWait::NextFixedStep:
            state->waitMark = _engine.FixedStepCount();
            _nextFixed.push_back(state);
            break;
        case RoutineWait::Until:
            _until.push_back(state);
            break;
        case RoutineWait::Ready:
        case RoutineWait::NextFrame:
            state->waitMark = _engine.FrameCount();
            _nextFrame.push_back(state);
            break;
    }
}

void RoutineScheduler::RunHeap(Heap& heap, int64_t now) {
    // Due entries are taken out before the first is resumed. A routine that waits zero seconds in
    // a loop thus goes back into the heap for a later pass instead of holding this one forever.
    std::vector<Timed> due;
    while (!heap.empty() && heap.top().due <= now) {
        due.push_back(heap.top());
        heap.pop();
    }
    for (auto& item : due) {
        // An entry shares ownership of its state, so this check is valid even if a routine resumed
        // just before stopped this one.
        if (item.state->done || item.sequence != item.state->sequence) continue;
        Resume(item.state);
    }
}

void RoutineScheduler::ResumeLater(std::vector<std::shared_ptr<RoutineState>>& list, int64_t now) {
    // Only waits begun before now: one begun in this frame (or step) waits for the next. Those
    // left keep their place ahead of any queued while these run.
    auto waiting = std::move(list);
    // A moved-from vector has unspecified contents; clearing it makes it ready to collect waits
    // begun during the loop.
    list.clear();
    std::vector<std::shared_ptr<RoutineState>> later;
    for (auto& state : waiting) {
        // With now at 11, a wait marked 10 resumes and one marked 11 stays. Finished states go to
        // Resume, which returns at once, and so leave the list.
        if (state->waitMark >= now && !state->done) {
            later.push_back(std::move(state));
        } else {
            Resume(state);
        }
    }
    later.insert(later.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list = std::move(later);
}

void RoutineScheduler::ReportWaitError(RoutineState& state, const char* what) {
    std::string where = state.host ? state.host->gameObject().Path() : std::string("?");
    Log::Error(Str("exception in a routine's wait condition on ", where, ": ", what));
    Log::CountComponentError();
    state.stopped = true;  // Resume ends it
}

// True means that Resume should take the state, not that the condition held: a stopped routine, a
// lost host and a throwing predicate give true as well.
bool RoutineScheduler::Satisfied(RoutineState& state) {
    if (state.stopped || !HostAlive(state)) return true;  // Resume ends it
    if (!state.until) return true;
    // Out of the state while it runs: the predicate may stop its own routine.
    auto predicate = std::move(state.until);
    state.until = nullptr;
    try {
        if (predicate()) return true;
        // A predicate that stopped its own routine has already had it finished, so it is not put
        // back.
        if (!state.done) state.until = std::move(predicate);
        return false;
    } catch (const std::exception& e) {
        ReportWaitError(state, e.what());
    } catch (...) {
        ReportWaitError(state, "unknown exception");
    }
    return true;
}

void RoutineScheduler::RunFrame() {
    RunHeap(_gameTime, _engine.TimeMicros());
    RunHeap(_realTime, _engine.UnscaledTimeMicros());
    ResumeLater(_nextFrame, _engine.FrameCount());

    // Taken after the other passes, so predicates see what those routines changed in this frame. A
    // wait begun during this loop lands in the fresh list and is tested in the next frame.
    auto waiting = std::move(_until);
    _until.clear();
    for (auto& state : waiting) {
        if (state->done) continue;
        if (Satisfied(*state)) {
            Resume(state);
        } else {
            _until.push_back(state);
        }
    }
}

void RoutineScheduler::RunFixedStep() { ResumeLater(_nextFixed, _engine.FixedStepCount()); }

// Component's routine calls: declared in core, run here, a layer above it.
RoutineHandle Component::StartCoroutine(Routine routine) {
    // Start runs the body up to its first wait before returning, so the handle may already be
    // done.
    return RoutineScheduler::Of(*_gameObject->_engine).Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (handle.Valid()) RoutineScheduler::Of(*_gameObject->_engine).Stop(handle.State());
}

void Component::StopAllCoroutines() {
    if (auto* scheduler = _gameObject->_engine->FindLocal<RoutineScheduler>()) scheduler->StopAll(*this);
}

}  // namespace nk
