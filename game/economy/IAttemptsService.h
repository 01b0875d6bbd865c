#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Owner.h"
#include "engine/rx/Observable.h"

namespace nk {

// Attempts and their regeneration: below 3 attempts one more comes every 1200 s of network time.
class IAttemptsService {
public:
    virtual ~IAttemptsService() = default;

    // Attempts that may be collected now; never negative.
    virtual int64_t GetCountAvailableAttempt() const = 0;
    virtual void CollectAvailableAttempts() = 0;
    virtual bool IsHasAvailableAttempt() const = 0;
    // The network time is known and regeneration runs.
    virtual bool IsInitialized() const = 0;
    // Seconds to the next attempt; 0 while the stock is full or the network time is unknown.
    virtual const ReactiveProperty<int64_t>& SecondsUntilAttempt() const = 0;
    // Runs the action now when initialised, else once when the service starts, while its owner lives.
    virtual void InvokeActionAfterLoaded(Owner owner, std::function<void()> action) = 0;

    // Raised once, when the network time is first known.
    Event<> Initialized;
};

}  // namespace nk
