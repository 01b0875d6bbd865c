#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/LoadSaveService.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameCoreService.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonInLevel.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// One pickup as the night shows it: the tile it stands on (its index in the room) and its picture.
struct Pickup {
    int tile = -1;
    std::string picture;
    bool operator==(const Pickup&) const = default;
};

struct NightShown {
    int room = -1;
    int lowestRoom = -1;
    std::vector<Pickup> pickups;
    std::vector<std::string> expectedPictures;
    uint64_t nextGameplayDraw = 0;
    std::vector<std::string> errors;
};

int TileIndex(const Room& room, const FloorTileRoom* tile) {
    for (size_t i = 0; i < room.TilesRoom.size(); ++i)
        if (room.TilesRoom[i].Get() == tile) return static_cast<int>(i);
    return -1;
}

// Night 3 on the survivalist side, started as the lobby starts it, on a save that owns memons of
// these tiers (numbered 1, 2, ...), with the memons asked for at its start. What is shown, and
// the next gameplay draw.
NightShown PlayNight(uint64_t seed, const std::vector<int>& tiers, double advanceSeconds = 0) {
    NightShown shown;
    GameApp app({}, seed);
    const int listener = Log::AddListener([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) shown.errors.push_back(message);
    });
    DeviceLanguage::SetOverride(SystemLanguage::English);
    app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
    app.GetEngine().Local<NightRecord>().OpenInMemory();
    app.Harness().LoadScene("Menu");
    app.Harness().Advance(1);
    auto memons = app.Resolve<IMemonsFactoryService>();
    auto save = app.Resolve<LoadSaveService>();
    for (size_t i = 0; i < tiers.size(); ++i) {
        MemonData memon;
        memon.Number = static_cast<int>(i) + 1;
        memon.NumberTier = tiers[i];
        memon.SetCombatData(memons->CalculateCombatMemonData(1, memon.Number));
        save->UserData().MemonData.HasMemons.push_back(memon);
    }
    save->Save();
    app.Resolve<IStatsService>()->IncCountNights();  // not the very first night
    NightLaunch::StartSurvivalistNight(app.GetEngine(), 3);
    app.Harness().Frames(2);
    auto core = app.Resolve<GameCoreService>();
    EXPECT_TRUE(core->IsNightRunning());
    // Nothing in the game shows them yet: asked for as a caller would, in the lowest room.
    if (Room* room = MemonInLevel::RoomForNight(core->Rooms())) memons->CreateMemomsInLevel(*room);
    app.Harness().Frames(2);
    shown.nextGameplayDraw = Random::Source().NextU64();

    std::vector<MemonData> ordered = memons->GetHasMemoms();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const MemonData& a, const MemonData& b) { return a.NumberTier > b.NumberTier; });
    for (const MemonData& memon : ordered) {
        const std::string picture = memons->GetMemonImageByNumber(memon.Number, memon.NumberTier);
        if (!picture.empty() && shown.expectedPictures.size() < 5) shown.expectedPictures.push_back(picture);
    }

    for (Room* room : core->Rooms())
        if (shown.lowestRoom < 0 || room->NumberRoom < shown.lowestRoom) shown.lowestRoom = room->NumberRoom;
    for (MemonInLevel* pickup : GameObject::FindObjectsOfType<MemonInLevel>()) {
        Transform* parent = pickup->transform().Parent();
        auto* tile = parent ? parent->GetGameObject().GetComponent<FloorTileRoom>() : nullptr;
        EXPECT_NE(tile, nullptr) << "a pickup is not on a floor tile";
        if (!tile || !tile->GetRoom()) continue;
        EXPECT_TRUE(tile->IsAvailableBuild);
        EXPECT_EQ(pickup->CurrentTile(), tile);
        const Vector3 at = pickup->transform().Position(), tileAt = tile->transform().Position();
        EXPECT_NEAR(at.x, tileAt.x, 1e-4);
        EXPECT_NEAR(at.y, tileAt.y, 1e-4);
        shown.room = tile->GetRoom()->NumberRoom;
        auto* sprite = pickup->_spriteRenderer.Get();
        EXPECT_NE(sprite, nullptr);
        shown.pickups.push_back({TileIndex(*tile->GetRoom(), tile), sprite ? sprite->Sprite() : ""});
    }
    if (advanceSeconds > 0) {
        app.Harness().Advance(advanceSeconds);
        // Each is looked at between two hops (a rest outlasts a hop, so 4 s holds one).
        std::set<MemonInLevel*> seen;
        const auto all = GameObject::FindObjectsOfType<MemonInLevel>();
        for (int step = 0; step < 200 && seen.size() < all.size(); ++step, app.Harness().Advance(0.02)) {
            for (MemonInLevel* pickup : all) {
                if (pickup->IsHopping() || !seen.insert(pickup).second) continue;
                EXPECT_GE(pickup->CountJumps(), 1);
                EXPECT_NE(pickup->CurrentTile(), nullptr);
                if (!pickup->CurrentTile()) continue;
                EXPECT_EQ(pickup->CurrentTile()->GetRoom()->NumberRoom, shown.room);
                // Landed within the offset circle of its tile (the jump's height is gone by then).
                const float away =
                    Vector3::Distance(pickup->transform().Position(), pickup->CurrentTile()->transform().Position());
                EXPECT_LE(away, MemonInLevel::JumpOffsetRadius + 1e-3f);
            }
        }
        EXPECT_EQ(seen.size(), all.size()) << "a pickup never rested";
        // One taken away mid-hop: its hop and wander end with it, the others go on.
        auto left = GameObject::FindObjectsOfType<MemonInLevel>();
        if (!left.empty()) {
            Ref<MemonInLevel> other(left.back());
            const int jumps = left.back()->CountJumps();
            Destroy(&left.front()->gameObject());
            app.Harness().Advance(4.5);
            EXPECT_EQ(GameObject::FindObjectsOfType<MemonInLevel>().size(), left.size() - 1);
            if (left.size() > 1) {
                EXPECT_TRUE(other);
                if (other) {
                    EXPECT_GT(other->CountJumps(), jumps);
                }
            }
        }
        // Leaving the night ends the wandering with the pickups.
        app.GetEngine().LoadScene("Menu");
        app.Harness().Advance(5);
        EXPECT_TRUE(GameObject::FindObjectsOfType<MemonInLevel>().empty());
    }
    Log::RemoveListener(listener);
    DeviceLanguage::SetOverride(std::nullopt);
    return shown;
}

