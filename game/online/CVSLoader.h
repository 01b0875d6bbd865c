#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace nk {

class IHttpClient;
class IRunnerCoroutine;

// Fetches one published sheet as CSV text over HTTP GET.
class CVSLoader {
public:
    static constexpr double kTimeoutSeconds = 10;
    // A balance table is a few kilobytes; an answer this large is not one.
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    using SheetLoaded = std::function<void(const std::string& body)>;

    explicit CVSLoader(std::shared_ptr<IHttpClient> httpClient);

    // Starts the raw download on the host runnerCor (so it finishes even if the caller's object
    // goes) and waits until it ends.
    Routine DownloadTable(std::string url, SheetLoaded onSheetLoadedAction, IRunnerCoroutine& runnerCor);
    // Calls back with the whole body on success; a connection or HTTP error, a time-out or an
    // oversized answer is logged as an error and calls nothing.
    Routine DownloadRawCvsTable(std::string actualUrl, SheetLoaded callback);

    // Whether any request of this run got an answer from a server (an HTTP error status counts).
    bool HasAnswered() const { return _state->answered; }

private:
    struct State {
        bool answered = false;
    };
    static Routine Raw(std::shared_ptr<IHttpClient> httpClient, std::shared_ptr<State> state, std::string url,
                       SheetLoaded callback);

    std::shared_ptr<IHttpClient> _httpClient;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace nk
