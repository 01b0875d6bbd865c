#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class IGlobalTimeService;

// A scene component that starts the download of the network time when it is created.
class LoaderGlobalTime : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGlobalTimeService> globalTimeService);
    void Awake() override;

private:
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
};

}  // namespace nk
