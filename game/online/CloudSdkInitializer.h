#pragma once
#include "engine/core/Component.h"

namespace nk {

// Starts the cloud SDK once, when the loading scene is built: asks it to check its dependencies
// and, when the answer comes back on the main thread, makes its app object and switches crash
// reports on. Missing dependencies are only logged; the game goes on without the SDK.
class CloudSdkInitializer final : public Component {
public:
    void Awake() override;
};

}  // namespace nk
