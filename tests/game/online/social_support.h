#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Log.h"
#include "engine/sdk/CloudAuth.h"
#include "engine/sdk/CloudDatabase.h"
#include "engine/ui/Canvas.h"
#include "game/online/AuthService.h"
#include "game/online/LiederBoardService.h"
#include "game/online/RealtimeDatabaseService.h"
#include "game/ui/IUIFactoryService.h"
#include "tests/game/economy/clocked_game.h"

namespace nk::social_test {

// The real game booted headless on a fresh save and an empty cloud stand-in, with the network
// time in the test's hands.
class SocialGame : public economy_test::ClockedGame {
public:
    static constexpr int64_t kServerUnix = 1798324200;  // 2026-12-26 22:30:00 UTC

    SocialGame() : ClockedGame(kServerUnix, false, 0) {
        auth = app->Resolve<AuthService>();
        leaderboard = app->Resolve<LiederBoardService>();
        factory = app->Resolve<IUIFactoryService>();
        cloudAuth = &app->GetEngine().Local<CloudAuth>();
        cloudDatabase = &app->GetEngine().Local<CloudDatabase>();
        cloudAuth->SetResult(CloudSdkResult::Success);
        cloudDatabase->SetResult(CloudSdkResult::Success);
    }
    ~SocialGame() {
        auth.reset();
        leaderboard.reset();
        factory.reset();
    }

    // An empty scene with only the UI root and its layers.
    void LoadUIRoot() {
        static const SceneRegistration scene{"SocialUIScene", [] { Canvas::CreateRoot(); }};
        app->Harness().LoadScene("SocialUIScene");
    }
    void SignIn() {
        auth->AnonymAuth();
        Advance(cloudAuth->AnswerSeconds() + 0.1);
        ASSERT_TRUE(auth->IsAuth());
    }
    // Waits out one database answer.
    void AwaitDatabase() { Advance(cloudDatabase->AnswerSeconds() + 0.1); }
    std::optional<std::string> Node(const std::vector<std::string>& path) const {
        return cloudDatabase->ReadNow(path);
    }
    // Puts a row into the database as another player's game would have.
    void PutRow(const std::string& uid, const std::string& rawJson) {
        bool done = false;
        cloudDatabase->SetRawJsonValueAsync({"LiederboardAll", uid}, rawJson, Owner::Unowned(),
                                            [&done](bool ok, const std::string& error) {
                                                EXPECT_TRUE(ok) << error;
                                                done = true;
                                            });
        AwaitDatabase();
        ASSERT_TRUE(done);
    }

    std::shared_ptr<AuthService> auth;
    std::shared_ptr<LiederBoardService> leaderboard;
    std::shared_ptr<IUIFactoryService> factory;
    CloudAuth* cloudAuth = nullptr;
    CloudDatabase* cloudDatabase = nullptr;
};

}  // namespace nk::social_test
