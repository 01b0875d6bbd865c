#pragma once
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace nk {

class RandomExtensions {
public:
    // True when a uniform draw in [0, 1] is below the chance.
    static bool ChanceBool(float chance);
    // startValue ... startValue + count - 1 in a random order.
    static std::vector<int> GetRandomList(int startValue, int count);

    // For n from the count down to 2: draw j in 0 ... n - 1 and swap elements j and n - 1.
    template <typename T>
    static void Shuffle(RandomGenerator& random, std::vector<T>& items) {
        for (int n = static_cast<int>(items.size()); n > 1; --n) {
            int j = random.Next(0, n);
            std::swap(items[j], items[n - 1]);
        }
    }
};

}  // namespace nk
