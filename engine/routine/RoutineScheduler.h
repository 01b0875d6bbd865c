#pragma once
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/RoutineHooks.h"
#include "engine/routine/Routine.h"

namespace nk {

class Engine;

// Resumes suspended routines at the points of the frame their waits name. One per engine, an
// engine Local, made on the first routine; it hooks itself into the engine's frame.
class RoutineScheduler final : public RoutineHooks {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler() override;
    static RoutineScheduler& Of(Engine& engine);

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(Component& host) override;

    // The routine phase of the frame: time waits, next-frame waits, predicates.
    void RunFrame() override;
    // After each fixed step.
    void RunFixedStep() override;

    size_t ActiveCount() const { return _active; }
    static RoutineState* Running();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Schedule(const std::shared_ptr<RoutineState>& state);
    bool HostAlive(RoutineState& state) const;
    bool Satisfied(RoutineState& state);
    void ReportWaitError(RoutineState& state, const char* what);
    void ResumeLater(std::vector<std::shared_ptr<RoutineState>>& list, int64_t now);
    void Finish(RoutineState& state);

    struct Timed {
        int64_t due;
        uint64_t order;
        uint64_t sequence;
        std::shared_ptr<RoutineState> state;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    using Heap = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;
    void RunHeap(Heap& heap, int64_t now);

    Engine& _engine;
    Heap _gameTime, _realTime;
    std::vector<std::shared_ptr<RoutineState>> _nextFrame, _nextFixed, _until;
    uint64_t _order = 0;
    size_t _active = 0;
};

}  // namespace nk
