#pragma once

namespace nk {

// The random source of a weighted picker.
class IRandomizationProvider {
public:
    virtual ~IRandomizationProvider() = default;
    virtual double NextRandomValue() = 0;
};

}  // namespace nk
