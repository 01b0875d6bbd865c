#pragma once

namespace nk {

class Engine;

// Wires the game's services into the engine and loads the first scene.
void BootGame(Engine& engine);

}  // namespace nk
