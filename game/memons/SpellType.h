#pragma once

namespace nk {
enum class SpellType { Castling = 0, Merge = 1, Clone = 2 };
}  // namespace nk
