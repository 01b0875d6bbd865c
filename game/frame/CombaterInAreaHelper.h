#pragma once
#include <utility>
#include <vector>

namespace nk {

class CombaterInAreaHelper {
public:
    static constexpr int kRows = 5;
    // The arena rows 0 to 4 as (row, distance to myRow), nearest first; ties keep the lower row first.
    static std::vector<std::pair<int, int>> GetRowPriority(int myRow);
};

}  // namespace nk
