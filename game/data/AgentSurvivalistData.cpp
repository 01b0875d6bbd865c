/*
 * Fills the default build order with eighteen fixed moves, each a create or an upgrade of one
 * building kind. Turrets and solar batteries are created in the list before their first upgrade,
 * while beds and the door are only upgraded.
 */
#include "game/data/AgentSurvivalistData.h"

namespace nk {

AgentSurvivalistData::AgentSurvivalistData() {
    // The two helpers keep the list below readable as pairs of action and building kind.
    const auto create = [](TypeBuilding type) { return MoveAgent(TypeMove::Create, type); };
    const auto upgrade = [](TypeBuilding type) { return MoveAgent(TypeMove::Upgrade, type); };
    MoveAgents = {
        create(TypeBuilding::Turret),       create(TypeBuilding::Turret),
        upgrade(TypeBuilding::Turret),      create(TypeBuilding::Turret),
        create(TypeBuilding::Turret),       create(TypeBuilding::Turret),
        upgrade(TypeBuilding::Bed),         upgrade(TypeBuilding::Bed),
        create(TypeBuilding::Turret),       create(TypeBuilding::SolarBattery),
        create(TypeBuilding::SolarBattery), upgrade(TypeBuilding::Turret),
        upgrade(TypeBuilding::Turret),      upgrade(TypeBuilding::Turret),
        upgrade(TypeBuilding::Door),        upgrade(TypeBuilding::Turret),
        upgrade(TypeBuilding::Turret),      upgrade(TypeBuilding::SolarBattery),
    };
}

}  // namespace nk
