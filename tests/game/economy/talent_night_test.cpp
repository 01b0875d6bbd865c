/*
 * Plays the first night of a headless game and checks that door health follows talent ownership.
 * Two talents are collected before the night starts, the night runs until the player lies in bed,
 * and the health of that room's door is compared with a value worked out from building data
 * requested for a talent-free owner. The doors of the computer-driven sleepers must match their
 * building data unchanged.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/BuildingsData.h"
#include "game/data/DoorData.h"
#include "game/data/DoorUpgradeData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/SystemLanguage.h"
#include "game/match/Bed.h"
#include "game/match/Door.h"
#include "game/match/GameCoreService.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "tests/game/economy/talent_support.h"

namespace nk {
namespace {

// The door of the room the player sleeps in is built from the player's records, talents
// included; the computer-driven sleepers' doors are not.
TEST(TalentNight, ThePlayersDoorInANightHasTheHealthOfItsOwnedTalentsInTheirOrder) {
    talent_test::TalentGame game;
    // The count is compared again at the end, so errors logged earlier in the process do not fail
    // the test.
    const int componentErrors = Log::ComponentErrorCount();
    game.app.GetEngine().Local<NightRecord>().OpenInMemory();
    game.save->UserData().LangId = static_cast<int>(SystemLanguage::English);
    game.talents->CollectTalent(1);  // door +10 %
    game.talents->CollectTalent(5);  // door +15 %
    game.app.Harness().LoadScene("Menu");
    game.Advance(1);

    NightLaunch::StartSurvivalistNight(game.app.GetEngine(), 1);
    game.Frames(2);
    auto& core = *game.app.GetContainer().Resolve<GameCoreService>();
    ASSERT_TRUE(core.IsNightRunning());
    Survivalist* mine = core.GetMineSurvivalist();
    ASSERT_NE(mine, nullptr);
    // Damage taken during the walk to bed would lower CurrentHp and break the exact comparison
    // further down.
    for (Room* room : core.Rooms()) room->Door->SetInvulnerability(100000);
    // on the very first night the player walks to bed 4 by itself
    game.Advance(12);
    ASSERT_TRUE(mine->IsOnBed.Value());
    ASSERT_NE(mine->Room.Get(), nullptr);
    Door* own = mine->Room->Door.Get();
    ASSERT_NE(own, nullptr);

    talent_test::Owner agent(false);
    auto doorData = game.app.Resolve<IStaticDataService>()->BuildingData()->DoorData;
    const int level = own->GetCurrentNumberLevel();
    const int base = std::dynamic_pointer_cast<DoorUpgradeData>(doorData->GetLevelData(level, &agent))->Hp;
    // The product is cut to a whole number after each talent, not once at the end: a base of 1050
    // gives 1155, then 1328.25, so 1328.
    const int expected = static_cast<int>(1.15f * static_cast<float>(static_cast<int>(1.1f * static_cast<float>(base))));
    ASSERT_GT(expected, base);
    EXPECT_EQ(own->MaxHp, expected);
    EXPECT_EQ(own->CurrentHp.Value(), expected);

    int agentDoors = 0;
    for (Room* room : core.Rooms()) {
        Survivalist* sleeper = room->SurvivalistOnBed.Get();
        if (!sleeper || sleeper == mine || !room->Door) continue;
        ++agentDoors;
        const int agentBase = std::dynamic_pointer_cast<DoorUpgradeData>(
                                  doorData->GetLevelData(room->Door->GetCurrentNumberLevel(), sleeper))->Hp;
        EXPECT_EQ(room->Door->MaxHp, agentBase) << "room " << room->gameObject().Name();
    }
    // Without this count the loop above could pass without having compared a single door.
    EXPECT_GT(agentDoors, 0) << "the computer-driven survivalists went to bed too";
    EXPECT_EQ(Log::ComponentErrorCount(), componentErrors);
}

}  // namespace
}  // namespace nk
