#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/core/Subscription.h"
#include "game/online/LiederUserData.h"

namespace nk {

class AuthService;
class IStatsService;
class IUIFactoryService;
class RealtimeDatabaseService;

// The global cups leaderboard: the player's row goes up at each change of cups or user name while
// signed in, and the window lists the top rows.
class LiederBoardService {
public:
    static constexpr const char* NameNodeLiederboardAll = "LiederboardAll";
    static constexpr const char* NameNodeCountCups = "Count";
    static constexpr const char* LiederboardWindowPath = "LiederboardWindow";
    static constexpr int SizeLiederBoard = 20;

    using Rows = std::vector<std::pair<LiederUserData, std::string>>;

    LiederBoardService(std::shared_ptr<AuthService> authService, std::shared_ptr<IStatsService> statsService,
                       std::shared_ptr<RealtimeDatabaseService> realtimeDatabaseService,
                       std::shared_ptr<IUIFactoryService> uiFactoryService);

    void ShowLiederboardWindow();
    // The top rows, highest cups first, each with its user id. Both callbacks run on the main
    // thread, and only while `owner` lives.
    void LoadAllLiederUserDatas(Owner owner, std::function<void(const Rows&)> onLoadComplete,
                                std::function<void()> onError);

private:
    void UploadRow(const LiederUserData& row);

    std::shared_ptr<AuthService> _authService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<RealtimeDatabaseService> _realtimeDatabaseService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    Lifetime _lifetime;
    Subscription _cupsChanged, _userNameChanged;
};

}  // namespace nk
