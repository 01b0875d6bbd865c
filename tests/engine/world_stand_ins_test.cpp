/*
 * The skeleton, particle, health bar and popup components are run on sprites, and their state is
 * read back after a counted number of frames. The harness advances 0.02 s a frame, so 25 frames
 * make half a second; frame counts stand for times throughout. Animation and particles show
 * through the sprite's pose or its enabled flag, while the bar and popup are checked right after
 * their setters, with no frame in between.
 */
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SkeletonAnimation.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldHealthBar.h"
#include "engine/world/WorldPopup.h"
#include "engine/world/WorldText.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

TEST(SkeletonAnimationStandIn, PlaysByNameLoopingOrOnceOnGameTimeAndPosesTheSprite) {
    GameHarness game;
    auto* go = GameObject::Create("Survivalist");
    auto& sprite =
        go->AddChild("Display").AddComponent<SpriteRenderer>("draco", Vector2{1, 1}, Color::White());
    auto& skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton.SetDuration("run", 0.5f);
    skeleton.SetAnimation(0, "run", true);
    EXPECT_EQ(skeleton.CurrentName(), "run");

    // 0.6 s is one full loop and 0.1 s of the next, and 0.1 / 0.5 = 0.2.
    game.Frames(30);  // 0.6 s into a 0.5 s loop
    EXPECT_NEAR(skeleton.Progress(), 0.2f, 1e-3);
    EXPECT_FALSE(skeleton.IsComplete());
    // a run hops: lifted, never scaled
    EXPECT_GT(sprite.PoseLift(), 0.05f);
    EXPECT_FLOAT_EQ(sprite.PoseScale(), 1);

    // Setting an animation starts its progress from zero, so 25 frames bring it to 0.5 whatever
    // the run had reached.
    skeleton.SetAnimation(0, "attack", false);  // 1 s by default
    game.Frames(25);
    EXPECT_NEAR(skeleton.Progress(), 0.5f, 1e-3);
    // an attack swells at its middle, on the ground
    EXPECT_FLOAT_EQ(sprite.PoseLift(), 0);
    EXPECT_NEAR(sprite.PoseScale(), 1.18f, 1e-3);
    // Frames still pass with the time scale at 0, but progress stands still because it counts game
    // time.
    Time::SetTimeScale(0);
    game.Frames(25);
    EXPECT_NEAR(skeleton.Progress(), 0.5f, 1e-3);
    Time::SetTimeScale(1);
    // 0.5 s and another 0.8 s run past the 1 s length: progress stops at 1, and the name stays
    // although the animation is complete.
    game.Frames(40);
    EXPECT_FLOAT_EQ(skeleton.Progress(), 1);
    EXPECT_TRUE(skeleton.IsComplete());
    EXPECT_EQ(skeleton.CurrentName(), "attack");
    EXPECT_NEAR(sprite.PoseScale(), 1, 1e-3);

    // Another track does not change the pose; clearing track 0 stands the sprite straight.
    skeleton.SetAnimation(0, "run", true);
    // 0.12 s into the run the sprite is off the ground, so there is a lift that track 1 could
    // disturb and ClearTrack must undo.
    game.Frames(6);
    const float lift = sprite.PoseLift();
    skeleton.SetAnimation(1, "blink", true);
    EXPECT_FLOAT_EQ(sprite.PoseLift(), lift);
    skeleton.ClearTrack(0);
    EXPECT_EQ(skeleton.CurrentName(), "");
    EXPECT_FLOAT_EQ(sprite.PoseLift(), 0);
    EXPECT_FLOAT_EQ(sprite.PoseScale(), 1);
    EXPECT_EQ(sprite.GetColor(), Color::White());
}

TEST(ParticleStandIn, PlaysForItsDurationThenStopsAndHides) {
    GameHarness game;
    auto* go = GameObject::Create("MiningCoinFx");
    auto& sprite = go->AddComponent<SpriteRenderer>("fx_coins");
    auto& fx = go->AddComponent<ParticleSystem>(0.5f);
    // Adding the particle system hides the sprite until Play.
    EXPECT_FALSE(sprite.Enabled());
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_TRUE(sprite.Enabled());
    // 24 frames are 0.48 s, just short of the 0.5 s duration; the next frame reaches it.
    game.Frames(24);
    EXPECT_TRUE(fx.IsPlaying());
    game.Frames(1);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_FALSE(sprite.Enabled());
    fx.SetLoop(true);
    fx.Play();
    // Two seconds are four durations, so a looping effect is ended by Stop alone.
    game.Frames(100);
    EXPECT_TRUE(fx.IsPlaying());
    fx.Stop();
    EXPECT_FALSE(sprite.Enabled());
}

TEST(WorldPieces, AHealthBarEmptiesTowardsItsLeftEdge) {
    GameHarness game;
    auto* door = GameObject::Create("Door");
    door->transform().SetPosition(Vector2{4, 2});
    auto& bar = WorldHealthBar::Create(door->transform(), {0, 1, -1}, {2, 0.3f});
    auto& fill = *bar.Fill().GetChild(0)->GetGameObject().GetComponent<SpriteRenderer>();
    // Worked out from the sprite's centre and width at each call. The bar is 2 wide around x = 4,
    // so the edge is at 3; at a quarter the fill is 0.5 wide and its centre must shift to 3.25 to
    // keep that edge.
    auto leftEdge = [&] { return fill.transform().Position().x - fill.WorldSize().x / 2; };
    EXPECT_FLOAT_EQ(leftEdge(), 3);
    bar.SetFraction(0.25f);
    EXPECT_FLOAT_EQ(fill.WorldSize().x, 0.5f);
    EXPECT_FLOAT_EQ(leftEdge(), 3);
    // Fractions above 1 are clamped.
    bar.SetFraction(7);
    EXPECT_FLOAT_EQ(bar.Fraction(), 1);

    auto& popup = WorldPopup::Create(door->transform(), {0, 0.5f, -1});
    popup.Label().SetText("+5");
    EXPECT_EQ(popup.Panel().Find("Text")->GetGameObject().GetComponent<WorldText>()->Text(), "+5");
    // Compares addresses: the accessor must return the very component found under that child name.
    EXPECT_EQ(&popup.Icon(), popup.Panel().Find("Icon")->GetGameObject().GetComponent<SpriteRenderer>());
}

}  // namespace
}  // namespace nk
