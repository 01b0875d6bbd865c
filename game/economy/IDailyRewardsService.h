#pragma once

namespace nk {

// The daily reward track.
class IDailyRewardsService {
public:
    virtual ~IDailyRewardsService() = default;
};

}  // namespace nk
