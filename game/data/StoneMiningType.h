#pragma once

namespace nk {
// The ore of a stone mine; the building type is this value + 4.
enum class StoneMiningType { None = 1, Copper = 2, Silver = 3, Gold = 4, Diamond = 5 };
}  // namespace nk
