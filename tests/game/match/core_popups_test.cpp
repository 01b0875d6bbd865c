/*
 * Checks two displays used in a match: a health bar whose fill is scaled and shifted, and a popup
 * that shows an amount, rises and then hides. Both are created under a GameObject's transform
 * while a GameHarness is alive, driven by a single call, and read back through their transforms,
 * text and renderers. The popup tests step game time by hand, so they can look at the panel in the
 * middle of its rise as well as after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Core.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "game/match/DisplayExtractedCurrency.h"
#include "game/match/DisplayHp.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// One row of the table: the two inputs and the expected fraction currentHp / maxHp, held to the
// range 0 to 1.
struct HpCase {
    int maxHp, currentHp;
    float fill;  // the filled part the bar shows
};

TEST(DisplayHp, FillShrinksTowardsTheLeftAndStaysWithinTheBar) {
    const HpCase cases[] = {
        {100, 100, 1.0f}, {100, 50, 0.5f}, {400, 100, 0.25f},
        {100, 150, 1.0f},  // over-full stays full
        {100, -10, 0.0f},  // negative stays empty
        {100, 0, 0.0f},   {0, 10, 0.0f},  // no maximum: nothing to show, and no division by zero
    };
    GameHarness game;
    GameObject& owner = *GameObject::Create("Door");
    DisplayHp& bar = DisplayHp::Create(owner.transform(), {0, 1, 0});
    for (const auto& c : cases) {
        bar.UpdateValue(c.maxHp, c.currentHp);
        Transform& fill = *bar.Fill();
        // For 100 of 400 the scale is 0.25 and the centre 0.25 * 0.5 - 0.5 = -0.375; half the
        // width is 0.125, so the left end is at -0.5, as it is for a full bar.
        EXPECT_FLOAT_EQ(fill.LocalScale().x, c.fill) << c.currentHp << "/" << c.maxHp;
        // the left end stays put: the centre sits at half the filled part, from -0.5
        EXPECT_FLOAT_EQ(fill.LocalPosition().x, c.fill * 0.5f - 0.5f) << c.currentHp << "/" << c.maxHp;
        EXPECT_FLOAT_EQ(fill.LocalScale().y, 1.0f) << "only x changes";
        EXPECT_FLOAT_EQ(fill.LocalPosition().z, -0.01f) << "only x changes";
    }
}

class ExtractedCurrency : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // bed and the popup are made and outlives the references to them.
    GameHarness game;
    GameObject& bed = *GameObject::Create("Bed");
    DisplayExtractedCurrency& popup = DisplayExtractedCurrency::Create(bed.transform());
};

TEST_F(ExtractedCurrency, ShowsTheCountAndIconThenRisesAndHides) {
    game.Frames(1);
    Transform& panel = *popup.Panel();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf()) << "hidden until something is extracted";

    popup.ShowExtractedCurrency(TypeGameCoreCurrency::Energy, 12);
    EXPECT_EQ(popup.TextCount()->Text(), "+12");
    EXPECT_EQ(popup.RendererIconCurrency()->Sprite(), DisplayExtractedCurrency::IconEnergy);
    EXPECT_EQ(popup.RendererIconCurrency()->Size(), (Vector2{1, 1}));
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup.MiningEnergyFx()->IsPlaying());
    EXPECT_FALSE(popup.MiningCoinsFx()->IsPlaying());

    // 0.2 s must fall inside the rise, and 0.2 + 0.3 = 0.5 s at or after its end. A change to the
    // rise's duration has to keep between these two.
    game.Advance(0.2);
    EXPECT_GT(panel.LocalPosition().y, 0.0f);
    EXPECT_LT(panel.LocalPosition().y, popup.EndPositionY);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    game.Advance(0.3);
    EXPECT_FLOAT_EQ(panel.LocalPosition().y, popup.EndPositionY);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf()) << "hidden when the rise ends";

    // The same popup is used again after hiding, so text, icon and effect must all change to the
    // new currency.
    popup.ShowExtractedCurrency(TypeGameCoreCurrency::Coin, 3);
    EXPECT_EQ(popup.TextCount()->Text(), "+3");
    EXPECT_EQ(popup.RendererIconCurrency()->Sprite(), DisplayExtractedCurrency::IconCoin);
    EXPECT_TRUE(popup.MiningCoinsFx()->IsPlaying());
}

TEST_F(ExtractedCurrency, ASecondPopupRestartsFromTheOriginAndIsNotHiddenByTheFirst) {
    game.Frames(1);
    Transform& panel = *popup.Panel();
    popup.ShowExtractedCurrency(TypeGameCoreCurrency::Coin, 5);
    game.Advance(0.3);
    // Proves that the panel has left the origin; without this the check for a restart below could
    // pass on a panel that never moved.
    ASSERT_GT(panel.LocalPosition().y, 0.5f);
    popup.ShowExtractedCurrency(TypeGameCoreCurrency::Coin, 6);
    EXPECT_EQ(panel.LocalPosition(), (Vector3{0, 0, 0}));
    // the first rise would have ended here and hidden the panel
    game.Advance(0.14);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_LT(panel.LocalPosition().y, popup.EndPositionY);
    // 0.14 + 0.3 = 0.44 s after the second call its own rise must be over, and the panel hides as
    // usual.
    game.Advance(0.3);
    EXPECT_FLOAT_EQ(panel.LocalPosition().y, popup.EndPositionY);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

TEST_F(ExtractedCurrency, AnUnknownCurrencyIsRefusedNamingType) {
    try {
        // The cast makes a value that has no currency behind it. FAIL returns from the test if
        // nothing is thrown, and an exception of another type is not caught here, so it fails the
        // test too.
        popup.ShowExtractedCurrency(static_cast<TypeGameCoreCurrency>(7), 1);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "type");
    }
}

}  // namespace
}  // namespace nk
