#pragma once
#include <functional>
#include <string>

#include "engine/platform/IHttpClient.h"

namespace nk {

// Answers every GET at once, from a function of the URL: for offline runs and a fixed network time.
class StubHttpClient final : public IHttpClient {
public:
    using Responder = std::function<HttpResponse(const std::string& url)>;
    explicit StubHttpClient(Responder responder) : _responder(std::move(responder)) {}

    std::shared_ptr<HttpRequest> Get(const std::string& url, double) override {
        auto request = std::make_shared<HttpRequest>();
        request->Complete(_responder(url));
        return request;
    }

    // Every request fails as with no network.
    static std::shared_ptr<StubHttpClient> Offline() {
        return std::make_shared<StubHttpClient>([](const std::string&) {
            HttpResponse response;
            response.result = HttpResponse::Result::NetworkError;
            response.error = "offline";
            return response;
        });
    }
    // Every request answers 200 with the body.
    static std::shared_ptr<StubHttpClient> Answer(std::string body) {
        return std::make_shared<StubHttpClient>([body = std::move(body)](const std::string&) {
            HttpResponse response;
            response.result = HttpResponse::Result::Success;
            response.status = 200;
            response.body = body;
            return response;
        });
    }

private:
    Responder _responder;
};

}  // namespace nk
