#pragma once
#include <filesystem>
#include <optional>

#include "engine/core/Math.h"
#include "engine/driver/ScriptDriver.h"
#include "game/data/UserData.h"
#include "game/frame/LoadingGame.h"
#include "game/frame/WelcomeWindow.h"
#include "game/ui/WindowBase.h"
#include "support/GameHarness.h"

namespace nk {

// Writes data into the save file as the game leaves it once past the first start: with the
// welcome window shown.
void WriteShownSave(const std::filesystem::path& file, UserData data = {});

// The first start's welcome window passed as a new player passes it: once it has faded in, a tap
// on Continue. False when no welcome window waits.
inline bool PassWelcome(GameHarness& harness) {
    if (!LoadingGame::WaitingForContinue()) return false;
    harness.Advance(WindowBase::DefaultDurationEmerging + 0.1);
    GameObject* button = harness.TryFind(WelcomeWindow::ContinuePath);
    std::optional<Vector2> point = button ? ScriptDriver::CenterOf(*button) : std::nullopt;
    if (!point) return false;
    ScriptDriver::TapAt(harness.GetEngine(), *point);
    return !LoadingGame::WaitingForContinue();
}

}  // namespace nk