std::vector<std::string> Pictures(const std::vector<Pickup>& pickups) {
    std::vector<std::string> pictures;
    for (const Pickup& pickup : pickups) pictures.push_back(pickup.picture);
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

TEST(TeamNight, TheFiveHighestTierMemonsWanderOnFreeTilesOfTheLowestRoom) {
    // Memon 8's tier 3 has no pictures yet: it is passed over.
    const NightShown shown = PlayNight(5, {1, 2, 1, 100, 2, 1, 1, 3}, 6.0);
    ASSERT_EQ(shown.pickups.size(), 5u);
    EXPECT_EQ(shown.room, shown.lowestRoom);
    // Memon 4 (a pack's), memons 2 and 5 (tier 2), then memons 1 and 3: the first of the tier-1 ones.
    EXPECT_EQ(shown.expectedPictures, (std::vector<std::string>{"MemonImages/Tier100/4", "MemonImages/Tier2/2",
                                                                "MemonImages/Tier2/5", "MemonImages/Tier1/1",
                                                                "MemonImages/Tier1/3"}));
    auto expected = shown.expectedPictures;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Pictures(shown.pickups), expected);
    EXPECT_TRUE(shown.errors.empty()) << shown.errors.front();
}

TEST(TeamNight, FewerOwnedMemonsShowAsManyAndNoneShowNothing) {
    struct Case {
        std::vector<int> tiers;
        size_t shown;
    };
    for (const Case& c : {Case{{2, 1}, 2}, Case{{}, 0}}) {
        SCOPED_TRACE(c.tiers.size());
        const NightShown shown = PlayNight(5, c.tiers);
        EXPECT_EQ(shown.pickups.size(), c.shown);
        EXPECT_EQ(Pictures(shown.pickups).size(), shown.expectedPictures.size());
    }
}

TEST(TeamNight, TheSeedPicksTheTilesAndThePickupsLeaveTheNightsDrawsAlone) {
    const std::vector<int> tiers{1, 2, 1, 3, 2, 1, 1};
    const NightShown first = PlayNight(11, tiers);
    const NightShown again = PlayNight(11, tiers);
    ASSERT_EQ(first.pickups.size(), 5u);
    EXPECT_EQ(first.pickups, again.pickups);
    // Other seeds put them elsewhere.
    bool moved = false;
    for (uint64_t seed : {12, 13, 14, 15}) moved = moved || PlayNight(seed, tiers).pickups != first.pickups;
    EXPECT_TRUE(moved);
    // The same night without memons makes the same gameplay draws.
    const NightShown without = PlayNight(11, {});
    EXPECT_TRUE(without.pickups.empty());
    EXPECT_EQ(without.nextGameplayDraw, first.nextGameplayDraw);
}

}  // namespace
}  // namespace nk
