#pragma once

namespace nk {
// The first six after None are playable.
enum class SurvivalistType { None = 0, Draco = 1, Rennie = 2, Jay = 3, Muzzle = 4, Boogie = 5, Penny = 6, Leather = 7, Billy = 8, Lucius = 9 };
}  // namespace nk
