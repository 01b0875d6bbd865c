#pragma once
#include "engine/core/Ref.h"

namespace nk {

class Combat;
class GameObject;
class MemonCombatTeam;

// The arena scene "MemonCombatScene", built in code: the two grids facing each other, the names,
// the enemy flag, the placement panel with its start button and the fight panel.
struct ArenaScene {
    static constexpr const char* Name = "MemonCombatScene";

    Ref<Combat> combat;
    Ref<MemonCombatTeam> mine;
    Ref<MemonCombatTeam> enemy;
    Ref<GameObject> rootUI;

    static ArenaScene Build();
    // The arena of the current scene, when one is loaded.
    static ArenaScene Find();
    // Puts the saved combat team on the first open places of the player's grid in team order, as
    // a player's drags would. Returns how many memons were placed.
    static int PlaceSavedTeam();
};

}  // namespace nk
