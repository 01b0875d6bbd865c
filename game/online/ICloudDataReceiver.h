#pragma once
#include <functional>

#include "game/data/CsvTable.h"

namespace nk {

// A data asset that takes its values from the downloaded other-balance table.
class ICloudDataReceiver {
public:
    virtual ~ICloudDataReceiver() = default;
    virtual void SetCloudData(const StringGrid& parsedBalance) = 0;
};

// A receiver made of a function, for data assets that take the grid under their own name.
class CloudDataReceiver final : public ICloudDataReceiver {
public:
    explicit CloudDataReceiver(std::function<void(const StringGrid&)> receive)
        : _receive(std::move(receive)) {}
    void SetCloudData(const StringGrid& parsedBalance) override {
        if (_receive) _receive(parsedBalance);
    }

private:
    std::function<void(const StringGrid&)> _receive;
};

}  // namespace nk
