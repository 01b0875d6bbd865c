#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace nk {

class BuildingBase;

// A child of a building that knows its building.
class TriggerBuildingSelf final : public Component {
public:
    void Run(BuildingBase& building);
    BuildingBase* GetBuilding() const { return _building.Get(); }

private:
    Ref<BuildingBase> _building;
};

}  // namespace nk
