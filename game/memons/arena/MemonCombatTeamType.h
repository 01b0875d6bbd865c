#pragma once

namespace nk {

// The two sides of the arena: the player's and the bot's.
enum class MemonCombatTeamType { My = 0, Enemy = 1 };

}  // namespace nk
