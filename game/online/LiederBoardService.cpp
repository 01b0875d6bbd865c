/*
 * Sends the signed-in player's row to the database and fills the leaderboard window from the same
 * node. The constructor subscribes to the cups and user name events, and either one writes a whole
 * row through UploadRow under the user's id. Reading runs the other way: ShowLiederboardWindow
 * creates the window first, then LoadAllLiederUserDatas queries the top rows, parses them and
 * passes the list to the window, or has it closed when the read fails.
 */
#include "game/online/LiederBoardService.h"

#include "engine/core/Log.h"
#include "game/data/IStatsService.h"
#include "game/menu/LiederboardWindow.h"
#include "game/online/AuthService.h"
#include "game/online/RealtimeDatabaseService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

LiederBoardService::LiederBoardService(std::shared_ptr<AuthService> authService,
                                       std::shared_ptr<IStatsService> statsService,
                                       std::shared_ptr<RealtimeDatabaseService> realtimeDatabaseService,
                                       std::shared_ptr<IUIFactoryService> uiFactoryService)
    : _authService(std::move(authService)),
      _statsService(std::move(statsService)),
      _realtimeDatabaseService(std::move(realtimeDatabaseService)),
      _uiFactoryService(std::move(uiFactoryService)) {
    // Both handlers take the changed value from the event and the other one from the stats
    // service, so the row is complete whichever of the two changed.
    _cupsChanged = _statsService->CountCupsChanged.Subscribe([this](int cups) {
        UploadRow(LiederUserData{_statsService->UserName(), cups});
    });
    _userNameChanged = _statsService->UserNameChanged.Subscribe([this](std::string name) {
        UploadRow(LiederUserData{std::move(name), _statsService->CountCups()});
    });
}

void LiederBoardService::UploadRow(const LiederUserData& row) {
    // The row is stored under the user id, so nothing can be written before sign-in. The skipped
    // row is not queued here; a later change while signed in sends the values current by then.
    if (!_authService->IsAuth()) return;
    const std::string uid = _authService->GetUserId();
    // the outcome changes nothing: the next change writes the whole row again
    _realtimeDatabaseService->SetRawJsonValueAsync(
        row.ToJson(), {NameNodeLiederboardAll, uid}, _lifetime, [uid](bool ok, const std::string& error) {
            if (!ok) Log::Warning(Str("Leaderboard: the row of ", uid, " was not written: ", error));
        });
}

void LiederBoardService::ShowLiederboardWindow() {
    auto* window = _uiFactoryService->CreateElementUI<LiederboardWindow>(LiederboardWindowPath);
    // Without a window there is nobody to show the rows to, so the query is not made.
    if (!window) return;
    Ref<LiederboardWindow> ref(*window);
    // the window owns the answer: once it is closed a late answer reaches nothing
    LoadAllLiederUserDatas(
        *window,
        [ref](const Rows& rows) {
            if (ref) ref->Init(rows);
        },
        [ref] {
            if (ref) ref->Close();
        });
}

void LiederBoardService::LoadAllLiederUserDatas(Owner owner, std::function<void(const Rows&)> onLoadComplete,
                                                std::function<void()> onError) {
    // The query is limited to 20 rows ranked by the Count field, so that name must match the key
    // LiederUserData::ToJson writes.
    _realtimeDatabaseService->OrderByChildToLastRawJson(
        NameNodeCountCups, SizeLiederBoard, {NameNodeLiederboardAll}, owner,
        [onLoadComplete = std::move(onLoadComplete), onError = std::move(onError)](
            std::optional<std::vector<RawJsonWithUid>> rows, const std::string& error) {
            // No value means the read failed. An empty list is a success and reaches
            // onLoadComplete as an empty result.
            if (!rows) {
                Log::Warning("Leaderboard: the rows could not be read: " + error);
                if (onError) onError();
                return;
            }
            Rows result;
            for (const RawJsonWithUid& row : *rows) {
                auto data = LiederUserData::FromJson(row.Data);
                if (!data) {
                    // one bad row must not hide the others
                    Log::Warning("Leaderboard: the row of " + row.Uid + " is not a leaderboard row; skipped");
                    continue;
                }
                // The user id is the row's key and not part of its JSON, so it travels beside the
                // parsed data. Rows keep the order in which the query returned them.
                result.emplace_back(std::move(*data), row.Uid);
            }
            if (onLoadComplete) onLoadComplete(result);
        });
}

}  // namespace nk
