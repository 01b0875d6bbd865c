#include "game/frame/RandomExtensions.h"

#include <cstddef>

namespace nk {

bool RandomExtensions::ChanceBool(float chance) {
    return Random::Value() < chance;
}

std::vector<int> RandomExtensions::GetRandomList(int startValue, int count) {
    std::vector<int> items;
    items.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) items.push_back(startValue + i);
    // A generator of its own, seeded from the game's source so a seeded run repeats.
    RandomGenerator random(Random::Source().NextU64());
    Shuffle(random, items);
    return items;
}

}  // namespace nk
