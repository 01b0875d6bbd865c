/*
 * Checks what totems do to the memons beside them in the arena, and how a player gets and places
 * them. The first tests fill the areas directly, call Run on the combat and read defense, damage,
 * hit points or recorded shots, moving the clock by hand so that a known number of shots falls
 * into each step. The later ones go through the totem buttons: a press gives a draggable or opens
 * the shop, a drop offers the totem to areas, and the stock in MemonCombatGameCoreService changes
 * with it. Run succeeds only once a memon stands on the player's side.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/memons/BuyTotemWindow.h"
#include "game/memons/DragableTotem.h"
#include "game/memons/arena/ArenaRecord.h"
#include "game/memons/arena/DragableCombatElement.h"
#include "game/memons/arena/spells/SpellsCore.h"
#include "game/memons/arena/totems/ButtonTotem.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "tests/game/memons/arena_support.h"

namespace nk {
namespace {
using arena_test::ArenaWorld;
using arena_test::Memon;
using arena_test::Record;

// One enemy in row 4 with 1,000,000 hit points, so that the fight outlasts the few seconds a test
// advances.
void HarmlessBot(ArenaWorld& world) {
    world.SetBot(ArenaWorld::At(0, 4, Record(1000000, 0, 0)));
}

// Rows of one column whose memon took the defense totem's effect, with a memon of defense 100 in
// every other area of both columns.
std::set<std::pair<int, int>> BoostedWithTotemAt(int col, int row) {
    // A fresh world for each call, so boosts from an earlier totem position cannot leak into the
    // next result.
    ArenaWorld world;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 5; ++r)
            if (c != col || r != row) world.Mine(c, r).HardSetMemonInPlace(Memon(500, 100, 1, 1));
    // With false as the last argument the totem is put down without touching the stock; the refund
    // test passes true, and there one totem leaves it.
    world.Mine(col, row).HardSetTotemInPlace(TotemType::Defense, "TotemDefense", false);
    HarmlessBot(world);
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and so
    // cannot stand in a function that returns a set.
    EXPECT_TRUE(world.combat().Run());
    std::set<std::pair<int, int>> boosted;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 5; ++r) {
            CombaterInArea& area = world.Mine(c, r);
            // Skips the totem's own area, the only one without a memon.
            if (!area.IsSimpleMemon()) continue;
            // 115 is the base defense of 100 raised by 15%. Anything other than 115 or 100, such
            // as a boost applied twice, fails below with the area's column and row.
            if (area.GetCurrentDefense() == 115)
                boosted.insert({c, r});
            else
                EXPECT_EQ(area.GetCurrentDefense(), 100) << c << "," << r;
        }
    return boosted;
}

TEST(TotemsInTheArena, ATotemWorksOnlyOnTheAreasAboveAndBelowItInItsColumn) {
    using Set = std::set<std::pair<int, int>>;
    // At either end of the column only one neighbour exists, so the set has one entry; the middle
    // rows give two.
    EXPECT_EQ(BoostedWithTotemAt(0, 0), (Set{{0, 1}}));
    EXPECT_EQ(BoostedWithTotemAt(0, 4), (Set{{0, 3}}));
    EXPECT_EQ(BoostedWithTotemAt(0, 2), (Set{{0, 1}, {0, 3}}));
    // The other column is filled as well, so this also shows that the area beside the totem in the
    // same row gets nothing.
    EXPECT_EQ(BoostedWithTotemAt(1, 2), (Set{{1, 1}, {1, 3}}));
}

TEST(TotemsInTheArena, TwoTotemsOfOneKindApplyOnceAndDifferentKindsBothApply) {
    ArenaWorld world;
    world.Mine(0, 0).HardSetTotemInPlace(TotemType::Defense, "TotemDefense", false);
    // This memon stands between two defense totems. Applied twice, 100 would become 132 instead of
    // the 115 expected below.
    world.Mine(0, 1).HardSetMemonInPlace(Memon(500, 100, 15, 1));
    world.Mine(0, 2).HardSetTotemInPlace(TotemType::Defense, "TotemDefense", false);
    // This memon has a defense totem above and a damage totem below, so both of its values must
    // rise.
    world.Mine(0, 3).HardSetMemonInPlace(Memon(500, 112, 15, 2));
    world.Mine(0, 4).HardSetTotemInPlace(TotemType::Damage, "TotemDamage", false);
    HarmlessBot(world);
    ASSERT_TRUE(world.combat().Run());
    EXPECT_EQ(world.Mine(0, 1).GetCurrentDefense(), 115);
    // No damage totem touches row 1, so its damage stays at the base value.
    EXPECT_EQ(world.Mine(0, 1).ShotDamage(), 15);
    EXPECT_EQ(world.Mine(0, 3).GetCurrentDefense(), 128);  // 112 x 1.15
    // 15 x 1.15 is 17.25, and the fraction is dropped.
    EXPECT_EQ(world.Mine(0, 3).ShotDamage(), 17);
    // Off and on again (as after every spell): 128 / 1.15 truncates to 111, then 127.
    world.mine().ActivateTotems(false);
    EXPECT_EQ(world.Mine(0, 1).GetCurrentDefense(), 100);
    EXPECT_EQ(world.Mine(0, 3).GetCurrentDefense(), 111);
    // Damage returns to its full 15, while defense has lost a point. Dividing the shown 17 by 1.15
    // and truncating would give 14, so damage must not be taken back that way.
    EXPECT_EQ(world.Mine(0, 3).ShotDamage(), 15);
    world.mine().ActivateTotems(true);
    EXPECT_EQ(world.Mine(0, 3).GetCurrentDefense(), 127);
}

TEST(TotemsInTheArena, AMemonOfDps15BesideADamageTotemHits17) {
    ArenaWorld world;
    world.Mine(0, 2).HardSetTotemInPlace(TotemType::Damage, "TotemDamage", false);
    world.Mine(0, 3).HardSetMemonInPlace(Memon(500, 0, 15, 1));
    // The enemy stands in the same row as the memon and has no defense, so the hit points it loses
    // equal the shot's damage.
    world.SetBot(ArenaWorld::At(0, 3, Record(1000, 0, 0)));
    ASSERT_TRUE(world.combat().Run());
    // Long enough for the first shot and too short for the second, which would leave the enemy at
    // 966 instead of 983.
    world.Advance(1.3);
    const auto shots = world.Events("shot");
    ASSERT_FALSE(shots.empty());
    // Where gives the area in the form the record uses, so the shot can be matched to the memon
    // that fired it.
    EXPECT_EQ(shots[0]["from"], ArenaRecord::Where(world.Mine(0, 3)));
    EXPECT_EQ(shots[0]["damage"], 17);
    EXPECT_EQ(world.Enemy(0, 3).GetCurrentHp(), 983);
}

TEST(TotemsInTheArena, TheHealthTotemHealsSevenPerOwnShotUpTo250) {
    ArenaWorld world;
    CombaterInArea& memon = world.Mine(0, 1);
    world.Mine(0, 0).HardSetTotemInPlace(TotemType::Health, "TotemHealth", false);
    memon.HardSetMemonInPlace(Memon(250, 0, 1, 1));
    memon.ApplyDamage(20);  // 230 of 250
    // The bot's row 4 aims at the player's row 4 first: the healed memon is never hit.
    world.Mine(0, 4).HardSetMemonInPlace(Memon(1000, 0, 1, 2));
    HarmlessBot(world);
    std::vector<int> changes;
    // Subscribed after the setup damage, so the list holds only changes made from here on.
    auto sub = memon.LifeCombat().HpChanged.Subscribe([&](int hp) { changes.push_back(hp); });
    ASSERT_TRUE(world.combat().Run());
    EXPECT_EQ(memon.GetCurrentHp(), 230);  // nothing before its first shot
    // The first shot falls within this tenth of a second; after it, each further 1.4 s brings one
    // more. Healing comes with the shot, so 230 becomes 237.
    world.Advance(0.1);
    EXPECT_EQ(memon.GetCurrentHp(), 237);
    world.Advance(1.4);
    EXPECT_EQ(memon.GetCurrentHp(), 244);
    // Two shots fit in here: the first brings 244 to the cap of 250, the second finds the memon
    // already full.
    world.Advance(2.8);  // 251 would pass the maximum
    EXPECT_EQ(memon.GetCurrentHp(), 250);
    world.Advance(1.4);
    // The shots fired at full health added no entry, so HpChanged is raised only when the value
    // really moves.
    EXPECT_EQ(changes, (std::vector<int>{237, 244, 250}));
    // The fight has not ended either way, so the healing stopped because of the maximum and not
    // because the shooting did.
    EXPECT_EQ(world.Calls("SendEndCombat(true)") + world.Calls("SendEndCombat(false)"), 0);
}

// A health totem moved away leaves the listener it gave: the memon keeps healing, and a totem
// object switched on beside it later adds its own, so it heals twice.
TEST(TotemsInTheArena, AMovedHealthTotemLeavesItsHealingBehind) {
    ArenaWorld world;
    CombaterInArea& memon = world.Mine(0, 1);
    world.Mine(0, 0).HardSetTotemInPlace(TotemType::Health, "TotemHealth", false);
    memon.HardSetMemonInPlace(Memon(250, 0, 1, 1));
    memon.ApplyDamage(100);
    world.Mine(0, 4).HardSetMemonInPlace(Memon(1000, 0, 1, 2));
    HarmlessBot(world);
    ASSERT_TRUE(world.combat().Run());
    world.Advance(0.1);
    // 250 less 100 is 150, and the first shot heals 7.
    ASSERT_EQ(memon.GetCurrentHp(), 157);
    SpellsCore& core = *world.combat().GetSpellsCore();
    // Casts a whole Castling through the core: the start must succeed before the two pointer
    // presses choose the areas to swap. A failed ASSERT leaves only the lambda, which is why the
    // callers check afterwards that the totem has arrived.
    auto castle = [&](CombaterInArea& a, CombaterInArea& b) {
        ASSERT_EQ(core.TryStartSpell(SpellType::Castling), SpellStatus::Success);
        core.OnPointerDown(a);
        core.OnPointerDown(b);
    };
    // Row 4 does not touch row 1, so the totem is now out of reach of the damaged memon, and memon
    // 2 takes its place in row 0.
    castle(world.Mine(0, 0), world.Mine(0, 4));
    ASSERT_TRUE(world.Mine(0, 4).HoldsTotem());
    world.Advance(1.4);
    EXPECT_EQ(memon.GetCurrentHp(), 164);
    castle(world.Mine(0, 4), world.Mine(0, 0));
    ASSERT_TRUE(world.Mine(0, 0).HoldsTotem());
    world.Advance(1.4);
    // One shot now heals 7 twice, taking 164 to 178; a single listener would give 171.
    EXPECT_EQ(memon.GetCurrentHp(), 178);
}

TEST(TotemsInTheArena, AGridOfOnlyTotemsCannotStart) {
    ArenaWorld world;
    world.Mine(0, 0).HardSetTotemInPlace(TotemType::Damage, "TotemDamage", false);
    world.Mine(0, 1).HardSetTotemInPlace(TotemType::Health, "TotemHealth", false);
    HarmlessBot(world);
    // Run itself refuses and reports it by its result; the phase stays at Placement, so the player
    // can still add a memon.
    EXPECT_FALSE(world.combat().Run());
    world.app.Harness().Frames(1);
    EXPECT_EQ(world.combat().CurrentPhase(), Combat::Phase::Placement);
    const auto texts = world.MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Place at least one memon on your side."), texts.end());
}

TEST(TotemsInTheArena, ATotemDraggedOffTheGridIsRefundedOnlyBeforeTheFight) {
    for (const bool fightStarted : {false, true}) {
        SCOPED_TRACE(fightStarted ? "in the fight" : "while placing");
        ArenaWorld world;
        auto service = world.app.Resolve<MemonCombatGameCoreService>();
        // Stock goes to 1 here and back to 0 when the totem is placed with true, so a refund shows
        // up as a 1.
        service->IncCountTotem(TotemType::Defense, 1);
        CombaterInArea& totem = world.Mine(0, 0);
        totem.HardSetTotemInPlace(TotemType::Defense, "TotemDefense", true);
        world.Mine(0, 1).HardSetMemonInPlace(Memon(500, 100, 1, 1));
        HarmlessBot(world);
        ASSERT_EQ(service->GetCountTotem(TotemType::Defense), 0);
        if (fightStarted) {
            ASSERT_TRUE(world.combat().Run());
        }
        ASSERT_TRUE(totem.CanStartDrag());
        auto* drag = world.app.Resolve<IUIFactoryService>()->CreateElementUI<DragableFromAreaCombat>(
            CombaterInArea::DragableFromAreaCombatPath);
        drag->Run(totem);
        // An empty list means there is no area under the pointer. Drop returns false in both
        // rounds, so the difference has to be read from the area and the stock.
        EXPECT_FALSE(drag->Drop({}));
        EXPECT_EQ(totem.HoldsTotem(), fightStarted);
        EXPECT_EQ(service->GetCountTotem(TotemType::Defense), fightStarted ? 0 : 1);
        if (fightStarted) {
            // The totem that stayed still gives its 15%, so the failed drag did not switch it off.
            EXPECT_EQ(world.Mine(0, 1).GetCurrentDefense(), 115);
        }
    }
}

// ---- buttons, drag and shop

class TotemButtons : public ::testing::Test {
protected:
    TotemButtons() { service = world.app.Resolve<MemonCombatGameCoreService>(); }
    // Finds the button by its kind and not by scene order. A missing one throws, which fails the
    // test instead of handing back a null reference.
    ButtonTotem& Button(TotemType type) {
        for (ButtonTotem* button : GameObject::FindObjectsOfType<ButtonTotem>())
            if (button->_totemType == type) return *button;
        throw std::runtime_error("no totem button of that kind");
    }
    // Declared before service, so the world is built first and destroyed last; service is resolved
    // from it in the constructor body.
    ArenaWorld world;
    std::shared_ptr<MemonCombatGameCoreService> service;
};

TEST_F(TotemButtons, EachKindHasAButtonShowingItsStockAndPrice) {
    // Raised after the world is built, and for one kind only, so a label that is out of date or
    // belongs to another kind stands out.
    service->IncCountTotem(TotemType::Health, 4);
    EXPECT_EQ(GameObject::FindObjectsOfType<ButtonTotem>().size(), 3u);
    for (TotemType type : {TotemType::Defense, TotemType::Damage, TotemType::Health}) {
        SCOPED_TRACE(static_cast<int>(type));
        ButtonTotem& button = Button(type);
        EXPECT_EQ(button._countTotems->GetText(), std::to_string(service->GetCountTotem(type)));
        EXPECT_EQ(button._priceRubies->GetText(), std::to_string(service->GetPricesTotems(type)));
        EXPECT_EQ(button._imageTotem->Sprite(), service->GetSpriteTotem(type));
    }
    // The loop compares labels with the service, which would also agree if both were wrong; this
    // fixes the actual number.
    EXPECT_EQ(Button(TotemType::Health)._countTotems->GetText(), "4");
}

TEST_F(TotemButtons, ADragOffersTheTotemToTheAreasUnderItAndTheFirstThatTakesItCharges) {
    service->IncCountTotem(TotemType::Damage, 2);
    DragableTotem* drag = Button(TotemType::Damage).OnClickMainButton();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetTotemType(), TotemType::Damage);
    // The bot's area refuses with its message; the player's next under it takes it.
    EXPECT_TRUE(drag->Drop({&world.Enemy(0, 0), &world.Mine(0, 2), &world.Mine(0, 3)}));
    world.app.Harness().Frames(1);
    EXPECT_TRUE(world.Mine(0, 2).HoldsTotem());
    EXPECT_FALSE(world.Mine(0, 3).IsSettedCombat());
    EXPECT_EQ(service->GetCountTotem(TotemType::Damage), 1);
    EXPECT_EQ(Button(TotemType::Damage)._countTotems->GetText(), "1");
    EXPECT_TRUE(GameObject::FindObjectsOfType<DragableTotem>().empty());
    const auto texts = world.MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), CombaterInArea::NotYourFieldText), texts.end());

    // Dropped nowhere: gone, nothing charged.
    drag = Button(TotemType::Damage).OnClickMainButton();
    ASSERT_NE(drag, nullptr);
    EXPECT_FALSE(drag->Drop({}));
    EXPECT_EQ(service->GetCountTotem(TotemType::Damage), 1);
}

TEST_F(TotemButtons, DraggingFromTheButtonOntoAnAreaPutsTheTotemThere) {
    service->IncCountTotem(TotemType::Health, 1);
    Image& picture = *Button(TotemType::Health)._imageTotem;
    // CenterOf may find no position, so both results are checked before they are dereferenced.
    const auto from = ScriptDriver::CenterOf(picture.gameObject());
    const auto to = ScriptDriver::CenterOf(world.Mine(0, 2).gameObject());
    ASSERT_TRUE(from && to);
    // Sends the drag through the engine as pointer input, so it also covers picking the area under
    // the pointer, which the test above supplies by hand.
    ScriptDriver::Drag(world.app.GetEngine(), *from, *to);
    world.app.Harness().Frames(2);
    EXPECT_TRUE(world.Mine(0, 2).HoldsTotem());
    EXPECT_EQ(world.Mine(0, 2).GetTotemType(), TotemType::Health);
    EXPECT_EQ(service->GetCountTotem(TotemType::Health), 0);
    EXPECT_TRUE(GameObject::FindObjectsOfType<DragableTotem>().empty());
}

TEST_F(TotemButtons, WithNoStockThePressOpensTheShopWhichStaysOpenWithoutRubies) {
    auto stats = world.app.Resolve<IStatsService>();
    // Adding the negative of the current count brings the rubies to exactly zero, whatever the
    // save starts with.
    stats->IncCountRubies(-stats->CountRubies());
    ASSERT_EQ(service->GetCountTotem(TotemType::Defense), 0);
    // Null tells the caller that no drag has begun; the window opens as a side effect of the same
    // press.
    EXPECT_EQ(Button(TotemType::Defense).OnClickMainButton(), nullptr);
    world.app.Harness().Frames(1);
    auto windows = GameObject::FindObjectsOfType<BuyTotemWindow>();
    ASSERT_EQ(windows.size(), 1u);
    BuyTotemWindow& window = *windows[0];
    EXPECT_EQ(window.Type(), TotemType::Defense);
    const int price = service->GetPricesTotems(TotemType::Defense);
    EXPECT_EQ(window._textCountPrice->GetText(), std::to_string(price));

    window.OnClickBuyTotem();
    world.app.Harness().Frames(1);
    EXPECT_EQ(GameObject::FindObjectsOfType<NotEnoughCurrencyWindow>().size(), 1u);
    EXPECT_EQ(service->GetCountTotem(TotemType::Defense), 0);
    // ASSERT, because window is a reference to this object and is used again below; it would
    // dangle if the shop had closed.
    ASSERT_EQ(GameObject::FindObjectsOfType<BuyTotemWindow>().size(), 1u);

    // Exactly the price: bought, the window closes, no rubies left.
    stats->IncCountRubies(price);
    window.OnClickBuyTotem();
    world.Advance(1);
    EXPECT_EQ(service->GetCountTotem(TotemType::Defense), 1);
    EXPECT_EQ(stats->CountRubies(), 0);
    EXPECT_TRUE(GameObject::FindObjectsOfType<BuyTotemWindow>().empty());
    // One call for two clicks: the refused purchase sent nothing.
    EXPECT_EQ(world.Calls("SendBuyingTotem(0)"), 1);
}

}  // namespace
}  // namespace nk
