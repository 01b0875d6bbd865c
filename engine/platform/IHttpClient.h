#pragma once
#include <memory>
#include <string>

#include "engine/platform/HttpRequest.h"

namespace nk {

// HTTP GET with a time-out, run off the main thread.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // Starts the request at once; never blocks. A time-out ends it as TimedOut.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds) = 0;
};

}  // namespace nk
