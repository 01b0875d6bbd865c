/*
 * Implements the seeded generator and the two streams built on it, one for gameplay and one for
 * cosmetic draws. A seed is expanded into four state words, and integers, doubles and floats are
 * all derived from NextU64. Replaying a run needs the same seed and the same order of gameplay
 * draws.
 */
#include "engine/core/Random.h"

namespace nk {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::SetSeed(uint64_t seed) {
    // SplitMix advances the local seed on each pass, so the four words differ and can't all be
    // zero, a state the generator would never leave.
    for (auto& s : _s) s = SplitMix(seed);
}

uint64_t RandomGenerator::NextU64() {
    // Taken from the state before it is stepped below.
    const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int RandomGenerator::Next(int min, int max) {
    // An empty range uses up no draw, so the stream stays where it was.
    if (max <= min) return min;
    // Widened first because max - min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do {
        // With a span of 10 the limit ends in 610 and the top six values, 610 to 615, are drawn
        // again; each remainder is then equally likely.
        x = NextU64();
    } while (x >= limit);
    return static_cast<int>(min + static_cast<int64_t>(x % span));
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53.
double RandomGenerator::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

RandomGenerator& Random::Source() {
    static RandomGenerator source;
    return source;
}

RandomGenerator& Random::Cosmetic() {
    static RandomGenerator source(0x636f736d65746963ull);
    return source;
}

void Random::InitState(uint64_t seed) {
    Source().SetSeed(seed);
    // The XOR gives the two streams different seeds; with the same one they would produce
    // identical sequences.
    Cosmetic().SetSeed(seed ^ 0x636f736d65746963ull);
}

float Random::Value() {
    // 2^24 + 1 steps so that both 0 and 1 can come out.
    const uint64_t steps = (1u << 24) + 1;
    return static_cast<float>(static_cast<double>(Source().NextU64() % steps) / static_cast<double>(1u << 24));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

}  // namespace nk
