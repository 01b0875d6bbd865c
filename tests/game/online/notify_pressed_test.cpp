/*
 * Boots the whole game with an environment variable naming the reminder that opened it, loads the
 * menu and counts the windows that come up. The clock and the variable are set up before the app,
 * so they are in place at its start and outlive it. A static checked flag links the steps: it is
 * false in a new run and true once the menu has looked, and a menu loaded again in that run opens
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/data/ITranslateService.h"
#include "game/memons/MemonFactoryWindow.h"
#include "game/menu/CheckerPressedNotification.h"
#include "game/online/ShowSimpleRewardAdsWindow.h"
#include "game/online/notify_support.h"
#include "support/GameApp.h"
#include "support/ScopedEnv.h"

namespace nk {
namespace {

// Walks the objects of the current engine, so it needs a running GameApp. An object adds one to
// the count however many T components it carries.
template <typename T>
int CountOf() {
    int count = 0;
    for (GameObject* object : Engine::Current().Objects())
        if (object->GetComponent<T>()) ++count;
    return count;
}

TEST(OpenedByNotification, RubiesReminderOpensTheRubiesWindowOnceOneFrameAfterTheMenuStarts) {
    notify_test::DeviceClock clock;
    ScopedEnv opened("NK_OPENED_BY_NOTIFICATION", "SimpleAds");
    GameApp app;
    app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
    app.Harness().LoadScene("Menu");

    app.Harness().Frames(1);
    EXPECT_EQ(CountOf<ShowSimpleRewardAdsWindow>(), 0) << "the menu's first frame opens nothing yet";
    app.Harness().Frames(1);
    EXPECT_EQ(CountOf<ShowSimpleRewardAdsWindow>(), 1);
    EXPECT_EQ(CountOf<MemonFactoryWindow>(), 0);
    EXPECT_TRUE(CheckerPressedNotification::Checked());

    // Back in the menu later in the same run: the reminder is not acted on again.
    app.Harness().LoadScene("Menu");
    // Five frames are more than the two the first opening took, so a second opening would show.
    // The zero also means that the earlier window went away with its scene.
    app.Harness().Frames(5);
    EXPECT_EQ(CountOf<ShowSimpleRewardAdsWindow>(), 0);
}

TEST(OpenedByNotification, BottleReminderOpensTheMemonFactory) {
    notify_test::DeviceClock clock;
    ScopedEnv opened("NK_OPENED_BY_NOTIFICATION", "AvailableBottle");
    GameApp app;
    app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
    app.Harness().LoadScene("Menu");
    app.Harness().Frames(2);
    EXPECT_EQ(CountOf<MemonFactoryWindow>(), 1);
    EXPECT_EQ(CountOf<ShowSimpleRewardAdsWindow>(), 0);
}

TEST(OpenedByNotification, StartFromTheLauncherOpensNothingAndIsCheckedOnce) {
    notify_test::DeviceClock clock;
    ScopedEnv opened("NK_OPENED_BY_NOTIFICATION", nullptr);
    GameApp app;
    EXPECT_FALSE(CheckerPressedNotification::Checked()) << "a new run starts unchecked";
    app.Harness().LoadScene("Menu");
    app.Harness().Frames(3);
    EXPECT_EQ(CountOf<MemonFactoryWindow>(), 0);
    EXPECT_EQ(CountOf<ShowSimpleRewardAdsWindow>(), 0);
    // The check is used up even when there was no reminder to act on.
    EXPECT_TRUE(CheckerPressedNotification::Checked());
}

}  // namespace
}  // namespace nk
