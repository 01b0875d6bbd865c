#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace nk {

// Downloads the remote balance tables and hands them to the static data.
class ICloudBalanceService {
public:
    virtual ~ICloudBalanceService() = default;
    // Downloads the six tables one after another; onComplete runs after the last (at once when no
    // remote tables are set up).
    virtual void LoadData(std::function<void()> onComplete) = 0;
    // One table each; the routine ends when its download has succeeded or failed.
    virtual Routine LoadNightBalanceCor() = 0;
    virtual Routine LoadUpgradeValueCor() = 0;
    virtual Routine LoadBuildingUpgradePrice() = 0;
    virtual Routine LoadLevelsBossCor() = 0;
    virtual Routine LoadConditionBuildingCor() = 0;
    virtual Routine LoadOtherBalanceCor() = 0;
    virtual Routine LoadAbTestNightBalanceCor() = 0;
    // The night table's version number (parses that table first if needed).
    virtual int GetNumberVersionNightBalance() = 0;

    // Whether remote tables are set up at all; without them nothing is ever downloaded.
    virtual bool IsRemoteConfigured() const = 0;
    // Whether any download of this run got an answer from the server (the device is online).
    virtual bool HasAnswered() const = 0;

    // LoadData's progress: the part of its six tables done, 0 to 1.
    Event<float> LoadDataProgress;
};

}  // namespace nk
