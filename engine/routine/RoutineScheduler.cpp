#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace nk {
namespace {
RoutineState* g_running = nullptr;
}

RoutineState* RoutineScheduler::Running() { return g_running; }

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    auto handle = routine.Release();
    if (!handle) {
        state->done = true;
        return RoutineHandle(state);
    }
    handle.promise().state = state.get();
    state->handle = handle;
    state->host = Ref<Component>(&host);
    state->hostRaw = &host;
    host._routines.push_back(state);
    ++_active;
    Resume(state);
    return RoutineHandle(state);
}

bool RoutineScheduler::HostAlive(RoutineState& state) const {
    Component* host = state.host.Get();
    return host && !host->gameObject().IsDestroyPending() && host->gameObject().ActiveInHierarchy();
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.done) return;
    state.done = true;
    --_active;
    if (Component* host = state.host.Get()) {
        std::erase_if(host->_routines, [&](const auto& s) { return s.get() == &state; });
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->stopped = true;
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
    auto keep = state;
    RoutineState* previous = g_running;
    g_running = state.get();
    state->running = true;
    state->wait = RoutineWait::Ready;
    state->handle.resume();
    state->running = false;
    g_running = previous;
    if (state->handle.done() || state->stopped) {
        state->DestroyFrame();
        Finish(*state);
        return;
    }
    Schedule(state);
}

void RoutineScheduler::Schedule(const std::shared_ptr<RoutineState>& state) {
    ++state->sequence;
    switch (state->wait) {
        case RoutineWait::GameTime:
            _gameTime.push(Timed{state->dueMicros, _order++, state->sequence, state});
            break;
        case RoutineWait::RealTime:
            _realTime.push(Timed{state->dueMicros, _order++, state->sequence, state});
            break;
        case RoutineWait::NextFixedStep:
            _nextFixed.push_back(state);
            break;
        case RoutineWait::Until:
            _until.push_back(state);
            break;
        case RoutineWait::Ready:
        case RoutineWait::NextFrame:
            _nextFrame.push_back(state);
            break;
    }
}

void RoutineScheduler::RunHeap(Heap& heap, int64_t now) {
    std::vector<Timed> due;
    while (!heap.empty() && heap.top().due <= now) {
        due.push_back(heap.top());
        heap.pop();
    }
    for (auto& item : due) {
        if (item.state->done || item.sequence != item.state->sequence) continue;
        Resume(item.state);
    }
}

void RoutineScheduler::RunFrame() {
    RunHeap(_gameTime, _engine.TimeMicros());
    RunHeap(_realTime, _engine.UnscaledTimeMicros());
    auto next = std::move(_nextFrame);
    _nextFrame.clear();
    for (auto& state : next) Resume(state);

    auto waiting = std::move(_until);
    _until.clear();
    for (auto& state : waiting) {
        if (state->done) continue;
        bool ready = false;
        if (!state->stopped && HostAlive(*state)) {
            try {
                ready = !state->until || state->until();
            } catch (const std::exception& e) {
                Log::Error(Str("exception in a routine's wait condition: ", e.what()));
                Log::CountComponentError();
                state->stopped = true;
                ready = true;  // Resume ends it
            }
        } else {
            ready = true;  // Resume ends it
        }
        if (ready) {
            Resume(state);
        } else {
            _until.push_back(state);
        }
    }
}

void RoutineScheduler::RunFixedStep() {
    auto next = std::move(_nextFixed);
    _nextFixed.clear();
    for (auto& state : next) Resume(state);
}

}  // namespace nk
