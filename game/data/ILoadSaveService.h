#pragma once
#include "game/data/UserData.h"

namespace nk {

// Holds the one save tree and writes and reads the save file. A load replaces the whole tree:
// read UserData() at every access and keep no reference to a sub-record across calls.
class ILoadSaveService {
public:
    virtual ~ILoadSaveService() = default;
    virtual nk::UserData& UserData() = 0;
    virtual void SetUserData(nk::UserData data) = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

}  // namespace nk
