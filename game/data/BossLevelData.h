#pragma once

namespace nk {

// One boss level: health, damage of one hit, and the running kick count at which the boss
// rises to the next level (-1: it rises no more).
class BossLevelData {
public:
    int Hp = 0;
    int DPS = 0;
    int CountKicksNextLevel = 0;
    bool operator==(const BossLevelData&) const = default;
};

}  // namespace nk
