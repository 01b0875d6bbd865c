#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace nk {

// A small, portable generator (xoshiro256**): the same seed gives the same sequence everywhere.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x6e6b2d6e69676874ull) { SetSeed(seed); }
    void SetSeed(uint64_t seed);
    uint64_t NextU64();
    // Integer in [min, max); returns min when max <= min.
    int Next(int min, int max);
    int Next(int max) { return Next(0, max); }
    // Double in [0, 1).
    double NextDouble();

private:
    uint64_t _s[4];
};

// The seeded sources of the run. Gameplay draws (Value, Range, Source) come from one stream;
// draws that do not touch the simulation (Guids, generated names, UI) come from Cosmetic, so a
// new draw in the UI never shifts a night. One seed sets both.
class Random {
public:
    static void InitState(uint64_t seed);
    // Float in [0, 1], 1 included.
    static float Value();
    // Integer in [min, max), max excluded; min when max <= min.
    static int Range(int min, int max) { return Source().Next(min, max); }
    // Float in [min, max], both included.
    static float Range(float min, float max);
    static RandomGenerator& Source();
    static RandomGenerator& Cosmetic();
};

template <typename T>
void Shuffle(std::vector<T>& items, RandomGenerator& source) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        int j = source.Next(0, i + 1);
        std::swap(items[i], items[j]);
    }
}

}  // namespace nk
