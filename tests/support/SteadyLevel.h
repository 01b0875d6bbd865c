// The steady level frame the allocation test checks and the frame benchmark times: the largest
// house with its navigation and triggers, walkers circling through the rooms, agents crossing the
// house, and a canvas laid out every frame.
#pragma once
#include <cmath>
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

namespace nk::steady {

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

// Builds the level into the engine's current scene.
inline void BuildSteadyLevel() {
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

}  // namespace nk::steady
