/*
 * Copies combat stats into and out of a memon, hashes it, and gives it a random identity.
 */
#include "game/data/MemonData.h"

#include "engine/core/Random.h"

namespace nk {

void MemonData::SetCombatData(const CombatMemonData& data) {
    Defense = data.Defense;
    Hp = data.Hp;
    Dps = data.Dps;
}

CombatMemonData MemonData::GetCombatMemonData() const {
    return CombatMemonData{Defense, Hp, Dps};
}

MemonData& MemonData::GenerateGuid() {
    Guid = NewGuid();
    return *this;
}

// Mixes in the same seven fields that operator== compares. Each step depends on the seed so far,
// so the order of the calls is part of the result.
size_t MemonData::Hash() const {
    size_t seed = 0;
    auto mix = [&seed](size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); };
    mix(std::hash<int>{}(Number));
    mix(std::hash<int64_t>{}(TimeCreated));
    mix(std::hash<int>{}(NumberTier));
    mix(std::hash<int>{}(Defense));
    mix(std::hash<int>{}(Hp));
    mix(std::hash<int>{}(Dps));
    mix(std::hash<std::string>{}(Guid));
    return seed;
}

// Takes two 64-bit draws from the cosmetic random source, so default-constructing a memon also
// advances that source.
std::string MemonData::NewGuid() {
    auto& source = Random::Cosmetic();
    uint64_t high = source.NextU64();
    uint64_t low = source.NextU64();
    // Replaces bits 12 to 15, so the third group starts with 4.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // Forces the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;    // RFC 4122 variant
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    // Writes the lowest nibbles of value, highest first. Bits above them are ignored, which is why
    // the shifted values below need no mask.
    auto put = [&](uint64_t value, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) out.push_back(digits[(value >> (4 * i)) & 0xF]);
    };
    put(high >> 32, 8);
    out.push_back('-');
    put(high >> 16, 4);
    out.push_back('-');
    put(high, 4);
    out.push_back('-');
    put(low >> 48, 4);
    out.push_back('-');
    put(low, 12);
    return out;
}

}  // namespace nk
