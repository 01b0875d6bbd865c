#pragma once

namespace nk {

// One value of a weighted picker with its weight and its cumulative weight.
template <typename T>
struct WeightedChance {
    T Value{};
    float Weight = 0;
    float AdjustedWeight = 0;
};

}  // namespace nk
