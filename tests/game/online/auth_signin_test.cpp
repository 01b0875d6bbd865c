/*
 * Checks anonymous sign-in, where a call only starts the request and the outcome is read after
 * time has been stepped past the back end's delay. The session is kept in a file, so a second
 * CloudAuth on the same engine plays the part of the next start of the game. Tests that need a
 * failure set the back end's result before calling CheckAuth. Sign-out, overlapping requests and
 * unreadable session files are covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/data/IStatsService.h"
#include "tests/game/online/social_support.h"

namespace nk {
namespace {

using social_test::SocialGame;

class AuthSignIn : public ::testing::Test, public SocialGame {};

TEST_F(AuthSignIn, AnAnonymousSignInGivesAUserIdThatOutlivesTheRun) {
    EXPECT_FALSE(auth->IsAuth());
    EXPECT_EQ(auth->GetUserId(), "noAuth");
    LogCapture log;
    auth->CheckAuth();
    EXPECT_FALSE(auth->IsAuth()) << "answered in the frame of the call";
    Advance(cloudAuth->AnswerSeconds() + 0.1);
    ASSERT_TRUE(auth->IsAuth());
    const std::string uid = auth->GetUserId();
    EXPECT_NE(uid, "noAuth");
    EXPECT_TRUE(CloudAuth::IsValidUserId(uid)) << uid;
    EXPECT_TRUE(log.Contains("User signed in successfully:  (" + uid + ")"));

    // the next start finds the session and signs in no one new
    CloudAuth nextRun(app->GetEngine());
    ASSERT_TRUE(nextRun.CurrentUser());
    EXPECT_EQ(nextRun.CurrentUser()->UserId, uid);
    // With a user already present CheckAuth sends no request, so the signing-in flag stays down.
    auth->CheckAuth();
    EXPECT_FALSE(auth->IsSigningIn());

    auth->Logout();
    EXPECT_FALSE(auth->IsAuth());
    EXPECT_EQ(auth->GetUserId(), "noAuth");
    // A new CloudAuth has only the file to go by, so this shows that signing out removed the saved
    // session and not just the user in memory.
    EXPECT_FALSE(CloudAuth(app->GetEngine()).CurrentUser());
}

struct FailedSignIn {
    CloudSdkResult result;
    const char* logLine;
};

TEST_F(AuthSignIn, AFailedSignInIsLoggedLeavesThePlayerSignedOutAndTheNextCheckTriesAgain) {
    const FailedSignIn cases[] = {
        {CloudSdkResult::Failed, "SignInAnonymouslyAsync encountered an error: A network error has occurred."},
        {CloudSdkResult::Canceled, "SignInAnonymouslyAsync was canceled."},
        {CloudSdkResult::Timeout, "SignInAnonymouslyAsync encountered an error: The operation timed out."},
    };
    // The same auth object goes through all three failures, so each pass also shows that the one
    // before did not block it.
    for (const FailedSignIn& c : cases) {
        SCOPED_TRACE(c.logLine);
        cloudAuth->SetResult(c.result);
        LogCapture log;
        auth->CheckAuth();
        // Waits for the timeout, not the usual answer time, so that one wait serves all three
        // results.
        Advance(cloudAuth->TimeoutSeconds() + 0.1);
        EXPECT_FALSE(auth->IsAuth());
        EXPECT_FALSE(auth->IsSigningIn()) << "a failure must free the next attempt";
        EXPECT_EQ(auth->GetUserId(), "noAuth");
        EXPECT_TRUE(log.Contains(c.logLine));
        // the game goes on: cups still count, nothing is uploaded
        stats->IncCountCups(3);
        Advance(0.5);
        EXPECT_FALSE(Node({"LiederboardAll"}));
    }
    cloudAuth->SetResult(CloudSdkResult::Success);
    auth->CheckAuth();
    Advance(cloudAuth->AnswerSeconds() + 0.1);
    EXPECT_TRUE(auth->IsAuth());
}

TEST_F(AuthSignIn, ASecondSignInWhileOneIsOnItsWayStartsNothing) {
    auth->AnonymAuth();
    EXPECT_TRUE(auth->IsSigningIn());
    auth->AnonymAuth();
    auth->CheckAuth();
    Advance(cloudAuth->AnswerSeconds() + 0.1);
    ASSERT_TRUE(auth->IsAuth());
    const std::string uid = auth->GetUserId();
    // Gives a stray second answer time to arrive and replace the user.
    Advance(1);
    EXPECT_EQ(auth->GetUserId(), uid) << "a second sign-in replaced the user";
}

TEST_F(AuthSignIn, TheLoadingSceneSignsThePlayerIn) {
    app->Harness().LoadScene("Loading");
    Advance(cloudAuth->AnswerSeconds() + 0.2);
    EXPECT_TRUE(auth->IsAuth());
}

TEST_F(AuthSignIn, ADamagedSessionFileMeansSignedOutNotACrash) {
    // In turn: an id shaped like a path, text that is not JSON, an id of the wrong type, and an
    // empty file.
    for (const char* content : {"{\"userId\": \"../../etc\"}", "not json", "{\"userId\": 12}", ""}) {
        SCOPED_TRACE(content);
        {
            std::ofstream out(CloudAuth::FilePath(), std::ios::trunc);
            out << content;
        }
        CloudAuth reread(app->GetEngine());
        EXPECT_FALSE(reread.CurrentUser());
    }
}

}  // namespace
}  // namespace nk
