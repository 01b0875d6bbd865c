#include "game/frame/Boot.h"

#include "engine/core/Engine.h"

namespace nk {

void BootGame(Engine& engine) { engine.LoadSceneImmediate("Loading"); }

}  // namespace nk
