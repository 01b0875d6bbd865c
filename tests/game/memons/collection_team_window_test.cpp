/*
 * Checks which window answers a request to choose the combat team: four memons bring up a message
 * and one analytics call, a fifth brings up the team window. The UI root has to be loaded first,
 * because both windows are looked up among its children.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "collection_support.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/memons/SelectTeamCombatWindow.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/MessageWindow.h"

namespace nk {
namespace {

using CollectionTeamWindow = CollectionTest;

TEST_F(CollectionTeamWindow, FewerThanFiveMemonsShowTheMessageInsteadOfTheTeamWindow) {
    LoadUIRoot();
    auto analytics = Resolve<AdapterAnalyticsServicePlaceholder>();
    GameObject& root = Resolve<IUIFactoryService>()->GetRootTransform().GetGameObject();
    WinNight(1);
    WinNight(2);  // four memons
    memons->ShowSelectCombatTeamWindow();
    EXPECT_EQ(root.GetComponentInChildren<SelectTeamCombatWindow>(), nullptr);
    auto* message = root.GetComponentInChildren<MessageWindow>();
    ASSERT_NE(message, nullptr);
    const std::string expected = Resolve<ITranslateService>()->GetTranslate(195);
    auto texts = message->gameObject().GetComponentsInChildren<Text>(true);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](Text* t) { return t->GetText() == expected; }))
        << expected;
    EXPECT_EQ(std::count(analytics->Calls.begin(), analytics->Calls.end(), "SendNotEnoughCombatMemon()"), 1);

    // Four plus one makes five, the lowest count that passes the check.
    memons->CollectMemonJustOne(3);
    memons->ShowSelectCombatTeamWindow();
    auto* window = root.GetComponentInChildren<SelectTeamCombatWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Calls().size(), 1u);
    EXPECT_EQ(window->Calls()[0].Method, "Run");
    // Still one: the second request led to the team window, so the shortage call must not be sent
    // again.
    EXPECT_EQ(std::count(analytics->Calls.begin(), analytics->Calls.end(), "SendNotEnoughCombatMemon()"), 1);
}

}  // namespace
}  // namespace nk
