#pragma once
#include "engine/core/Component.h"

namespace nk {

// Starts the game-services core and then its analytics data collection, once per instance of
// the scene that holds it (the loading scene). A core that fails to start is logged and the game
// goes on without data collection.
class InitServicesAnalytics final : public Component {
public:
    void Start() override;
};

}  // namespace nk
