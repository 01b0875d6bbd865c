/*
 * Checks the command-line options and hooks the engine's scene-loaded event, which drives the
 * rest. The first menu load asks the combat service for a fight; when placing was asked for, an
 * arena load then queues PlaceAndStart for the next frame. Nothing is hooked when the options are
 * refused or no arena was asked for.
 */
#include "game/memons/arena/ArenaLaunch.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/frame/GlobalConstants.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/arena/ArenaScene.h"
#include "game/memons/arena/Combat.h"

namespace nk {

bool ArenaLaunch::Install(Engine& engine, bool nightAsked, std::string& error) const {
    if (place && !arena) {
        error = "--place goes with --arena";
        return false;
    }
    if (!arena) return true;
    if (nightAsked) {
        error = "--arena cannot go with --night or --boss-night";
        return false;
    }
    // Copied so that the handler does not depend on this object, which may be gone when a scene
    // loads.
    const bool placeTeam = place;
    // Shared by all copies of the handler and kept between scene loads, so coming back to the menu
    // after a fight does not start another.
    auto started = std::make_shared<bool>(false);
    engine.SceneLoaded.Add(Owner::Unowned(), [&engine, started, placeTeam](const std::string& scene) {
        if (scene == GlobalConstants::SceneNames::Menu && !*started) {
            *started = true;
            Log::Info("--arena: a fight is started from the menu");
            if (Container* container = engine.GetContainer()) {
                // The menu only shows its message then; say it where a script will see it.
                if (!container->Resolve<IMemonsFactoryService>()->CheckCountMemonForCombat())
                    Log::Warning("--arena: the save holds too few memons for a team (five at least); no fight starts");
                // Called even after the warning, so the game gives its own refusal as it would to
                // a player.
                container->Resolve<IMemonCombatGameCoreService>()->TryStartCombatGame();
            }
            return;
        }
        if (scene != ArenaScene::Name || !placeTeam) return;
        // The grids are built when the teams start: place once the first frame has run.
        engine.NextFrame(Owner::Unowned(), [] {
            if (!PlaceAndStart()) Log::Error("--place: the saved team could not start a fight");
        });
    });
    return true;
}

bool ArenaLaunch::PlaceAndStart() {
    ArenaScene scene = ArenaScene::Find();
    if (!scene.combat) return false;
    const int placed = ArenaScene::PlaceSavedTeam();
    Log::Info("--place: " + std::to_string(placed) + " memons placed");
    // Tried whatever the number placed, even 0; Run decides whether the fight may start.
    return scene.combat->Run();
}

}  // namespace nk
