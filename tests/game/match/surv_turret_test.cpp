/*
 * Checks turrets against bosses in a simulated match: level, range, shot timing, stuns, pay,
 * damage and kill credit. Most tests build a TurretScene, which sets up a world, an owner and one
 * turret, then put a boss at an offset from the turret, let time run and read the outcome. Shots
 * and hits are read back from the lines of the night record, so the world has to advance before
 * there is anything to read. An offset of 2.5 or 3.5 lies inside the turret's range of 4, and one
 * of 30 takes the boss out of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/TriggerBuildingDamage.h"
#include "game/match/buildings/Turret.h"
#include "game/match/buildings/TurretProjectile.h"
#include "game/match/surv_support.h"

namespace nk {
namespace {

Vector2 Pos(const Component& c) { return c.transform().Position().XY(); }

// One event of the night record: its time in seconds and the whole JSON object it came from.
struct Line {
    double t;
    nlohmann::json fields;
};

// Parses the entire record on each call and keeps the matching events in record order. A result is
// a snapshot, so a test that advances the world has to call again to see newer events.
std::vector<Line> Events(SurvWorld& world, const std::string& name) {
    std::vector<Line> lines;
    for (const auto& text : world.Record().Lines()) {
        auto json = nlohmann::json::parse(text);
        // The record keeps time in milliseconds: 1500 becomes 1.5.
        if (json["event"] == name) lines.push_back({json["t"].get<double>() / 1000.0, json});
    }
    return lines;
}

// A turret of the player's (asleep in room 3) or of an owner standing outside every room, and
// bosses held where they are put: no closed door and nobody walking, so they have nothing to do.
struct TurretScene {
    // Declared first, so it exists before the constructor's body uses it. Owner and turret are
    // plain pointers to objects living in this world.
    SurvWorld world;
    Survivalist* owner = nullptr;
    Turret* turret = nullptr;

    // The asleep flag matters only for the player's turret; an agent is left off its bed in either
    // case.
    explicit TurretScene(bool mine = true, bool asleep = true) {
        FloorTileRoom* tile = nullptr;
        auto factory = world.Resolve<IGameFactoryService>();
        if (mine) {
            owner = &world.CreateMine();
            if (asleep) world.PutOnBed(*owner, 3);
            tile = world.RoomNumber(3).GetFreeTileClosestToTheDoor();
            // Building for the player needs no owner argument, while an agent's building is told
            // whose it is. The cast gives null if the factory returns something other than a
            // turret.
            turret = dynamic_cast<Turret*>(factory->CreateMineBuilding(TypeBuilding::Turret, *tile));
        } else {
            owner = &world.CreateAgent(3, SurvivalistType::Rennie, 1000.0f);
            tile = world.RoomNumber(3).GetFreeTileClosestToTheDoor();
            turret = dynamic_cast<Turret*>(factory->CreateAgentBuilding(*owner, TypeBuilding::Turret, *tile));
        }
        world.Frames(1);
    }

    // A boss at an offset from the turret, inside its range (4) and out of reach of the turret.
    Boss& BossAt(Vector2 offset, TypeBoss type = TypeBoss::Noki) {
        Boss& boss = world.CreateStandingBoss(Pos(*turret) + offset, type);
        world.Frames(3);
        // The boss may move in its first steps, so it is put back on the exact offset before the
        // test goes on.
        Hold(boss, offset);
        return boss;
    }
    void Hold(Boss& boss, Vector2 offset) {
        // The navigation agent is switched off before the move so that it cannot steer the boss
        // away again. The boss's own depth is kept.
        if (boss._navMeshAgent) boss._navMeshAgent->SetEnabled(false);
        boss.transform().SetPosition(Vector3{Pos(*turret) + offset, boss.transform().Position().z});
    }
    std::vector<double> ShotTimes() {
        std::vector<double> times;
        for (auto& line : Events(world, "turret_shot")) times.push_back(line.t);
        return times;
    }
};

std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

// Counts the projectiles of the whole scene, whoever fired them.
int CountProjectiles() { return static_cast<int>(GameObject::FindObjectsOfType<TurretProjectile>().size()); }

// ---- level and registry

TEST(SurvTurret, TakesItsLevelAndRegistersWithItsOwnerFirst) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    world.PutOnBed(player, 3);
    // A start value that no radius has, so that reading 0 later proves the handler really ran.
    float radiusSeenAtRegistration = -1;
    Subscription registered = player.RegisteredTurret.Subscribe(
        [&](Turret& turret) { radiusSeenAtRegistration = turret.GetCurrentRadius(); });
    auto* tile = world.RoomNumber(3).GetFreeTileClosestToTheDoor();
    auto* turret = dynamic_cast<Turret*>(
        world.Resolve<IGameFactoryService>()->CreateMineBuilding(TypeBuilding::Turret, *tile));
    ASSERT_NE(turret, nullptr);
    // A listener to RegisteredTurret cannot rely on the level's values yet. They are there by the
    // time the factory returns.
    EXPECT_FLOAT_EQ(radiusSeenAtRegistration, 0.0f) << "registered before its level was applied";
    EXPECT_FLOAT_EQ(turret->GetCurrentRadius(), 4.0f);
    EXPECT_FLOAT_EQ(turret->GetCountDamage(), 10.0f);
    EXPECT_FLOAT_EQ(turret->GetShotInterval(), 1.0f);
    EXPECT_EQ(turret->Room.Get(), &world.RoomNumber(3));
    ASSERT_EQ(player.CurrentTurrets.size(), 1u);
    EXPECT_EQ(player.CurrentTurrets[0].Get(), turret);
    EXPECT_EQ(turret->GetDistanceNearBoss(), Turret::NoBossDistance);
    // The range factor starts at 1: a black mark's 1.2 widens the range to 4.8.
    turret->MultiplyRadiusDamage(1.2f);
    EXPECT_FLOAT_EQ(turret->GetCurrentRadius(), 4.8f);
    int unregistered = 0;
    Subscription gone = player.UnRegisteredTurret.Subscribe([&](Turret&) { ++unregistered; });
    turret->Remove();
    // The removal is checked after one step, by when the owner must have been told once and its
    // list emptied.
    world.Frames(1);
    EXPECT_EQ(unregistered, 1);
    EXPECT_TRUE(player.CurrentTurrets.empty());
}

// ---- shooting

TEST(SurvTurret, ShootsOncePerSecondAndFasterWithASpeedFactor) {
    struct Case {
        float factor;
        double gap;  // whole fixed steps strictly past the interval
    };
    // Steps last 0.02 s. An interval of 1 s is 50 steps and the shot falls on the next one, 51
    // steps or 1.02 s. With factor 1.5 the interval is 33.3 steps, so the shot falls on step 34,
    // at 0.68 s.
    for (Case c : {Case{1.0f, 1.02}, Case{1.5f, 0.68}}) {
        SCOPED_TRACE(c.factor);
        // A new scene for each case, so the record holds no shots from the one before.
        TurretScene scene;
        scene.turret->SetMultiplySpeed(c.factor);
        scene.BossAt({0, 2.5f});
        scene.world.Advance(6);
        auto gaps = Gaps(scene.ShotTimes());
        ASSERT_GE(gaps.size(), 3u);
        for (double gap : gaps) EXPECT_NEAR(gap, c.gap, 1e-6);
    }
}

TEST(SurvTurret, ShootsTheFirstBossInUntilItLeaves) {
    TurretScene scene;
    Boss& first = scene.BossAt({0, 2.5f}, TypeBoss::Mara);
    // Both bosses stand 2.5 units away, so distance cannot decide between them, only the order in
    // which they came in.
    Boss& second = scene.BossAt({2.5f, 0}, TypeBoss::Ven);
    ASSERT_EQ(scene.turret->GetCurrentBosses(), (std::vector<Boss*>{&first, &second}));
    EXPECT_NEAR(scene.turret->GetDistanceNearBoss(), 2.5f, 1e-3f);
    scene.world.Advance(3.2);
    auto shots = Events(scene.world, "turret_shot");
    ASSERT_GE(shots.size(), 2u);
    for (auto& shot : shots) EXPECT_EQ(shot.fields["boss"], "Mara");
    // Out of range. The turret has to drop this boss and turn to the next in its list without a
    // new arrival.
    scene.Hold(first, {0, 30});
    scene.world.Advance(2.2);
    shots = Events(scene.world, "turret_shot");
    // Only the last shot is looked at, because the list still holds the earlier ones fired at
    // Mara.
    EXPECT_EQ(shots.back().fields["boss"], "Ven");
    EXPECT_EQ(scene.turret->GetCurrentBosses(), (std::vector<Boss*>{&second}));
    scene.Hold(second, {30, 0});
    scene.world.Frames(2);
    EXPECT_FALSE(scene.turret->IsAttacking()) << "idle again with nobody in range";
}

TEST(SurvTurret, AStunSuspendsShootingAndTheFirstStunsTimerEndsIt) {
    TurretScene scene;
    scene.BossAt({0, 2.5f});
    scene.world.Advance(1.5);
    size_t before = scene.ShotTimes().size();
    scene.turret->Stun(3);
    scene.world.Advance(1);
    // Set 1 s into the first stun. On its own it would last until 11 s, while the first ends at 3
    // s.
    scene.turret->Stun(10);
    scene.world.Advance(1.9);
    EXPECT_TRUE(scene.turret->IsStunned());
    EXPECT_EQ(scene.ShotTimes().size(), before);
    // Goes from 2.9 to 3.1 s after the first stun, across the end of its timer.
    scene.world.Advance(0.2);
    EXPECT_FALSE(scene.turret->IsStunned()) << "a second stun is ended by the first one's timer";
    scene.world.Advance(0.1);
    // One shot has come by about 0.2 s after the stun's end, so the turret does not wait out a
    // fresh interval of 1 s first.
    EXPECT_EQ(scene.ShotTimes().size(), before + 1);
}

TEST(SurvTurret, PaysCoinsPerShotOnlyWithAnAtmFactor) {
    struct Case {
        int perLevel;
        int level;
        float coinsPerShot;
    };
    // The pay is the factor times the turret's level: 1 x 3 = 3 and 2 x 2 = 4 coins a shot, and a
    // factor of 0 pays nothing.
    for (Case c : {Case{0, 1, 0.0f}, Case{1, 3, 3.0f}, Case{2, 2, 4.0f}}) {
        SCOPED_TRACE(c.level);
        TurretScene scene(false);  // the owner has no bed, so only shots pay it
        // The turret starts at level 1, so level 3 takes two upgrades.
        for (int level = 1; level < c.level; ++level) scene.turret->FreeUpgrade();
        scene.turret->SetCountExtractedCoinPerLevel(c.perLevel);
        float start = scene.owner->CountCoins.Value();
        scene.BossAt({0, 2.5f});
        scene.world.Advance(3.5);
        size_t shots = scene.ShotTimes().size();
        ASSERT_GE(shots, 2u);
        EXPECT_FLOAT_EQ(scene.owner->CountCoins.Value() - start, c.coinsPerShot * static_cast<float>(shots));
    }
}

TEST(SurvTurret, FreddiesAuraCutsEachShot) {
    TurretScene scene;
    scene.turret->SetMultiplyDamageFreddie(0.85f);
    Boss& boss = scene.BossAt({0, 2.5f});
    int hp = boss.CurrentHp.Value();
    scene.world.Advance(2.5);
    auto hits = Events(scene.world, "turret_hit");
    ASSERT_GE(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].fields["damage"].get<float>(), 0.85f * 10.0f);
    // The hit records 8.5 damage, but health is a whole number and loses 8 each time: three hits
    // would take 24.
    EXPECT_EQ(hp - boss.CurrentHp.Value(), 8 * static_cast<int>(hits.size()));
}

TEST(SurvTurret, AProjectileWhoseTargetDiesMidFlightGoesWithoutAHit) {
    TurretScene scene;
    // Far enough out that a projectile spends some steps in the air and can be caught there.
    Boss& boss = scene.BossAt({0, 3.5f});
    // Steps one at a time until the first projectile exists, for at most 200 steps or 4 s. Larger
    // steps could miss the flight.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 200 && CountProjectiles() == 0; ++i) scene.world.Frames(1);
        return CountProjectiles() == 1;
    }());
    boss.KillBoss();
    scene.world.Frames(2);
    EXPECT_EQ(CountProjectiles(), 0);
    EXPECT_TRUE(Events(scene.world, "turret_hit").empty());
    EXPECT_FALSE(scene.turret->IsAttacking());
}

TEST(SurvTurret, ADeadTargetIsDroppedBeforeTheNextShot) {
    TurretScene scene;
    Boss& first = scene.BossAt({0, 2.5f}, TypeBoss::Mara);
    scene.BossAt({-2.5f, 0}, TypeBoss::Ven);
    first.KillBoss();  // gone at the frame's end; already no target
    scene.world.Advance(2.5);
    auto shots = Events(scene.world, "turret_shot");
    // The loop below would pass on an empty list, so at least one shot is required first.
    ASSERT_GE(shots.size(), 1u);
    for (auto& shot : shots) EXPECT_EQ(shot.fields["boss"], "Ven");
}

TEST(SurvTurret, KillsCountForThePlayersOwnTurretsOnly) {
    for (bool mine : {true, false}) {
        SCOPED_TRACE(mine ? "the player's turret" : "an agent's turret");
        TurretScene scene(mine);
        Boss& boss = scene.BossAt({0, 2.5f}, TypeBoss::Mason);
        // Less than the 10 damage of a single hit, so the first hit takes the life.
        boss.CurrentHp = 3;
        scene.world.Advance(2.5);
        auto hits = Events(scene.world, "turret_hit");
        ASSERT_GE(hits.size(), 1u);
        // The life is taken whoever owns the turret. What differs is the owner's kill record,
        // which stays empty for an agent.
        EXPECT_TRUE(hits[0].fields["life_taken"].get<bool>());
        using Kills = std::vector<std::pair<TypeBoss, int>>;
        EXPECT_EQ(scene.owner->GetKillBossData(), mine ? (Kills{{TypeBoss::Mason, 1}}) : Kills{});
    }
}

TEST(SurvTurret, AVampiresHitsHealItsDoor) {
    TurretScene scene;
    Door& door = scene.world.DoorOf(3);
    door.CurrentHp = 50;
    // Lasts 30 s, far longer than the 2.5 s the test runs, so each hit falls within it.
    scene.owner->SetVampirism(30);
    scene.BossAt({0, 2.5f});
    scene.world.Advance(2.5);
    auto hits = Events(scene.world, "turret_hit");
    ASSERT_GE(hits.size(), 1u);
    // The door gains the turret's 10 damage per hit: two hits bring it from 50 to 70.
    EXPECT_EQ(door.CurrentHp.Value(), 50 + 10 * static_cast<int>(hits.size()));
}

TEST(SurvTurret, TwoShotsLandingOnTheLastLifeInOneFrameCreditOneKill) {
    TurretScene scene;
    Boss& boss = scene.BossAt({0, 2.5f}, TypeBoss::Mara);
    // Down to its last life, held at its last point of health.
    while (boss.GetCountReincarnations() > 0) ASSERT_TRUE(boss.TakeDamageIsPostKilled(1e6f));
    scene.Hold(boss, {0, 2.5f});
    // One point above the threshold, so either of the two shots alone is enough to end this life.
    boss.CurrentHp = boss.BoosterValuesBoss.LowerThresholdHp + 1;
    int deaths = 0;
    boss.Death.Subscribe([&] { ++deaths; }).Forget();
    std::vector<TurretProjectile*> shots;
    for (int i = 0; i < 2; ++i) {
        GameObject* shot = Resources::Instantiate(TurretProjectile::TemplatePath, nullptr,
                                                  boss.transform().Position(), false);
        shots.push_back(shot->GetComponent<TurretProjectile>());
        // The projectiles are made and launched by hand with the scene's owner, who would be
        // credited with a kill by each of them.
        shots.back()->Run(boss, 50, "projectile", 0, scene.owner);
    }
    // The hits are delivered directly, with no step in between. The second therefore meets a boss
    // that is already dead but not yet cleared away.
    for (TurretProjectile* shot : shots) shot->OnTriggerEnter2D(*boss._bodyCollider);
    EXPECT_EQ(deaths, 1);
    using Kills = std::vector<std::pair<TypeBoss, int>>;
    EXPECT_EQ(scene.owner->GetKillBossData(), (Kills{{TypeBoss::Mara, 1}})) << "one kill, not two";
    scene.world.Frames(1);
}

}  // namespace
}  // namespace nk
