/*
 * Load leaves the data as it is and nothing touches the disk, so tests can set the public fields
 * directly and read the save count.
 */
#pragma once
#include "game/data/ILoadSaveService.h"

namespace nk::test {

// The save tree in memory, counting saves.
class FakeLoadSaveService final : public ILoadSaveService {
public:
    nk::UserData& UserData() override { return data; }
    void SetUserData(nk::UserData d) override { data = std::move(d); }
    void Save() override { ++saves; }
    void Load() override {}
    void Enable() override {}
    void Disable() override {}

    nk::UserData data;
    int saves = 0;
};

}  // namespace nk::test
