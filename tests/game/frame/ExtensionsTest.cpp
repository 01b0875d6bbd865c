/*
 * Checks the small helpers around time, random picks, row order, timed actions, rotation, input
 * and sharing. The first tests call pure functions and compare them with tables of worked values.
 * Those built on the SceneExtensions fixture need a running engine: they create objects, call a
 * helper on them and step the harness until its effect is due. Two of the helpers differ in the
 * time they follow, which the tests bring out by setting the time scale to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/CombaterInAreaHelper.h"
#include "game/frame/ComponentExtensions.h"
#include "game/frame/DateTime.h"
#include "game/frame/ExtensionsInput.h"
#include "game/frame/ExtensionsList.h"
#include "game/frame/ExtensionsTime.h"
#include "game/frame/GameObjectExtensions.h"
#include "game/frame/RandomExtensions.h"
#include "game/frame/ShareScreenshot.h"
#include "game/frame/TransformExtensions.h"
#include "game/frame/TypeBossExtensions.h"
#include "game/frame/TypeSurvivalistExtensions.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Only the part within a day is shown: 90000 is 86400 + 3600, so the day is dropped and 01:00:00
// remains. 3725 is 3600 + 2 * 60 + 5. A negative time is formatted by its size, without a sign.
TEST(ExtensionsTime, FormatsTheDayPartAsHoursMinutesSeconds) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {3725, "01:02:05"}, {86399, "23:59:59"},
        {86400, "00:00:00"}, {90000, "01:00:00"}, {-3725, "01:02:05"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ExtensionsTime::GetStringTimeFormat(seconds), text) << seconds;
}

TEST(ExtensionsTime, ClockSecondsCountFromYearOne) {
    struct Case {
        int64_t totalSeconds;
        const char* text;
        int dayOfYear;
    };
    // Seconds count from the start of year 1, so Unix times need the epoch offset added. The rows
    // around leap years pin the day number: 29 February 2024 is 31 + 29 = 60, and 1 March 2023 is
    // 31 + 28 + 1 = 60 as well. The last day of 2024 is 366.
    const Case cases[] = {
        {0, "0001-01-01 00:00:00", 1},
        {DateTime::kUnixEpochSeconds, "1970-01-01 00:00:00", 1},
        {DateTime::kUnixEpochSeconds + 1700000000, "2023-11-14 22:13:20", 318},
        {DateTime::kUnixEpochSeconds + 1709164800, "2024-02-29 00:00:00", 60},
        {DateTime::kUnixEpochSeconds + 1735603199, "2024-12-30 23:59:59", 365},
        {DateTime::kUnixEpochSeconds + 1735689599, "2024-12-31 23:59:59", 366},
        {DateTime::kUnixEpochSeconds + 1677628800, "2023-03-01 00:00:00", 60},
    };
    for (const auto& c : cases) {
        DateTime date = ExtensionsTime::GetDateTimeByTotalSeconds(c.totalSeconds);
        EXPECT_EQ(date.ToString(), c.text);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.text;
        // Each row is also taken back the other way, once to total seconds and once through its
        // calendar fields, so both conversions must be exact inverses.
        EXPECT_EQ(ExtensionsTime::TotalSeconds(date), c.totalSeconds);
        EXPECT_EQ(DateTime::FromDate(date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(),
                                     date.Second()),
                  date);
    }
    // Takes Unix seconds directly, so it gives the same moment as the third row without the offset
    // being added by the caller.
    EXPECT_EQ(ExtensionsTime::GetDateTimeFromSecondsUtc(1700000000).ToString(), "2023-11-14 22:13:20");
    // Total days keep counting across the year end, where day-of-year numbers would jump from 366
    // back to 1.
    EXPECT_EQ(DateTime::FromDate(2025, 1, 2).TotalDays() - DateTime::FromDate(2024, 12, 31).TotalDays(), 2);
    EXPECT_THROW(DateTime::FromTotalSeconds(-1), std::out_of_range);
}

// Comparing vectors checks the order as well as the members, so reordering either list fails here.
TEST(PlayableCharacters, SixOfEachInEnumerationOrder) {
    EXPECT_EQ(TypeBossExtensions::GetBossTypes(),
              (std::vector<TypeBoss>{TypeBoss::Noki, TypeBoss::Mara, TypeBoss::Mason, TypeBoss::Ven,
                                     TypeBoss::Freddie, TypeBoss::DorisKersh}));
    EXPECT_EQ(TypeSurvivalistExtensions::GetSurvivalistTypes(),
              (std::vector<SurvivalistType>{SurvivalistType::Draco, SurvivalistType::Rennie,
                                            SurvivalistType::Jay, SurvivalistType::Muzzle,
                                            SurvivalistType::Boogie, SurvivalistType::Penny}));
}

// Each pair is a row and its distance from the starting row, within rows 0 to 4. From row 2, rows
// 1 and 3 are both one away and the lower number comes first. From row 3 nothing lies beyond 4, so
// the list goes on with 1 and 0 alone.
TEST(RowPriority, NearestRowsFirstLowerRowOnTies) {
    using Rows = std::vector<std::pair<int, int>>;
    EXPECT_EQ(CombaterInAreaHelper::GetRowPriority(0), (Rows{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(CombaterInAreaHelper::GetRowPriority(2), (Rows{{2, 0}, {1, 1}, {3, 1}, {0, 2}, {4, 2}}));
    EXPECT_EQ(CombaterInAreaHelper::GetRowPriority(3), (Rows{{3, 0}, {2, 1}, {4, 1}, {1, 2}, {0, 3}}));
    EXPECT_EQ(CombaterInAreaHelper::GetRowPriority(4), (Rows{{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}));
}

TEST(RandomPicks, ListsAndShufflesKeepEveryElement) {
    Random::InitState(7);
    // The arguments are a first value and a count: 5 and 6 give the numbers 5 to 10 in random
    // order. A copy is sorted for the check so that the drawn order is kept for comparison with
    // the second seeded run.
    std::vector<int> list = RandomExtensions::GetRandomList(5, 6);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{5, 6, 7, 8, 9, 10}));
    Random::InitState(7);
    EXPECT_EQ(RandomExtensions::GetRandomList(5, 6), list);  // a seeded run repeats

    std::vector<int> empty;
    // For an empty list one variant returns a null pointer and the other throws. With elements,
    // the first returns a pointer, which is why its result is dereferenced below.
    EXPECT_EQ(ExtensionsList::GetRandomItemClass(empty), nullptr);
    EXPECT_THROW(ExtensionsList::GetRandomItemStruct(empty), std::invalid_argument);
    std::vector<int> one{42};
    EXPECT_EQ(*ExtensionsList::GetRandomItemClass(one), 42);
    ExtensionsList::Shuffle(empty);
    ExtensionsList::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
}

// The fixed seed makes the 2000 draws the same on each run. The upper case uses a value just above
// 1 rather than 1 itself, for which the name claims only almost always.
TEST(RandomPicks, ChanceOfZeroNeverAndOfOneAlmostAlways) {
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(RandomExtensions::ChanceBool(0));
        EXPECT_TRUE(RandomExtensions::ChanceBool(1.0001f));
    }
}

class SceneExtensions : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each one starts with its own
    // harness.
    GameHarness harness;
};

// The first call would end at 2 s. The second, made at 1 s, moves the end to 3 s, so the object is
// still active at 2.5 s. Nothing pending at the end shows that the first countdown left no entry
// behind.
TEST_F(SceneExtensions, SetActiveAwhileRestartsTheCountdownOnASecondCall) {
    GameObject* x = GameObject::Create("X");
    x->SetActive(false);
    GameObjectExtensions::SetActiveAwhile(*x, 2);
    EXPECT_TRUE(x->ActiveSelf());
    harness.Advance(1);
    GameObjectExtensions::SetActiveAwhile(*x, 2);
    harness.Advance(1.5);
    EXPECT_TRUE(x->ActiveSelf());  // 2.5 s after the first call
    harness.Advance(0.6);
    EXPECT_FALSE(x->ActiveSelf());  // 3.1 s
    EXPECT_EQ(GameObjectExtensions::PendingCount(), 0);
}

TEST_F(SceneExtensions, SetActiveAwhileRunsOnGameTimeAndForgetsDestroyedObjects) {
    GameObject* x = GameObject::Create("X");
    GameObjectExtensions::SetActiveAwhile(*x, 1);
    // Three seconds pass with game time stopped, and a countdown of one second must not run out.
    harness.GetEngine().SetTimeScale(0);
    harness.Advance(3);
    EXPECT_TRUE(x->ActiveSelf());
    harness.GetEngine().SetTimeScale(1);
    Destroy(x);
    // The entry of a destroyed object is dropped by the next frame, well before its countdown
    // would have ended.
    harness.Frames(1);
    EXPECT_EQ(GameObjectExtensions::PendingCount(), 0);
    harness.Advance(2);  // the cancelled timer touches nothing
}

// Has no behaviour; it gives the delayed call a component to belong to.
class Probe final : public Component {};

TEST_F(SceneExtensions, InvokeDelayWaitsRealTimeAndDiesWithItsComponent) {
    GameObject* host = GameObject::Create("Host");
    auto& probe = host->AddComponent<Probe>();
    int calls = 0;
    ComponentExtensions::InvokeDelay(
        probe, [&] { ++calls; }, 0.5f);
    // With game time stopped the call still comes between 0.4 s and 0.6 s, so this delay follows
    // real time, unlike SetActiveAwhile.
    harness.GetEngine().SetTimeScale(0);
    harness.Advance(0.4);
    EXPECT_EQ(calls, 0);
    harness.Advance(0.2);
    EXPECT_EQ(calls, 1);

    ComponentExtensions::InvokeDelay(
        probe, [&] { ++calls; }, 0.5f);
    // The owner goes before its half second is over, so the count must stay at 1 even after a full
    // second.
    Destroy(host);
    harness.Advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneExtensions, LookAt2DTurnsTheUpDirectionTowardTheTarget) {
    struct Case {
        float startRotation;
        Vector2 target;
        float expected;
    };
    // Angles are in degrees, counter-clockwise from up, and the expected value is the final
    // rotation, not the amount turned. The results are compared as plain numbers, so -180 would
    // fail the case that expects 180.
    const Case cases[] = {
        {0, {0, 5}, 0},     // already facing
        {0, {-5, 0}, 90},   // left is a quarter turn counter-clockwise
        {0, {5, 0}, -90},   // right, clockwise
        {90, {0, 5}, 0},    // from facing left back to up
        {0, {0, -5}, 180},  // straight behind
        {0, {3, 3}, -45},
    };
    for (const auto& c : cases) {
        GameObject* me = GameObject::Create("Me");
        me->transform().SetPosition(Vector2{0, 0});
        me->transform().SetRotation(c.startRotation);
        TransformExtensions::LookAt2D(me->transform(), c.target);
        EXPECT_NEAR(me->transform().Rotation(), c.expected, 1e-3) << c.target.x << "," << c.target.y;
        Destroy(me);
    }
    GameObject* me = GameObject::Create("Me");
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(Vector2{0, 4});
    // The last argument names the side that should face the target, here the right side instead of
    // up. The target is straight above, and turning right to up takes a quarter turn
    // counter-clockwise, hence 90.
    TransformExtensions::LookAt2D(me->transform(), *target, Vector2{1, 0});
    EXPECT_NEAR(me->transform().Rotation(), 90, 1e-3);
    TransformExtensions::LookAt2D(me->transform(), me->transform().Position().XY());  // on itself: no turn
    EXPECT_NEAR(me->transform().Rotation(), 90, 1e-3);
}

TEST_F(SceneExtensions, ATapOnUIIsOneWhoseSelectedObjectIsAButtonOrImage) {
    // Has to come before the call to Current below, since from there on an event system is in
    // play.
    EXPECT_FALSE(ExtensionsInput::CheckIsClickMouseOnUI());  // no event system at all
    EventSystem& events = EventSystem::Current();
    EXPECT_FALSE(ExtensionsInput::CheckIsClickMouseOnUI());  // nothing selected
    GameObject* plain = GameObject::Create("Plain");
    GameObject* picture = GameObject::Create("Picture");
    picture->AddComponent<RectTransform>();
    picture->AddComponent<Image>();
    GameObject* button = GameObject::Create("Button");
    button->AddComponent<RectTransform>();
    button->AddComponent<Button>();
    // The answer depends on the components of the selected object, not on something merely being
    // selected: the plain object is selected too and gives false.
    const std::pair<GameObject*, bool> cases[] = {{plain, false}, {picture, true}, {button, true}};
    for (const auto& [selected, onUI] : cases) {
        events.SetSelectedGameObject(selected);
        EXPECT_EQ(ExtensionsInput::CheckIsClickMouseOnUI(), onUI) << selected->Name();
    }
}

TEST_F(SceneExtensions, ShareWritesTheScreenAsPngAndHandsItToTheShareSheet) {
    GameObject* button = GameObject::Create("ShareButton");
    auto& share = button->AddComponent<ShareScreenshot>();
    share.Share();
    harness.Frames(2);

    const auto picture = Platform::TempDir() / "screenshot.png";
    std::ifstream png(picture, std::ios::binary);
    ASSERT_TRUE(png) << picture;
    // A PNG starts with 8 signature bytes, then 4 of length and 4 of chunk type, so the width sits
    // at byte 16 and the height at byte 20. These 24 bytes are all that is needed.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // The first signature byte is not a letter, so the text starts at the second.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    // PNG stores numbers with the highest byte first. The width 1080 is stored as 0, 0, 4, 56,
    // which gives 4 * 256 + 56.
    auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(be32(16), 1080);  // headless: a blank picture of the screen's size
    EXPECT_EQ(be32(20), 1920);

    // The share sheet records a share as one line of JSON, holding the path of the picture rather
    // than its bytes.
    std::ifstream outbox(ShareSheet::RecordPath());
    std::string line;
    ASSERT_TRUE(std::getline(outbox, line));
    auto record = nlohmann::json::parse(line);
    EXPECT_EQ(record["file"], picture.string());
    EXPECT_EQ(record["subject"], "Посмотрите на этот скриншот!");
    EXPECT_EQ(record["text"], "Поделитесь этим скриншотом с друзьями!");
}

}  // namespace
}  // namespace nk
