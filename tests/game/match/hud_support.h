#pragma once
// A night driven as a player plays it: the real game booted headless, a night started, time
// advanced on the fixed step, taps sent through the event system at the pieces' screen points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Text.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/ITranslateService.h"
#include "game/match/GameCoreService.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"
#include "support/GameApp.h"
#ifdef NK_HAVE_RENDER
#include "render/OffscreenRenderer.h"
#endif

namespace nk::hud {

class NightScreen : public ::testing::Test {
protected:
    // In English, as a player's first start on an English device.
    NightScreen() {
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
    }
    ~NightScreen() override { DeviceLanguage::SetOverride(std::nullopt); }

    void StartNight(int night) {
        app.GetEngine().Local<NightRecord>().OpenInMemory();
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        NightLaunch::StartSurvivalistNight(app.GetEngine(), night);
        app.Harness().Frames(2);
        start = app.GetEngine().TimeMicros();
    }
    double Now() { return static_cast<double>(app.GetEngine().TimeMicros() - start) / 1e6; }
    // Game time since the night's start; a paused night needs frames, not this.
    void AdvanceTo(double seconds) {
        if (seconds > Now()) app.Harness().Advance(seconds - Now());
    }
    GameCoreService& Core() { return *app.GetContainer().Resolve<GameCoreService>(); }

    template <typename T>
    static std::vector<T*> Shown() {
        std::vector<T*> out;
        for (T* piece : GameObject::FindObjectsOfType<T>(false))
            if (piece->gameObject().ActiveInHierarchy()) out.push_back(piece);
        return out;
    }
    template <typename T>
    static T* One() {
        auto shown = Shown<T>();
        return shown.size() == 1 ? shown[0] : nullptr;
    }
    // The label of the named child (anywhere under root).
    static std::string LabelOf(Component& root, const std::string& child) { return LabelOf(root.gameObject(), child); }
    static std::string LabelOf(GameObject& root, const std::string& child) {
        for (Text* text : root.GetComponentsInChildren<Text>(true))
            if (text->gameObject().Name() == child) return text->GetText();
        return "(no " + child + ")";
    }
    static GameObject* Child(Component& root, const std::string& name) { return Child(root.transform(), name); }
    static GameObject* Child(Transform& from, const std::string& name) {
        for (int i = 0; i < from.ChildCount(); ++i) {
            Transform* child = from.GetChild(i);
            if (child->GetGameObject().Name() == name) return &child->GetGameObject();
            if (GameObject* found = Child(*child, name)) return found;
        }
        return nullptr;
    }
    // A press and release at the object's centre on the screen, as a finger would.
    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        ASSERT_TRUE(point.has_value()) << object.Path();
        ScriptDriver::TapAt(app.GetEngine(), *point);
    }
    void TapChild(Component& root, const std::string& name) {
        GameObject* child = Child(root, name);
        ASSERT_NE(child, nullptr) << name;
        Tap(*child);
    }

    // With NK_SHOTS_DIR set, a picture of the screen as it is now (for looking at, not checking).
    static void Shot(const std::string& name) {
#ifdef NK_HAVE_RENDER
        const char* dir = std::getenv("NK_SHOTS_DIR");
        if (!dir) return;
        OffscreenRenderer renderer(540, 960);
        std::string error;
        if (!renderer.Ok(&error)) return;
        renderer.Draw();
        if (!renderer.SavePng(std::string(dir) + "/" + name + ".png", error)) ADD_FAILURE() << error;
#else
        (void)name;
#endif
    }

    GameApp app{{}, 3};
    int64_t start = 0;
};

}  // namespace nk::hud
