#pragma once

namespace nk {

// The combat values of a memon or of the memon a bottle opens into.
struct CombatMemonData {
    int Defense = 0;
    int Hp = 0;
    int Dps = 0;

    int MainValue() const { return Defense + Hp; }
    bool operator==(const CombatMemonData&) const = default;
};

}  // namespace nk
