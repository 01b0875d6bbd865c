#pragma once
#include <vector>

#include "game/memons/IMemonsFactoryService.h"

namespace nk {

// Stands in until the service is built: it keeps which nights asked for their memon.
class MemonsFactoryServicePlaceholder final : public IMemonsFactoryService {
public:
    static constexpr int CountMemonsWin = 2;

    int CollectWinLevelMemon(int numberLevel) override {
        CollectWinLevelMemonCalls.push_back(numberLevel);
        return CountMemonsWin;
    }

    std::vector<int> CollectWinLevelMemonCalls;
};

}  // namespace nk
