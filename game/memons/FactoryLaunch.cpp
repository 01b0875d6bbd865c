/*
 * Turns a command-line flag into a single action on a scene load: Install checks the options and
 * subscribes to SceneLoaded, and the handler acts when the menu scene comes up.
 */
#include "game/memons/FactoryLaunch.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/frame/GlobalConstants.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

bool FactoryLaunch::Install(Engine& engine, bool otherModeAsked, std::string& error) const {
    if (!factory) return true;
    if (otherModeAsked) {
        error = "--memon-factory cannot go with --night, --boss-night, --tutorial or --arena";
        return false;
    }
    // Shared because the handler outlives this call. It is set on the first menu load, so later
    // returns to the menu do not open the window again.
    auto opened = std::make_shared<bool>(false);
    engine.SceneLoaded.Add(Owner::Unowned(), [&engine, opened](const std::string& scene) {
        if (scene != GlobalConstants::SceneNames::Menu || *opened) return;
        *opened = true;
        Container* container = engine.GetContainer();
        if (!container) return;
        Log::Info("--memon-factory: the factory window is opened from the menu");
        // What the menu's button does on a tap.
        container->Resolve<IUIFactoryService>()->ShowMemonsFactoryWindow();
        container->Resolve<IMemonsFactoryService>()->ForgetNewMemons();
    });
    return true;
}

}  // namespace nk
