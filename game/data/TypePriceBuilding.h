#pragma once

namespace nk {
// What a building level costs in: both currencies, coins only or energy only.
enum class TypePriceBuilding { All = 0, OnlyCoins = 1, OnlyEnergy = 2 };
}  // namespace nk
