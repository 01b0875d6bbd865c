#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace nk {
namespace {

struct Transfer {
    HttpRequest* request;
    std::string body;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > CurlHttpClient::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->request->AbortRequested() ? 1 : 0;
}

std::string Lower(std::string text) {
    for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse Run(HttpRequest& request, const std::string& url, double timeoutSeconds) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start the HTTP client";
        return response;
    }
    Transfer transfer{&request, {}, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const bool secure = Lower(url).rfind("https://", 0) == 0;
    long timeoutMs = static_cast<long>(std::max(1.0, std::ceil(timeoutSeconds * 1000.0)));

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // A secure request never continues over plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    response.status = status;
    if (code == CURLE_OK) {
        if (status >= 400) {
            response.result = HttpResponse::Result::HttpError;
            response.error = "HTTP status " + std::to_string(status);
        } else {
            response.result = HttpResponse::Result::Success;
        }
        response.body = std::move(transfer.body);
        return response;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        response.result = HttpResponse::Result::TimedOut;
        response.error = "no answer within " + std::to_string(timeoutMs) + " ms";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.result = HttpResponse::Result::Aborted;
        response.error = "aborted";
    } else {
        response.result = HttpResponse::Result::NetworkError;
        response.error = transfer.tooLarge
                             ? "the answer is too large"
                             : (errorBuffer[0] ? std::string(errorBuffer) : curl_easy_strerror(code));
    }
    return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    EnsureCurl();
}

CurlHttpClient::~CurlHttpClient() {
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        workers = std::move(_workers);
    }
    for (auto& worker : workers) worker.request->Abort();
    for (auto& worker : workers)
        if (worker.thread.joinable()) worker.thread.join();
}

bool CurlHttpClient::IsAllowedUrl(const std::string& url, std::string& reason) {
    const std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0) return true;
    if (lower.rfind("http://", 0) != 0) {
        reason = "only http and https addresses are fetched";
        return false;
    }
    std::string rest = lower.substr(7);
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (!host.empty() && host[0] == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return true;
    reason = "plain http is only allowed to this machine";
    return false;
}

void CurlHttpClient::ReapFinished() {
    std::vector<Worker> finished;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto split = std::stable_partition(_workers.begin(), _workers.end(),
                                           [](const Worker& w) { return !w.request->IsDone(); });
        std::move(split, _workers.end(), std::back_inserter(finished));
        _workers.erase(split, _workers.end());
    }
    for (auto& worker : finished)
        if (worker.thread.joinable()) worker.thread.join();
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, double timeoutSeconds) {
    ReapFinished();
    auto request = std::make_shared<HttpRequest>();
    std::string reason;
    if (!IsAllowedUrl(url, reason)) {
        HttpResponse refused;
        refused.result = HttpResponse::Result::NetworkError;
        refused.error = reason;
        request->Complete(std::move(refused));
        return request;
    }
    std::thread thread(
        [request, url, timeoutSeconds] { request->Complete(Run(*request, url, timeoutSeconds)); });
    std::lock_guard<std::mutex> lock(_mutex);
    _workers.push_back(Worker{std::move(thread), request});
    return request;
}

}  // namespace nk
