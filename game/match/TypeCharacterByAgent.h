#pragma once

namespace nk {
// Who drives a character: the player or the computer.
enum class TypeCharacterByAgent { Mine = 0, Agent = 1 };
}  // namespace nk
