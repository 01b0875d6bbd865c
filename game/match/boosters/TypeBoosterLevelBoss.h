#pragma once

namespace nk {

// The boss level boosters' kinds, which are also their button slots.
enum class TypeBoosterLevelBoss { Defense = 0, Attack = 1, Speed = 2 };

}  // namespace nk
