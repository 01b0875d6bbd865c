#pragma once
#include "game/online/ICloudBalanceService.h"

namespace nk {

// Stands in until the service is built: there is nothing to download, so it is done at once.
class CloudBalanceServicePlaceholder final : public ICloudBalanceService {
public:
    void LoadData(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
};

}  // namespace nk
