#pragma once

namespace nk {

// Creates characters, buildings and match objects from their resource paths.
class IGameFactoryService {
public:
    virtual ~IGameFactoryService() = default;
};

}  // namespace nk
