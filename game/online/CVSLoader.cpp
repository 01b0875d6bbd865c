/*
 * Fetches a sheet in a coroutine on the runner and passes the body to a callback. The work sits in
 * the static Raw, which holds the client and the shared State itself and so does not need the
 * loader to outlive it.
 */
#include "game/online/CVSLoader.h"

#include "engine/core/Log.h"
#include "engine/platform/IHttpClient.h"
#include "engine/platform/Settings.h"
#include "game/frame/IRunnerCoroutine.h"

namespace nk {

CVSLoader::CVSLoader(std::shared_ptr<IHttpClient> httpClient) : _httpClient(std::move(httpClient)) {}

Routine CVSLoader::DownloadTable(std::string url, SheetLoaded onSheetLoadedAction,
                                 IRunnerCoroutine& runnerCor) {
    // The argument is evaluated first, so the download starts when DownloadTable is called, not
    // when its routine is first awaited. The lambda captures nothing: the handle is a parameter
    // and lives in the coroutine, while the closure is gone after this statement.
    return [](RoutineHandle handle) -> Routine {
        auto done = WaitFor(handle);
        co_await done;
    }(runnerCor.StartCoroutine(DownloadRawCvsTable(std::move(url), std::move(onSheetLoadedAction))));
}

Routine CVSLoader::DownloadRawCvsTable(std::string actualUrl, SheetLoaded callback) {
    return Raw(_httpClient, _state, std::move(actualUrl), std::move(callback));
}

Routine CVSLoader::Raw(std::shared_ptr<IHttpClient> httpClient, std::shared_ptr<State> state, std::string url,
                       SheetLoaded callback) {
    if (!httpClient) co_return;
    auto request = httpClient->Get(url, Settings::GetNumber("balanceRequestTimeoutSeconds", kTimeoutSeconds));
    auto answered = WaitUntil([r = request.get()] { return r->IsDone(); });
    co_await answered;
    // Noted before the checks below, so an answer that is then refused still counts as being
    // online.
    const HttpResponse& response = request->Response();
    if (response.result == HttpResponse::Result::Success ||
        response.result == HttpResponse::Result::HttpError)
        state->answered = true;
    if (!response.Ok()) {
        Log::Error(
            Str("Balance table ", url, ": ",
                response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error));
        co_return;
    }
    // A body of exactly 1048576 bytes passes; one byte more is refused.
    if (response.body.size() > kMaxBodyBytes) {
        Log::Error(
            Str("Balance table ", url, ": the answer of ", response.body.size(), " bytes is too large"));
        co_return;
    }
    // The body belongs to the request, which ends with this routine, so a callback that needs the
    // text later must copy it.
    if (callback) callback(response.body);
}

}  // namespace nk
