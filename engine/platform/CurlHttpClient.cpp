/*
 * Fetches http and https addresses with libcurl, one thread per accepted request. Get checks the
 * address, starts a thread that performs the blocking transfer in Run, and hands back a shared
 * request that the thread completes with the response. Aborting works through a flag on that
 * request, which libcurl's progress callback polls during the transfer. The list of workers is
 * guarded by a mutex; finished threads are joined at the next Get, and the remaining ones in the
 * destructor.
 */
#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace nk {
namespace {

// What both libcurl callbacks get as their user pointer. It lives on Run's stack, which is enough
// because easyPerform returns only when the transfer is over.
struct Transfer {
    HttpRequest* request;
    std::string body;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit; one of exactly
    // kMaxBodyBytes still passes. The flag lets Run tell this case from other write errors.
    if (transfer->body.size() + bytes > CurlHttpClient::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which Run reports as
// Aborted.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->request->AbortRequested() ? 1 : 0;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// libcurl is opened on the first request, not at start: it pulls in TLS, Kerberos and LDAP,
// a good part of a headless start that asks nothing of the network.
struct CurlApi {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    std::string error;  // why it could not be opened; empty when it was
};

template <typename F>
bool Find(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) error = std::string("libcurl.so.4 has no ") + name;
    return out != nullptr;
}

// Opened once (by its soname, from the system's library folders) for every client.
const CurlApi& Curl() {
    // The static's initializer runs once even when several workers arrive together; the others
    // wait for it. A failure is kept as well, so later requests get the same error without another
    // try.
    static const CurlApi api = [] {
        CurlApi a;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = dlerror();
            a.error = std::string("the HTTP library libcurl.so.4 is missing (install libcurl4): ") +
                      (reason ? reason : "cannot open it");
            return a;
        }
        if (!Find(library, "curl_global_init", a.globalInit, a.error) ||
            !Find(library, "curl_easy_init", a.easyInit, a.error) ||
            !Find(library, "curl_easy_setopt", a.easySetopt, a.error) ||
            !Find(library, "curl_easy_perform", a.easyPerform, a.error) ||
            !Find(library, "curl_easy_getinfo", a.easyGetinfo, a.error) ||
            !Find(library, "curl_easy_cleanup", a.easyCleanup, a.error) ||
            !Find(library, "curl_easy_strerror", a.easyStrerror, a.error)) {
            dlclose(library);
            // A fresh record, so that no pointer into the library just closed gets out.
            CurlApi missing;
            missing.error = a.error;
            return missing;
        }
        if (a.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) a.error = "cannot start libcurl";
        return a;  // stays open for the life of the process
    }();
    return api;
}

HttpResponse Run(HttpRequest& request, const std::string& url, double timeoutSeconds) {
    HttpResponse response;
    const CurlApi& api = Curl();
    // Must come before any call through the table: its pointers are null when the library could
    // not be opened.
    if (!api.error.empty()) {
        response.result = HttpResponse::Result::NetworkError;
        response.error = api.error;
        return response;
    }
    CURL* curl = api.easyInit();
    if (!curl) {
        response.error = "cannot start the HTTP client";
        return response;
    }
    Transfer transfer{&request, {}, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const bool secure = Lower(url).rfind("https://", 0) == 0;
    // Rounded up and held to at least 1 ms, because libcurl takes 0 as no time limit. 2.5 s
    // becomes 2500, 0.0004 s becomes 1, and so does a zero or negative timeout.
    long timeoutMs = static_cast<long>(std::max(1.0, std::ceil(timeoutSeconds * 1000.0)));

    api.easySetopt(curl, CURLOPT_URL, url.c_str());
    api.easySetopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its timeouts, which would not suit transfers running on
    // several threads.
    api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // A secure request never continues over plain http.
    api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    api.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api.easySetopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    api.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only when this is 0; without it an abort would go
    // unnoticed until the transfer ended.
    api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    api.easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    CURLcode code = api.easyPerform(curl);
    long status = 0;
    // Read before the cleanup, which frees the handle. It stays 0 when no response arrived, for
    // instance after a failed connection.
    api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api.easyCleanup(curl);

    response.status = status;
    if (code == CURLE_OK) {
        // libcurl counts any completed exchange as CURLE_OK, so a 404 arrives here and must be
        // sorted out by its status. Its body is kept too, for callers that want the server's
        // explanation.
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
                             : (errorBuffer[0] ? std::string(errorBuffer) : api.easyStrerror(code));
    }
    return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient() = default;

// Blocks until every worker has ended. All requests are aborted before the first join, so the
// threads wind down side by side rather than one after another.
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
    // The host is cut out in steps: "localhost:8080/x?y" loses its path here, giving
    // "localhost:8080", and its port below, giving "localhost".
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    // Whatever stands before the last @ is user info, not the host, so a local name placed there
    // does not make the address local.
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // A bracketed IPv6 host contains colons itself, so it ends at its bracket instead of at the
    // first colon. With no closing bracket, npos + 1 wraps to 0 and the host becomes empty, which
    // is refused.
    if (!host.empty() && host[0] == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return true;
    reason = "plain http is only allowed to this machine";
    return false;
}

// Joins the threads whose requests are done. Completing the request is the last thing a worker
// does, so these joins are short, and they run outside the lock.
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

// Returns without waiting for the network. A refused address gives a request that is already
// complete with an error, and no thread is started for it.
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
    // The thread holds its own reference to the request and its own copy of the address, so the
    // caller may drop both while the transfer runs.
    std::thread thread(
        [request, url, timeoutSeconds] { request->Complete(Run(*request, url, timeoutSeconds)); });
    std::lock_guard<std::mutex> lock(_mutex);
    _workers.push_back(Worker{std::move(thread), request});
    return request;
}

}  // namespace nk
