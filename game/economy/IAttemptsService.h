#pragma once

namespace nk {

// Attempts and their regeneration.
class IAttemptsService {
public:
    virtual ~IAttemptsService() = default;
};

}  // namespace nk
