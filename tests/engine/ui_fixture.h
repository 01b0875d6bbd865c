#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace nk {

// A fresh engine with a UI root at the reference screen size, and taps that take a frame each
// for the press and the release, as the driver does.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Screen::Reset();
        root = Canvas::CreateRoot();
    }
    ~UiFixture() override { Screen::Reset(); }

    GameObject& Layer(int n) { return root->transform().Find("LayerRootUI_" + std::to_string(n))->GetGameObject(); }

    // A raycast-target image centred at a reference point.
    GameObject& Box(GameObject& parent, const std::string& name, Vector2 center, Vector2 size = {200, 200}) {
        GameObject& go = parent.AddChild(name);
        go.AddComponent<RectTransform>().Place({0, 0}, center, size);
        go.AddComponent<Image>();
        return go;
    }

    void Press(Vector2 p) {
        EventSystem::Current().QueuePointerDown(p);
        game.Frames(1);
    }
    void MoveTo(Vector2 p) {
        EventSystem::Current().QueuePointerMove(p);
        game.Frames(1);
    }
    void Release(Vector2 p) {
        EventSystem::Current().QueuePointerUp(p);
        game.Frames(1);
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    std::vector<std::string> NamesUnder(Vector2 p) {
        std::vector<std::string> names;
        for (auto& hit : EventSystem::Current().RaycastAll(p)) names.push_back(hit.gameObject->Name());
        return names;
    }

    GameHarness game;
    GameObject* root;
};

}  // namespace nk
