#pragma once
#include "engine/core/Component.h"

namespace nk {

class GameCoreCamera;

// Stands in for a level's group of survivalist portraits until the match HUD is built: only the
// match camera the UI factory hands to each portrait. The real one replaces this file.
class SurvivalistIconGroup : public Component {
public:
    nk::GameCoreCamera* GameCoreCamera = nullptr;
};

}  // namespace nk
