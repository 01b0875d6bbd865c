#pragma once

namespace nk {

// The memon collection.
class IMemonsFactoryService {
public:
    virtual ~IMemonsFactoryService() = default;
};

}  // namespace nk
