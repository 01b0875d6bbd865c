#pragma once

namespace nk {

class Engine;

// Installs the game's services on the engine (they live as long as it does), with the network
// replaced as the launch options say, and loads the first scene.
void BootGame(Engine& engine);

}  // namespace nk
