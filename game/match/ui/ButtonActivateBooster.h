#pragma once

#include <functional>
#include <string>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

struct ActiveStateBoosterBossData;

// Stands in for a boss booster button until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class ButtonActivateBooster final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/ActivateBossBoosterButton";

    void Run(const ActiveStateBoosterBossData& data, std::function<void()> actionBooster,
             const std::string& iconBooster);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
