#pragma once

namespace nk {
// The side the player plays.
enum class TypeCharacter { Survivalist = 0, Boss = 1 };
}  // namespace nk
