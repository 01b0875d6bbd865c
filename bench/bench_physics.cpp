#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"

namespace nk {
namespace {

constexpr float kStep = 0.02f;

// Its own stream, so the figures never depend on the game's random draws.
class Draws {
public:
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }
    Vector2 Direction() {
        float a = Next() * 6.2831853f;
        return {std::cos(a), std::sin(a)};
    }

private:
    uint32_t _state = 12345;
};

struct Mover {
    Transform* transform;
    Vector2 at;
    Vector2 velocity;  // per step
};

// The mansion at night: walkers walking, buildings standing on tiles, projectiles flying.
struct Night {
    Engine engine;
    LevelLayout layout = LevelLayout::ForLevel(8);
    HouseObjects house = HouseBuilder::Build(layout);
    Rect2D area = layout.Bounds();
    Draws draws;
    std::vector<Mover> movers;

    Night(int walkers, int buildings, int projectiles) {
        std::vector<Vector2> buildingSpots;
        for (size_t k = 0; static_cast<int>(buildingSpots.size()) < buildings; ++k) {
            bool any = false;
            for (auto& room : house.rooms) {
                if (2 * k >= room.tiles.size() || static_cast<int>(buildingSpots.size()) >= buildings)
                    continue;
                any = true;
                GameObject& tile = *room.tiles[2 * k];
                auto& building = tile.AddChild("Building");
                building.transform().SetLocalPosition({0, 0, -2});
                building.AddComponent<BoxCollider2D>(Vector2{0.8f, 0.8f});
                buildingSpots.push_back(tile.transform().Position().XY());
            }
            if (!any) break;
        }
        for (int i = 0; i < walkers; ++i) {
            Vector2 at = WalkablePoint();
            Add("Walker", at, 0.3f, draws.Direction() * (3 * kStep));
        }
        for (int i = 0; i < projectiles; ++i) {
            Vector2 at = buildingSpots.empty() ? WalkablePoint()
                                               : buildingSpots[static_cast<size_t>(i) % buildingSpots.size()];
            Add("Projectile", at, 0.1f, draws.Direction() * (8 * kStep));
        }
        engine.RunFrames(1);
    }

    Vector2 WalkablePoint() {
        for (;;) {
            Vector2 p{area.x + draws.Next() * area.width, area.y + draws.Next() * area.height};
            if (layout.IsWalkable(p)) return p;
        }
    }

    void Add(const char* name, Vector2 at, float radius, Vector2 velocity) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<CircleCollider2D>(radius);
        movers.push_back({&go->transform(), at, velocity});
    }

    // Everything moving goes one step on, turning back at the house's edges.
    void Move() {
        for (auto& m : movers) {
            m.at += m.velocity;
            if (m.at.x < area.x || m.at.x > area.Max().x) m.velocity.x = -m.velocity.x;
            if (m.at.y < area.y || m.at.y > area.Max().y) m.velocity.y = -m.velocity.y;
            m.transform->SetPosition(m.at);
        }
    }
};

// Wall time of one call. Other work on a loaded machine can stop a step part way; the figures
// below are medians of many steps, or a step's time on its own thread's clock.
template <typename F>
double WallSeconds(F&& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One physics step of a night: range(0) walkers, 40 buildings, 30 projectiles, all moving. Each
// iteration is 101 steps; step_us is the median step.
void PhysicsStepNight(benchmark::State& state) {
    Night night(static_cast<int>(state.range(0)), 40, 30);
    auto& physics = Physics2D::Current();
    for (int i = 0; i < 50; ++i) {
        night.Move();
        physics.Step();
    }
    constexpr int kSteps = 101;
    std::vector<double> steps(kSteps);
    double medians = 0;
    for (auto _ : state) {
        double total = 0;
        for (double& t : steps) {
            night.Move();
            t = WallSeconds([&] { physics.Step(); });
            total += t;
        }
        std::nth_element(steps.begin(), steps.begin() + kSteps / 2, steps.end());
        medians += steps[kSteps / 2];
        state.SetIterationTime(total);
    }
    state.counters["step_us"] = benchmark::Counter(medians * 1e6, benchmark::Counter::kAvgIterations);
    state.SetLabel(Str(physics.ColliderCount(), " colliders, ", physics.ContactCount(), " contacts"));
}
BENCHMARK(PhysicsStepNight)
    ->Arg(15)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// range(0) colliders appear on the survivors' spawn at once and walk apart for two seconds; the
// time is the slowest of those steps, on the thread's clock.
void PhysicsSpreadFromOneSpot(benchmark::State& state) {
    Night night(0, 40, 0);
    auto& physics = Physics2D::Current();
    const int count = static_cast<int>(state.range(0));
    double allSteps = 0, appearing = 0, spreading = 0, worstSpreading = 0;
    for (auto _ : state) {
        night.movers.clear();
        std::vector<GameObject*> made;
        for (int i = 0; i < count; ++i) {
            night.Add("Walker", night.layout.RespawnSurvivalist(), 0.3f,
                      night.draws.Direction() * ((1 + 3 * night.draws.Next()) * kStep));
            made.push_back(&night.movers.back().transform->GetGameObject());
        }
        double worst = 0;
        for (int step = 0; step < 100; ++step) {
            if (step > 0) night.Move();
            double start = ThreadSeconds();
            physics.Step();
            double seconds = ThreadSeconds() - start;
            if (step == 0) {
                appearing += seconds;
            } else {
                worstSpreading = std::max(worstSpreading, seconds);
            }
            worst = std::max(worst, seconds);
            allSteps += seconds;
        }
        spreading += worstSpreading;
        worstSpreading = 0;
        state.SetIterationTime(worst);
        for (auto* go : made) Destroy(go);
        night.engine.RunFrames(1);
    }
    state.counters["all_steps_ms"] = benchmark::Counter(allSteps * 1e3, benchmark::Counter::kAvgIterations);
    // The step they appear in (every pair of them begins) and the slowest step after it.
    state.counters["appear_ms"] = benchmark::Counter(appearing * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["spread_worst_ms"] =
        benchmark::Counter(spreading * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PhysicsSpreadFromOneSpot)
    ->Arg(15)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A tap's point query in the mansion at night (400 walkers about).
void PhysicsTapQuery(benchmark::State& state) {
    Night night(400, 40, 30);
    std::vector<Vector2> taps;
    for (int i = 0; i < 64; ++i) taps.push_back(night.WalkablePoint());
    size_t next = 0;
    size_t hits = 0;
    for (auto _ : state) {
        auto found = Physics2D::OverlapPointAll(taps[next++ % taps.size()]);
        hits += found.size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(
        Str(static_cast<double>(hits) / static_cast<double>(std::max<size_t>(1, next)), " hits a tap"));
}
BENCHMARK(PhysicsTapQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nk
