#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class IGlobalTimeService;

// A debug component: downloads the network time when created and logs the clock on request.
class TimeTests : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGlobalTimeService> globalTimeService);
    void Awake() override;
    void CheckTime();

private:
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
};

}  // namespace nk
