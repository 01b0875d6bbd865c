#pragma once

namespace nk {

// The running night.
class IGameCoreService {
public:
    virtual ~IGameCoreService() = default;
};

}  // namespace nk
