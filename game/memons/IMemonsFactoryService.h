#pragma once

namespace nk {

// The memon collection.
class IMemonsFactoryService {
public:
    virtual ~IMemonsFactoryService() = default;
    // A won night's memon; returns how many memons the result window shows.
    virtual int CollectWinLevelMemon(int numberLevel) = 0;
};

}  // namespace nk
