#pragma once
#include <optional>
#include <string>

namespace nk {

class Engine;

// The game's version, as the start line and --version give it.
inline constexpr const char* kGameVersion = "0.1.0";
// The scene a boot starts in, before the first screen.
inline constexpr const char* kLoadingScene = "Loading";

// Installs the game's services on the engine (they live as long as it does), with the network
// replaced as the launch options say, logs the start line and loads the first scene.
void BootGame(Engine& engine);

// The start line of a booted game: version, data folder, seed, language and where the save came from.
std::string StartLine(Engine& engine);

// After a run: the save's failure message when saves were tried and not one was written.
std::optional<std::string> SavesAllFailed(Engine& engine);

}  // namespace nk
