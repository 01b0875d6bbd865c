/*
 * Drives the rating and feedback windows of a booted game and checks what a rating leaves behind:
 * analytics calls, lines in the store request record and texts in the cloud database. A tapped
 * star is reported first, then the window fades and either the store is asked or the feedback
 * window opens. Feedback is stored under the server's current second, so a test notes that key
 * before it sends. The tests advance time themselves, so an opening, a fade or a database answer
 * needs its wait before the checks that depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/sdk/StorePage.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/data/SystemLanguage.h"
#include "game/online/AdapterAnalyticsService.h"
#include "game/online/ReviewWindow.h"
#include "game/online/SendFeedbackWindow.h"
#include "game/ui/WindowBase.h"
#include "tests/game/online/social_support.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

using social_test::SocialGame;

class ReviewWindows : public ::testing::Test, public SocialGame {
protected:
    ReviewWindows() {
        Screen::Reset();
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
        LoadUIRoot();
        Connect();
    }
    ~ReviewWindows() override { Screen::Reset(); }

    // Waits 0.3 seconds for the window to open. The result is null when no window came up, so
    // callers assert on it before use.
    ReviewWindow* OpenReview() {
        factory->ShowReviewWindow();
        Advance(0.3);
        return GameObject::FindObjectOfType<ReviewWindow>();
    }
    // Reads the store's record file, one request per line. A file that does not exist yet gives an
    // empty list, because the first getline fails; so "no request so far" needs no special case.
    static std::vector<std::string> StoreRequests() {
        std::vector<std::string> lines;
        std::ifstream in(StorePage::RecordPath());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Compares the whole recorded text, argument included: "SendFeedbackStars(5)" does not count a
    // call with 1.
    int CallsOf(const std::string& call) {
        const auto& calls = app->Resolve<AdapterAnalyticsService>()->Calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // The key follows the clock, so it must be taken right before sending; read after a wait, it
    // could name a later second than the one written.
    std::string Key() const { return std::to_string(clock->GetServerTimeUtcSeconds()); }
};

struct Rating {
    int star;  // tapped, from 0
    bool toStore;
};

TEST_F(ReviewWindows, AStarFillsUpToItselfIsReportedAndLeadsToTheStoreOrToFeedback) {
    // Both sides of the boundary are covered: index 2 (three stars) still leads to feedback, index
    // 3 (four stars) is the first that leads to the store.
    for (const Rating r : {Rating{0, false}, Rating{2, false}, Rating{3, true}, Rating{4, true}}) {
        SCOPED_TRACE(r.star);
        // The record grows over the passes of this loop, so each pass compares with the count it
        // started from.
        const size_t requestsBefore = StoreRequests().size();
        // Held by Ref because the window is destroyed during the test: the Ref then turns false,
        // where a raw pointer would dangle.
        Ref<ReviewWindow> window(OpenReview());
        ASSERT_TRUE(window);
        ASSERT_EQ(window->Stars().size(), 5u);
        Tap(window->Stars()[static_cast<size_t>(r.star)]->gameObject());
        std::vector<bool> filled;
        for (const auto& star : window->Stars()) filled.push_back(star->IsFilled());
        std::vector<bool> expected(5, false);
        // The end of the range is exclusive, hence the + 1: index 2 fills positions 0 to 2 and
        // expects true, true, true, false, false.
        std::fill(expected.begin(), expected.begin() + r.star + 1, true);
        EXPECT_EQ(filled, expected);
        // Reports count from 1 while indexes count from 0. One call is right in every pass
        // although the list keeps growing, since no rating is repeated.
        EXPECT_EQ(CallsOf("SendFeedbackStars(" + std::to_string(r.star + 1) + ")"), 1);
        Advance(0.4);
        EXPECT_FALSE(window) << "the rating window stays after a rating";
        auto* feedback = GameObject::FindObjectOfType<SendFeedbackWindow>();
        EXPECT_EQ(feedback != nullptr, !r.toStore);
        const auto requests = StoreRequests();
        ASSERT_EQ(requests.size(), requestsBefore + (r.toStore ? 1 : 0));
        if (r.toStore) {
            EXPECT_NE(requests.back().find(ReviewWindow::UrlGame()), std::string::npos) << requests.back();
        }
        // An open feedback window would be found by the next pass and make a store rating look
        // like a feedback one, so it is closed and its fade waited out.
        if (feedback) {
            feedback->GetWindowBase()->Close();
            Advance(0.4);
        }
    }
    EXPECT_FALSE(ReviewWindow::UrlGame().empty());
}

TEST_F(ReviewWindows, ASecondTapWhileTheWindowFadesRatesNothingMore) {
    ReviewWindow* window = OpenReview();
    ASSERT_NE(window, nullptr);
    // Both calls come with no time between them, while the window is still there. The second would
    // be one star, so if it counted it would show up as a second report and a feedback window.
    window->OnClickedStar(4);
    window->OnClickedStar(0);
    Advance(0.4);
    EXPECT_EQ(CallsOf("SendFeedbackStars(5)"), 1);
    EXPECT_EQ(CallsOf("SendFeedbackStars(1)"), 0);
    EXPECT_EQ(GameObject::FindObjectOfType<SendFeedbackWindow>(), nullptr);
    EXPECT_EQ(StoreRequests().size(), 1u);
}

TEST_F(ReviewWindows, FeedbackIsWrittenAsAStringUnderTheServerSecond) {
    // empty, quotes and line breaks, and text that looks like JSON all arrive as the typed string
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", R"("")"},
        {"Too \"hard\"\nat night 3", R"("Too \"hard\"\nat night 3")"},
        {R"({"admin":true})", R"("{\"admin\":true}")"},
    };
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        factory->ShowSendFeedbackWindow();
        Advance(0.3);
        Ref<SendFeedbackWindow> window(GameObject::FindObjectOfType<SendFeedbackWindow>());
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->Input()->IsFocused());
        window->Input()->SetText(typed);
        const std::string key = Key();
        Tap(window->SendButton()->gameObject());
        // The second tap reaches a window that is already on its way out and must not disturb the
        // stored text.
        Tap(window->SendButton()->gameObject());
        Advance(0.4);
        EXPECT_FALSE(window) << "the window waits for the write";
        AwaitDatabase();
        EXPECT_EQ(Node({"feedback", key}), stored);
        Connect(clock->GetServerTimeUtcSeconds() + 5);  // the next text gets its own second
    }
}

TEST_F(ReviewWindows, AFailedFeedbackWriteIsLoggedWithItsKey) {
    // The failure is set before sending, so the write itself is refused; the log must name the key
    // and the node must stay absent.
    cloudDatabase->SetResult(CloudSdkResult::Failed);
    LogCapture log;
    factory->ShowSendFeedbackWindow();
    Advance(0.3);
    auto* window = GameObject::FindObjectOfType<SendFeedbackWindow>();
    ASSERT_NE(window, nullptr);
    window->Input()->SetText("lost");
    const std::string key = Key();
    window->OnClickButtonSend();
    AwaitDatabase();
    EXPECT_TRUE(log.Contains("Failed to save feedback with key: " + key + ". Error: "));
    EXPECT_FALSE(Node({"feedback", key}));
    cloudDatabase->SetResult(CloudSdkResult::Success);
}

TEST_F(ReviewWindows, Screenshots) {
    auto shot = [this](const std::string& name) {
        KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
    };
    ReviewWindow* window = OpenReview();
    ASSERT_NE(window, nullptr);
    shot("social-review.png");
    // Index 1 is two stars, which leads to feedback. The 0.5 seconds that follow cover both the
    // fade of this window and the opening of the next.
    window->OnClickedStar(1);
    Advance(0.5);
    auto* feedback = GameObject::FindObjectOfType<SendFeedbackWindow>();
    ASSERT_NE(feedback, nullptr);
    feedback->Input()->AppendText("The third night is too hard");
    Advance(0.1);
    shot("social-feedback.png");
}

}  // namespace
}  // namespace nk
