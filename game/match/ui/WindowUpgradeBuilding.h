#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class BuildingBase;

// Stands in for the building upgrade window until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class WindowUpgradeBuilding final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/WindowUpgradeBuilding";

    void Open(BuildingBase& buildingBase);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
