#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Owner.h"
#include "game/frame/DateTime.h"

namespace nk {

// The network-corrected clock: the server's time of the answer, plus the game time since, plus the
// device zone's standard offset; the device's UTC time until an answer arrives.
class IGlobalTimeService {
public:
    virtual ~IGlobalTimeService() = default;
    // Starts the download on the routine host.
    virtual void LoadTime() = 0;
    virtual DateTime GetCurrentDateTime() const = 0;
    virtual bool IsCompleteLoaded() const = 0;
    virtual void SetIsCompleteLoaded(bool value) = 0;
    // The server's UTC time now, in Unix seconds.
    virtual int64_t GetServerTimeUtcSeconds() const = 0;
    // Whole seconds from 0001-01-01 to GetCurrentDateTime(): the instants kept in the save.
    virtual int64_t GetCurrentTotalSeconds() const = 0;
    // Runs the action now when loaded, else after every later successful download while its
    // owner lives.
    virtual void InvokeActionAfterLoaded(Owner owner, std::function<void()> action) = 0;

    // Raised after each successful download.
    Event<> LoadedTime;
};

}  // namespace nk
