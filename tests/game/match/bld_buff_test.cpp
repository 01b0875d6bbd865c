/*
 * Checks the buildings that strengthen their owner's turrets: a wider range from BlackMark, faster
 * shots from HolyBlood, and a speed from DemonicAccelerator that follows how near a boss stands.
 * The tests share one pattern: build turrets before and after the buff, read their factors, remove
 * the buff, run a frame and see that each turret has its former value again. Some turrets carry a
 * factor from elsewhere, so a removal that simply reset to 1 would fail. Bosses are pinned in
 * place, which makes the distances exact.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/data/BlackMarkUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/Room.h"
#include "game/match/bld_support.h"
#include "game/match/buildings/BlackMark.h"
#include "game/match/buildings/DemonicAccelerator.h"
#include "game/match/buildings/HolyBlood.h"
#include "game/match/buildings/Turret.h"
#include "game/match/house_support.h"

namespace nk {
namespace {

// The player lies in room 1 and builds turrets and their buffs on its tiles.
struct TurretNight {
    HouseWorld world;
    // Taken from the world, which therefore has to be declared first.
    Survivalist& player = world.SleeperIn(1);

    template <typename Kind>
    Kind& Build(TypeBuilding type, int tile) {
        return BuildFor<Kind>(world, player, type, world.TileOf(1, tile));
    }
    Turret& BuildTurret(int tile) { return Build<Turret>(TypeBuilding::Turret, tile); }
    // A turret of the same owner on the tile of the house farthest from the given one.
    Turret& BuildFarTurret(const Turret& from) {
        FloorTileRoom* far = nullptr;
        // Lower than any distance, so the first free tile is taken whatever its distance.
        float best = -1;
        for (const Ref<Room>& room : world.Core().Rooms)
            for (const Ref<FloorTileRoom>& tile : room->TilesRoom) {
                const float d =
                    Vector2::Distance(tile->transform().Position().XY(), from.transform().Position().XY());
                // Only tiles still free to build on count; on equal distances the first one found
                // stays.
                if (tile->IsAvailableBuild && d > best) {
                    best = d;
                    far = tile.Get();
                }
            }
        // Better to stop than to return a near tile: a boss beside the first turret could then be
        // in range of this one too, and it would no longer serve as the untouched turret.
        if (!far || best < 8) throw std::logic_error("no tile out of the turret's range");
        return BuildFor<Turret>(world, player, TypeBuilding::Turret, *far);
    }
    // A boss held at an offset from the turret (it neither walks nor kicks).
    Boss& BossNear(Turret& turret, Vector2 offset) {
        Boss& boss = world.CreateBoss(turret.transform().Position().XY() + offset);
        Hold(boss, turret, offset);
        return boss;
    }
    void Hold(Boss& boss, Turret& turret, Vector2 offset) {
        // The agent goes off before the boss is moved, so it cannot walk away from the given spot.
        // The boss keeps its own z; only x and y follow the turret.
        if (boss._navMeshAgent) boss._navMeshAgent->SetEnabled(false);
        boss.transform().SetPosition(
            Vector3{turret.transform().Position().XY() + offset, boss.transform().Position().z});
    }
};

TEST(BldBlackMark, WidensTheRangeOfOldAndNewTurretsAndGivesItBack) {
    TurretNight n;
    Turret& before = n.BuildTurret(0);
    const float radius = before.GetCurrentRadius();
    ASSERT_GT(radius, 0.0f);
    auto& mark = n.Build<BlackMark>(TypeBuilding::BlackMark, 1);
    const int percent = RecordOf<BlackMarkUpgradeData>(n.world, TypeBuilding::BlackMark, 1, &n.player)
                            ->IncPercentRadiusTurret;
    ASSERT_GT(percent, 0);
    // A record of 20 percent, for example, gives a factor of 1.2.
    const float factor = (100.0f + static_cast<float>(percent)) / 100.0f;
    EXPECT_FLOAT_EQ(mark.GetMultipleRadius(), factor);
    EXPECT_FLOAT_EQ(before.GetCurrentRadius(), radius * factor) << "its text's percent is true";
    Turret& after = n.BuildTurret(2);
    EXPECT_FLOAT_EQ(after.GetCurrentRadius(), radius * factor);
    // A turret's own upgrade keeps the mark's factor.
    after.FreeUpgrade();
    // Dividing by the mark's factor leaves the upgraded turret's own radius, the value that must
    // remain once the mark is gone. It has to be read before the mark's upgrade.
    const float afterRadius = after.GetCurrentRadius() / factor;
    // A mark's upgrade changes the factor for turrets to come; removal takes back what each got.
    mark.FreeUpgrade();
    mark.Remove();
    n.world.Frames(1);
    EXPECT_FLOAT_EQ(before.GetCurrentRadius(), radius);
    EXPECT_FLOAT_EQ(after.GetCurrentRadius(), afterRadius);
}

TEST(BldHolyBlood, SpeedsUpEveryTurretOfTheOwnerAndRestoresThemAll) {
    TurretNight n;
    Turret& first = n.BuildTurret(0);
    Turret& second = n.BuildTurret(1);
    second.SetMultiplySpeed(0.95f);  // a boss level booster already on it
    // Taken before the blood is built, as the unboosted interval that the check below divides by
    // 1.5.
    const float interval = first.GetShotInterval();
    auto& blood = n.Build<HolyBlood>(TypeBuilding::HolyBlood, 2);
    EXPECT_FLOAT_EQ(blood.GetMultiplySpeed(), 1.5f);
    Turret& third = n.BuildTurret(3);
    EXPECT_FLOAT_EQ(first.GetMultiplySpeedDamage(), 1.5f);
    // The factors multiply: 0.95 x 1.5 = 1.425. On removal only the 1.5 is taken out, so 0.95
    // comes back and not 1.
    EXPECT_FLOAT_EQ(second.GetMultiplySpeedDamage(), 1.425f);
    EXPECT_FLOAT_EQ(third.GetMultiplySpeedDamage(), 1.5f);
    EXPECT_FLOAT_EQ(first.GetShotInterval(), interval / 1.5f);
    blood.Remove();
    n.world.Frames(1);
    EXPECT_FLOAT_EQ(first.GetMultiplySpeedDamage(), 1.0f);
    EXPECT_FLOAT_EQ(second.GetMultiplySpeedDamage(), 0.95f);
    EXPECT_FLOAT_EQ(third.GetMultiplySpeedDamage(), 1.0f);
}

TEST(BldAccelerator, FasterByTheDepthOfTheNearestBossUntilTheNextTickAfterItLeaves) {
    // Depth is the turret's range less the boss's distance, and each whole unit of it adds 1.1 to
    // the factor. Distance 2.5 leaves a depth of 1.5, one whole unit, for 1.1; distance 3.2 leaves
    // 0.8, no whole unit, and the factor stays 1.
    struct Case {
        float distance;
        float factor;
    };
    // Range 4: depth 2.5 gives two whole units, x 2.2; under one unit gives nothing.
    for (Case c : {Case{1.5f, 2.2f}, Case{2.5f, 1.1f}, Case{3.2f, 1.0f}}) {
        SCOPED_TRACE(c.distance);
        TurretNight n;
        Turret& turret = n.BuildTurret(0);
        // The factors in the cases are worked out for a range of 4, so another range would make
        // them meaningless.
        ASSERT_FLOAT_EQ(turret.GetCurrentRadius(), 4.0f);
        Turret& idle = n.BuildFarTurret(turret);
        auto& accelerator = n.Build<DemonicAccelerator>(TypeBuilding::DemonicAccelerator, 1);
        Boss& boss = n.BossNear(turret, {0, c.distance});
        n.world.Frames(2);
        ASSERT_NEAR(turret.GetDistanceNearBoss(), c.distance, 1e-3f);
        // A little more than one second, so that the check falls clearly after the first tick and
        // the later steps of one second stay between ticks as well.
        n.world.Advance(1.05);
        EXPECT_FLOAT_EQ(turret.GetMultiplySpeedDamage(), c.factor);
        EXPECT_FLOAT_EQ(accelerator.GetFactor(turret), c.factor);
        EXPECT_FLOAT_EQ(idle.GetMultiplySpeedDamage(), 1.0f) << "no boss in its range";
        n.world.Advance(1.0);
        EXPECT_FLOAT_EQ(turret.GetMultiplySpeedDamage(), c.factor) << "the same again, never stacked";
        // Moves the boss 30 away, far outside the range of 4. The two frames let the turret
        // notice, but too little time passes for a tick.
        n.Hold(boss, turret, {0, 30});
        n.world.Frames(2);
        EXPECT_FLOAT_EQ(turret.GetMultiplySpeedDamage(), c.factor) << "until the next tick";
        n.world.Advance(1.0);
        EXPECT_FLOAT_EQ(turret.GetMultiplySpeedDamage(), 1.0f);
    }
}

TEST(BldAccelerator, RemovalRestoresTheTurretsItSpedUpAndLeavesTheOthers) {
    TurretNight n;
    Turret& near = n.BuildTurret(0);
    Turret& other = n.BuildFarTurret(near);
    // A factor the accelerator did not give. It must survive both the ticks and the removal.
    other.SetMultiplySpeed(0.95f);
    auto& accelerator = n.Build<DemonicAccelerator>(TypeBuilding::DemonicAccelerator, 1);
    n.BossNear(near, {0, 1.5f});
    n.world.Advance(1.1);
    ASSERT_FLOAT_EQ(near.GetMultiplySpeedDamage(), 2.2f);
    ASSERT_FLOAT_EQ(other.GetMultiplySpeedDamage(), 0.95f);
    accelerator.Remove();
    n.world.Frames(1);
    EXPECT_FLOAT_EQ(near.GetMultiplySpeedDamage(), 1.0f);
    EXPECT_FLOAT_EQ(other.GetMultiplySpeedDamage(), 0.95f);
    // The boss still stands 1.5 from the turret, so a tick in these two seconds would raise the
    // factor to 2.2 again.
    n.world.Advance(2);
    EXPECT_FLOAT_EQ(near.GetMultiplySpeedDamage(), 1.0f) << "no tick after its removal";
}

}  // namespace
}  // namespace nk
