#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class AgentBossesFactory;

// Stands in for the row of boss portraits until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class BossIconGroup final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/BossIconGroup";

    void Run(AgentBossesFactory& factory);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
