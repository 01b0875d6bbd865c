#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "game/data/CombatMemonData.h"

namespace nk {

// One owned memon. Two memons are the same only when every field, the Guid included, matches.
class MemonData {
public:
    int Number = 0;
    int64_t TimeCreated = 0;
    int NumberTier = 1;
    int Defense = 0;
    int Hp = 0;
    int Dps = 0;
    std::string Guid;

    MemonData() { GenerateGuid(); }
    // For readers that fill in the Guid themselves; draws nothing.
    struct NoGuid {};
    explicit MemonData(NoGuid) {}

    int MainValue() const { return Defense + Hp; }
    void SetCombatData(const CombatMemonData& data);
    CombatMemonData GetCombatMemonData() const;
    MemonData& GenerateGuid();
    MemonData Copy() const { return *this; }
    size_t Hash() const;

    bool operator==(const MemonData&) const = default;

    // A random lower-case UUID (version 4 layout) from the game's random source.
    static std::string NewGuid();
};

}  // namespace nk

template <>
struct std::hash<nk::MemonData> {
    size_t operator()(const nk::MemonData& memon) const noexcept { return memon.Hash(); }
};
