#pragma once
#include <atomic>

#include "engine/platform/HttpResponse.h"

namespace nk {

// One GET in flight. A worker thread fills the response and then sets done; the main thread
// reads the response only once IsDone() is true (a routine waits with WaitUntil).
class HttpRequest {
public:
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // Valid once IsDone().
    const HttpResponse& Response() const { return _response; }
    // Ends the transfer soon; the response then reads Aborted.
    void Abort() { _abort.store(true, std::memory_order_relaxed); }
    bool AbortRequested() const { return _abort.load(std::memory_order_relaxed); }

    // For the client that runs it.
    void Complete(HttpResponse response) {
        _response = std::move(response);
        _done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> _done{false};
    std::atomic<bool> _abort{false};
    HttpResponse _response;
};

}  // namespace nk
