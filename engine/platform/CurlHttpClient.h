#pragma once
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/IHttpClient.h"

namespace nk {

// libcurl on a worker thread per request. TLS peers and host names are always verified; only
// http and https are spoken, and plain http only to this machine. The destructor aborts what is
// still running and waits for it.
class CurlHttpClient final : public IHttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 32u << 20;

    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds) override;

    // Whether a URL may be fetched, and why not.
    static bool IsAllowedUrl(const std::string& url, std::string& reason);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<HttpRequest> request;
    };
    void ReapFinished();

    std::mutex _mutex;
    std::vector<Worker> _workers;
};

}  // namespace nk
