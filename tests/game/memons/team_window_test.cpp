#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/memons/MatchingCombatWindow.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/WindowBase.h"
#include "tests/game/memons/team_support.h"

namespace nk {
namespace {

class TeamWindow : public ::testing::Test, public team_test::TeamWindowGame {
protected:
    // The texts on screen under an object, as shown.
    static std::vector<std::string> TextsUnder(GameObject& object) {
        std::vector<std::string> texts;
        for (Text* text : object.GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
        return texts;
    }
    std::vector<MessageWindow*> Messages() { return GameObject::FindObjectsOfType<MessageWindow>(); }
    bool ShowsText(MessageWindow& message, int id) {
        auto texts = TextsUnder(message.gameObject());
        return std::find(texts.begin(), texts.end(), translate->GetTranslate(id)) != texts.end();
    }
};

TEST_F(TeamWindow, OwnedMemonsAreListedOldestFirstAndTheSavedTeamAboveThem) {
    SetCompletedNights(6);  // up to seven members
    const auto owned = Own({500, 100, 300, 100, 200, 400});
    Stored().CombatTeam = {owned[4], owned[0]};
    save->Save();
    SelectTeamCombatWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Equal times keep the collection's order (memons 2 and 4 were both made at 100).
    EXPECT_EQ(Numbers(window->SelectableCards()), (std::vector<int>{2, 4, 5, 3, 6, 1}));
    EXPECT_EQ(Numbers(window->TeamCards()), (std::vector<int>{5, 1}));
    for (TeamCombatMemonCard* card : window->SelectableCards()) {
        const int n = card->GetMemonData().Number;
        EXPECT_EQ(card->IsChecked(), n == 5 || n == 1) << n;
        EXPECT_TRUE(card->IsSelectable());
    }
    for (TeamCombatMemonCard* card : window->TeamCards()) EXPECT_FALSE(card->IsSelectable());
    EXPECT_EQ(ScriptDriver::LabelOf(window->_countTeamText->gameObject()), "2 / 7");
}

TEST_F(TeamWindow, TapsAddAndRemoveMembersInTheOrderTapped) {
    SetCompletedNights(6);
    const auto owned = OwnCount(6);
    SelectTeamCombatWindow* window = Open();
    ASSERT_NE(window, nullptr);
    for (int i : {2, 0, 4}) TapCard(*window, owned[i]);
    EXPECT_EQ(Numbers(window->TeamCards()), (std::vector<int>{3, 1, 5}));
    EXPECT_EQ(SavedTeamNumbers(), (std::vector<int>{3, 1, 5}));

    // A member tapped leaves the team list and loses its check mark...
    TapCard(*window, owned[0]);
    EXPECT_EQ(Numbers(window->TeamCards()), (std::vector<int>{3, 5}));
    EXPECT_FALSE(CardOf(window->SelectableCards(), owned[0])->IsChecked());
    EXPECT_EQ(SavedTeamNumbers(), (std::vector<int>{3, 5}));
    // ...and tapped again comes back at the end.
    TapCard(*window, owned[0]);
    EXPECT_EQ(Numbers(window->TeamCards()), (std::vector<int>{3, 5, 1}));
    EXPECT_TRUE(CardOf(window->SelectableCards(), owned[0])->IsChecked());
    EXPECT_EQ(SavedTeamNumbers(), (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(ScriptDriver::LabelOf(window->_countTeamText->gameObject()), "3 / 7");

    // Team cards ignore taps.
    Tap(window->TeamCards()[0]->gameObject());
    EXPECT_EQ(Numbers(window->TeamCards()), (std::vector<int>{3, 5, 1}));

    // The team persists: a new window shows it as left.
    window->GetWindowBase()->Close();
    app.Harness().Advance(0.5);
    SelectTeamCombatWindow* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Numbers(again->TeamCards()), (std::vector<int>{3, 5, 1}));
}

TEST_F(TeamWindow, AtTheSizeLimitTheCheckMarkStaysOffAndTheTeamIsUnchanged) {
    struct Case {
        int completedNights;
        int limit;
    };
    for (const Case c : {Case{0, 5}, Case{4, 5}, Case{5, 6}, Case{16, 10}}) {
        SCOPED_TRACE("nights " + std::to_string(c.completedNights));
        Stored() = MemonUserData{};
        SetCompletedNights(c.completedNights);
        const auto owned = OwnCount(c.limit + 2);
        SelectTeamCombatWindow* window = Open();
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < c.limit; ++i) TapCard(*window, owned[i]);
        ASSERT_EQ(window->TeamCards().size(), static_cast<size_t>(c.limit));
        TapCard(*window, owned[c.limit]);
        EXPECT_FALSE(CardOf(window->SelectableCards(), owned[c.limit])->IsChecked());
        EXPECT_EQ(window->TeamCards().size(), static_cast<size_t>(c.limit));
        EXPECT_EQ(SavedTeamNumbers().size(), static_cast<size_t>(c.limit));
        // A place freed is taken by the next tap.
        TapCard(*window, owned[0]);
        TapCard(*window, owned[c.limit + 1]);
        EXPECT_TRUE(CardOf(window->SelectableCards(), owned[c.limit + 1])->IsChecked());
        EXPECT_EQ(Numbers(window->TeamCards()).back(), c.limit + 2);
        Destroy(&window->gameObject());
        app.Harness().Frames(1);
    }
}

TEST_F(TeamWindow, StartWithFourMembersShowsWhyNotAndWithFiveStartsOneFight) {
    SetCompletedNights(5);
    const auto owned = OwnCount(6);
    for (int i = 0; i < 4; ++i) Stored().CombatTeam.push_back(owned[i]);
    save->Save();
    SelectTeamCombatWindow* window = Open();
    ASSERT_NE(window, nullptr);
    GameObject& start = window->_buttonStartCombat->gameObject();

    // Four: the message, once for a double tap, and no fight.
    Tap(start);
    Tap(start);
    window->OnClickStartCombat();  // a press that gets past the message's backdrop
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(ShowsText(*Messages()[0], SelectTeamCombatWindow::NeedMoreTeamCombatIdTranslate));
    EXPECT_EQ(translate->GetTranslate(200), "Choose at least five memons for your team.");
    EXPECT_EQ(combat->CountGameCombatStart(), 0);
    EXPECT_TRUE(GameObject::FindObjectsOfType<TeamCombatMatchingWindow>().empty());
    // Once the message is gone a tap says it again.
    Messages()[0]->GetWindowBase()->Close();
    app.Harness().Advance(0.5);
    ASSERT_TRUE(Messages().empty());
    Tap(start);
    ASSERT_EQ(Messages().size(), 1u);
    Messages()[0]->GetWindowBase()->Close();
    app.Harness().Advance(0.5);

    // Five: a double tap starts one fight; the window stays until the arena replaces it.
    TapCard(*window, owned[4]);
    Tap(start);
    Tap(start);
    window->OnClickStartCombat();
    EXPECT_FALSE(window->_buttonStartCombat->Interactable());
    EXPECT_EQ(combat->CountGameCombatStart(), 1);
    EXPECT_EQ(GameObject::FindObjectsOfType<TeamCombatMatchingWindow>().size(), 1u);
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(GameObject::FindObjectOfType<SelectTeamCombatWindow>(), nullptr);
    app.Harness().Advance(4.5);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "MemonCombatScene");
    EXPECT_EQ(combat->CountGameCombatStart(), 1);
    EXPECT_EQ(GameObject::FindObjectOfType<SelectTeamCombatWindow>(), nullptr);
}

TEST_F(TeamWindow, AMemberMergedAwayIsNeitherShownNorSentToTheFight) {
    SetCompletedNights(6);
    const auto owned = OwnCount(9);
    for (int i = 0; i < 6; ++i) Stored().CombatTeam.push_back(owned[i]);
    save->Save();
    // Merged in the factory before the window opens: gone from both lists.
    ASSERT_TRUE(memons->CreateBottle(owned[0], owned[8]));
    SelectTeamCombatWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Numbers(window->TeamCards()), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(CardOf(window->SelectableCards(), owned[0]), nullptr);

    // Merged while the window is up: its card is dropped at the start, and the four left are
    // too few to fight.
    ASSERT_TRUE(memons->CreateBottle(owned[1], owned[7]));
    Tap(window->_buttonStartCombat->gameObject());
    EXPECT_EQ(Numbers(window->TeamCards()), (std::vector<int>{3, 4, 5, 6}));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(ShowsText(*Messages()[0], SelectTeamCombatWindow::NeedMoreTeamCombatIdTranslate));
    EXPECT_EQ(combat->CountGameCombatStart(), 0);
    // Its card in the owned list no longer adds it.
    Messages()[0]->GetWindowBase()->Close();
    app.Harness().Advance(0.5);
    TapCard(*window, owned[1]);
    EXPECT_FALSE(CardOf(window->SelectableCards(), owned[1])->IsChecked());
    EXPECT_EQ(Numbers(window->TeamCards()), (std::vector<int>{3, 4, 5, 6}));

    // One more member: the fight starts with the five that are owned.
    TapCard(*window, owned[6]);
    Tap(window->_buttonStartCombat->gameObject());
    EXPECT_EQ(combat->CountGameCombatStart(), 1);
    EXPECT_EQ(SavedTeamNumbers(), (std::vector<int>{3, 4, 5, 6, 7}));
    std::vector<int> sent;
    for (const MemonData& memon : memons->GetCombatTeam()) sent.push_back(memon.Number);
    EXPECT_EQ(sent, (std::vector<int>{3, 4, 5, 6, 7}));
}

TEST_F(TeamWindow, AClosedWindowIsReachedByNothingThatComesLater) {
    SetCompletedNights(6);
    const auto owned = OwnCount(6);
    const size_t addedBefore = memons->TeamCombatMemonAdded.HandlerCount();
    const size_t removedBefore = memons->TeamCombatMemonRemoved.HandlerCount();
    SelectTeamCombatWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(memons->TeamCombatMemonAdded.HandlerCount(), addedBefore + 1);
    TapCard(*window, owned[0]);
    Ref<SelectTeamCombatWindow> ref(window);
    window->GetWindowBase()->Close();
    app.Harness().Advance(0.5);
    ASSERT_FALSE(ref);
    EXPECT_EQ(memons->TeamCombatMemonAdded.HandlerCount(), addedBefore);
    EXPECT_EQ(memons->TeamCombatMemonRemoved.HandlerCount(), removedBefore);
    // Team changes from elsewhere still work, and touch no card.
    EXPECT_TRUE(memons->TryAddMemonTeamCombat(owned[1]));
    EXPECT_TRUE(memons->RemoveMemonTeamCombat(owned[0]));
    EXPECT_EQ(memons->GetCombatTeam().size(), 1u);
}

}  // namespace
}  // namespace nk
