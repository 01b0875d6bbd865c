#pragma once
#include <functional>

namespace nk {

// Downloads the remote balance tables and hands them to the static data.
class ICloudBalanceService {
public:
    virtual ~ICloudBalanceService() = default;
    // Downloads the six tables one after another; onComplete runs after the last.
    virtual void LoadData(std::function<void()> onComplete) = 0;
};

}  // namespace nk
