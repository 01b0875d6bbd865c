#pragma once
#include <memory>
#include <string>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/frame/IInputService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/ui/UIFactoryService.h"
#include "support/GameApp.h"

namespace nk::test {

// The real game booted headless on an empty scene that carries only the UI root and its layers,
// in English.
class UIGame {
public:
    static constexpr const char* SceneName = "UIWindowsTestScene";

    UIGame() {
        static const SceneRegistration scene{SceneName, [] { Canvas::CreateRoot(); }};
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
        app.Harness().LoadScene(SceneName);
        // the installer binds the factory; until it does, make one on the same services
        factory = app.GetContainer().TryResolve<IUIFactoryService>();
        if (!factory) {
            auto& c = app.GetContainer();
            factory = std::make_shared<UIFactoryService>(
                c.Resolve<IStaticDataService>(), c, c.Resolve<IInputService>(),
                c.Resolve<IPreGameCoreService>(), c.Resolve<IStatsService>());
        }
        translate = app.Resolve<ITranslateService>();
    }
    ~UIGame() { DeviceLanguage::SetOverride(std::nullopt); }

    Engine& GetEngine() { return app.GetEngine(); }
    void Advance(double seconds) { app.Harness().Advance(seconds); }
    GameObject& Find(const std::string& path) { return app.Harness().Find(path); }
    GameObject* TryFind(const std::string& path) { return app.Harness().TryFind(path); }

    // Presses and releases at the centre of the object.
    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        ASSERT_TRUE(point) << object.Path();
        ScriptDriver::TapAt(GetEngine(), *point);
    }
    void Tap(const std::string& path) { Tap(Find(path)); }
    std::string Label(const std::string& path) {
        return ScriptDriver::LabelOf(Find(path)).value_or("<no label>");
    }

    GameApp app;
    std::shared_ptr<IUIFactoryService> factory;
    std::shared_ptr<ITranslateService> translate;
};

}  // namespace nk::test
