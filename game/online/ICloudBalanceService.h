#pragma once

namespace nk {

// Downloads the remote balance tables and hands them to the static data.
class ICloudBalanceService {
public:
    virtual ~ICloudBalanceService() = default;
};

}  // namespace nk
