#pragma once
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "game/frame/RandomExtensions.h"

namespace nk {

// Random picks and shuffles of lists, drawn from the game's seeded source.
class ExtensionsList {
public:
    // A uniformly drawn element, or null for an empty list.
    template <typename T>
    static T* GetRandomItemClass(std::vector<T>& items) {
        if (items.empty()) return nullptr;
        return &items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
    }
    template <typename T>
    static const T* GetRandomItemClass(const std::vector<T>& items) {
        if (items.empty()) return nullptr;
        return &items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
    }
    // A uniformly drawn element; the list must not be empty.
    template <typename T>
    static T GetRandomItemStruct(const std::vector<T>& items) {
        if (items.empty()) throw std::invalid_argument("cannot draw an item from an empty list");
        return items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
    }
    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        RandomExtensions::Shuffle(Random::Source(), items);
    }
};

}  // namespace nk
