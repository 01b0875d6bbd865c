#pragma once
#include <string>

namespace nk {

// How an HTTP GET ended.
struct HttpResponse {
    enum class Result { Success, NetworkError, HttpError, TimedOut, Aborted };
    Result result = Result::NetworkError;
    long status = 0;  // the HTTP status, 0 when none arrived
    std::string body;
    std::string error;  // why it failed
    bool Ok() const { return result == Result::Success; }
};

}  // namespace nk
