// A steady level frame allocates nothing. This binary replaces operator new to count: keep it
// alone here, so no other test pays for the counting.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"
#include "support/GameHarness.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// GCC sees malloc behind a replaced operator new and warns about the matching free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace nk {
namespace {

// Circles through its own collider's neighbours: contacts begin and end every few steps.
class Circler final : public Component {
public:
    void FixedUpdate() override {
        _phase += 0.05f;
        transform().SetPosition(Vector2{_x + std::sin(_phase), _y + std::cos(_phase)});
    }
    float _x = 0, _y = 0, _phase = 0;
};

// Walks between two places of the house for ever, planning a path at each end.
class Patrol final : public Component {
public:
    void Update() override {
        auto* agent = gameObject().GetComponent<NavMeshAgent>();
        if (!agent->HasDestination() || agent->HasArrived()) {
            _toB = !_toB;
            agent->SetDestination(_toB ? b : a);
        }
    }
    Vector2 a, b;
    bool _toB = false;
};

// The largest house with its navigation and triggers, walkers through the rooms, agents crossing
// the house, and a canvas laid out every frame.
class SteadyLevelFrame : public ::testing::Test {
protected:
    SteadyLevelFrame() {
        const LevelLayout layout = LevelLayout::ForLevel(8);
        HouseBuilder::Build(layout);
        for (int i = 0; i < 15; ++i) {
            auto* go = GameObject::Create("Circler");
            auto& c = go->AddComponent<Circler>();
            c._x = static_cast<float>(i % 5) * 3.0f;
            c._y = static_cast<float>(i / 5) * 3.0f;
            go->AddComponent<CircleCollider2D>(0.4f);
        }
        const auto& rooms = layout.Rooms();
        for (size_t i = 0; i < rooms.size(); ++i) {
            auto* go = GameObject::Create("Agent");
            go->transform().SetPosition(layout.RespawnSurvivalist());
            go->AddComponent<NavMeshAgent>().SetSpeed(4);
            go->AddComponent<CircleCollider2D>(0.35f);
            auto& patrol = go->AddComponent<Patrol>();
            patrol.a = layout.RespawnSurvivalist();
            patrol.b = rooms[i].bed.position;
        }
        GameObject* root = Canvas::CreateRoot();
        GameObject& layer = root->transform().Find("LayerRootUI_1")->GetGameObject();
        for (int i = 0; i < 20; ++i) {
            GameObject& card = layer.AddChild("Card" + std::to_string(i));
            card.AddComponent<RectTransform>().Place({0, 1}, {100.0f + 50 * i, -100}, {40, 40});
            card.AddComponent<Image>("card", Color::Rgb(42, 51, 80));
            GameObject& label = card.AddChild("Label");
            label.AddComponent<RectTransform>().Stretch();
            label.AddComponent<Text>("lv " + std::to_string(i), 24);
        }
    }

    GameHarness game;
};

TEST_F(SteadyLevelFrame, AllocatesNothing) {
    // Long enough for every agent to walk its way both ways and every buffer to reach its size.
    game.Advance(40);
    const long long before = g_allocations.load();
    game.Advance(20);
    const long long allocations = g_allocations.load() - before;
    EXPECT_EQ(allocations, 0) << "allocations in 1000 steady frames";
    int moving = 0;
    for (auto* agent : GameObject::FindObjectsOfType<NavMeshAgent>())
        if (agent->Velocity().SqrLength() > 0) ++moving;
    EXPECT_GT(moving, 0) << "the agents still walk";
}

}  // namespace
}  // namespace nk
