#pragma once

namespace nk {
// What a flying gift holds.
enum class TypeFlyingGift { Coins = 0, Energy = 1, CoinsAndEnergy = 2 };
}  // namespace nk
