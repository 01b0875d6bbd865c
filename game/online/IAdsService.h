#pragma once

namespace nk {

// Rewarded, interstitial and banner ads.
class IAdsService {
public:
    virtual ~IAdsService() = default;
};

}  // namespace nk
