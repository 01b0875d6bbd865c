#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/driver/ScriptDriver.h"
#include "game/data/LoadSaveService.h"
#include "game/memons/arena/ArenaPlacement.h"
#include "game/memons/arena/DragableCombatElement.h"
#include "tests/game/memons/arena_support.h"

namespace nk {
namespace {
using arena_test::Memon;
using arena_test::Record;

// The arena on a save that owns six memons (numbers 1 to 6, stronger with the number) and a
// stock of two totems of each kind; placement by the driver's drags, as a player's finger.
class ArenaPlacement : public ::testing::Test {
protected:
    ArenaPlacement() {
        auto save = world.app.Resolve<LoadSaveService>();
        auto& memons = save->UserData().MemonData;
        for (int i = 1; i <= 6; ++i) memons.HasMemons.push_back(Memon(100 + 10 * i, 10 * i, 10 + i, i));
        memons.CombatTotems = {2, 2, 2};
        save->Save();
        // Reload so the card list reads the owned memons.
        world.app.Harness().LoadScene(ArenaScene::Name);
        world.app.Harness().Frames(1);
        world.scene = ArenaScene::Find();
        combatService = world.app.Resolve<MemonCombatGameCoreService>();
    }

    SelectableAreaCombatMemon* Card(int number) {
        for (auto* group : GameObject::FindObjectsOfType<GroupSelectableAreaMemon>(true))
            for (SelectableAreaCombatMemon* card : group->Cards())
                if (card && card->GetMemonData().Number == number) return card;
        return nullptr;
    }
    bool CardInList(int number) {
        SelectableAreaCombatMemon* card = Card(number);
        return card && card->gameObject().ActiveInHierarchy();
    }
    void Drag(GameObject& from, GameObject& to) {
        auto p = ScriptDriver::CenterOf(from);
        auto q = ScriptDriver::CenterOf(to);
        ASSERT_TRUE(p && q);
        ScriptDriver::Drag(world.app.GetEngine(), *p, *q);
        world.app.Harness().Frames(1);
    }
    void DragOffGrid(GameObject& from) {
        auto p = ScriptDriver::CenterOf(from);
        ASSERT_TRUE(p);
        // Between the two grids: no area there.
        auto q = ScriptDriver::CenterOf(world.scene.combat->gameObject());
        ASSERT_TRUE(q);
        ScriptDriver::Drag(world.app.GetEngine(), *p, *q);
        world.app.Harness().Frames(1);
    }
    void PlaceCard(int number, int col, int row) {
        SelectableAreaCombatMemon* card = Card(number);
        ASSERT_NE(card, nullptr);
        Drag(card->gameObject(), world.Mine(col, row).gameObject());
    }
    bool Shown(const std::string& text) {
        const auto texts = world.MessageTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    int Stock(TotemType type) { return combatService->GetCountTotem(type); }

    arena_test::ArenaWorld world;
    std::shared_ptr<MemonCombatGameCoreService> combatService;
};

TEST_F(ArenaPlacement, ACardDroppedOnAFreeOwnAreaPutsItsMemonThereAndLeavesTheList) {
    ASSERT_TRUE(CardInList(6));
    PlaceCard(6, 0, 2);
    CombaterInArea& area = world.Mine(0, 2);
    EXPECT_TRUE(area.IsSettedCombat());
    EXPECT_EQ(area.GetMemonData().Number, 6);
    EXPECT_EQ(area.GetCurrentHp(), 160);
    EXPECT_EQ(area.GetCurrentDefense(), 60);
    EXPECT_FALSE(CardInList(6));
    EXPECT_TRUE(world.MessageTexts().empty());
}

TEST_F(ArenaPlacement, ALockedAreaRefusesWithTheNightsItNeedsAndTheCardReturns) {
    // A new player has completed no night: column 1 is locked (place 9 needs 15 nights).
    PlaceCard(3, 1, 4);
    EXPECT_FALSE(world.Mine(1, 4).IsSettedCombat());
    EXPECT_TRUE(Shown("Opens after nights: 15"));
    EXPECT_TRUE(CardInList(3));
}

TEST_F(ArenaPlacement, ACardOnAnOccupiedAreaReplacesItAndTheOtherCardComesBack) {
    PlaceCard(2, 0, 0);
    PlaceCard(5, 0, 0);
    EXPECT_EQ(world.Mine(0, 0).GetMemonData().Number, 5);
    EXPECT_TRUE(CardInList(2));
    EXPECT_FALSE(CardInList(5));
}

TEST_F(ArenaPlacement, ACardOnATotemRefundsTheTotem) {
    world.Mine(0, 1).HardSetTotemInPlace(TotemType::Health, "TotemHealth", true);
    EXPECT_EQ(Stock(TotemType::Health), 1);
    PlaceCard(4, 0, 1);
    EXPECT_TRUE(world.Mine(0, 1).IsSimpleMemon());
    EXPECT_EQ(world.Mine(0, 1).GetMemonData().Number, 4);
    EXPECT_EQ(Stock(TotemType::Health), 2);
}

TEST_F(ArenaPlacement, DraggingAMemonOntoAnotherSwapsThemWithTheirCurrentValuesAsMaxima) {
    PlaceCard(2, 0, 0);
    PlaceCard(6, 0, 3);
    ASSERT_EQ(world.Mine(0, 0).GetMemonData().Number, 2);
    world.Mine(0, 3).ApplyDamage(70);  // 60 defense gone, 150 health left
    Drag(world.Mine(0, 3).gameObject(), world.Mine(0, 0).gameObject());
    CombaterInArea& top = world.Mine(0, 0);
    CombaterInArea& low = world.Mine(0, 3);
    EXPECT_EQ(top.GetMemonData().Number, 6);
    EXPECT_EQ(low.GetMemonData().Number, 2);
    EXPECT_EQ(top.LifeCombat().Hp, 150);
    EXPECT_EQ(top.LifeCombat().MaxHp, 150);
    EXPECT_EQ(top.LifeCombat().Defense, 0);
    EXPECT_EQ(low.LifeCombat().MaxHp, 120);
    EXPECT_EQ(low.LifeCombat().MaxDefense, 20);
    // Each card now belongs to the area its memon went to: taking one off brings the right card.
    DragOffGrid(top.gameObject());
    EXPECT_TRUE(CardInList(6));
    EXPECT_FALSE(CardInList(2));
    EXPECT_FALSE(top.IsSettedCombat());
}

TEST_F(ArenaPlacement, DroppingAnAreasMemonOnItselfLeavesItThere) {
    PlaceCard(5, 0, 4);
    Drag(world.Mine(0, 4).gameObject(), world.Mine(0, 4).gameObject());
    EXPECT_TRUE(world.Mine(0, 4).IsSettedCombat());
    EXPECT_EQ(world.Mine(0, 4).GetMemonData().Number, 5);
    EXPECT_FALSE(CardInList(5));
}

TEST_F(ArenaPlacement, AMemonDraggedOffTheGridGoesBackToTheList) {
    PlaceCard(5, 0, 4);
    DragOffGrid(world.Mine(0, 4).gameObject());
    EXPECT_FALSE(world.Mine(0, 4).IsSettedCombat());
    EXPECT_TRUE(CardInList(5));
}

TEST_F(ArenaPlacement, ATotemDraggedOffTheGridBeforeTheFightIsRefunded) {
    world.Mine(0, 2).HardSetTotemInPlace(TotemType::Damage, "TotemDamage", true);
    EXPECT_EQ(Stock(TotemType::Damage), 1);
    DragOffGrid(world.Mine(0, 2).gameObject());
    EXPECT_FALSE(world.Mine(0, 2).IsSettedCombat());
    EXPECT_EQ(Stock(TotemType::Damage), 2);
}

TEST_F(ArenaPlacement, InTheFightAMemonIsFixedAndATotemMovesButNeverLeavesTheGrid) {
    PlaceCard(6, 0, 0);
    world.Mine(0, 2).HardSetTotemInPlace(TotemType::Defense, "TotemDefense", true);
    world.SetBot(arena_test::ArenaWorld::At(1, 4, Record(100000, 0, 0)));
    ASSERT_TRUE(world.combat().Run());
    // The card list goes with the placement panel: no card can come back into the fight.
    EXPECT_FALSE(CardInList(1));
    world.app.Harness().Frames(2);
    ASSERT_TRUE(world.Mine(0, 0).Attacking());

    // A memon after its first shot: no drag starts.
    Drag(world.Mine(0, 0).gameObject(), world.Mine(0, 1).gameObject());
    EXPECT_EQ(world.Mine(0, 0).GetMemonData().Number, 6);
    EXPECT_FALSE(world.Mine(0, 1).IsSettedCombat());
    EXPECT_TRUE(GameObject::FindObjectsOfType<DragableFromAreaCombat>().empty());

    // A totem off the grid during the fight stays where it was, with no refund.
    DragOffGrid(world.Mine(0, 2).gameObject());
    EXPECT_TRUE(world.Mine(0, 2).HoldsTotem());
    EXPECT_EQ(Stock(TotemType::Defense), 1);

    // Onto a bot area: refused with its message, the totem stays.
    Drag(world.Mine(0, 2).gameObject(), world.Enemy(1, 4).gameObject());
    EXPECT_TRUE(Shown("Это не Ваше поле"));
    EXPECT_TRUE(world.Mine(0, 2).HoldsTotem());
    EXPECT_TRUE(world.Enemy(1, 4).IsSimpleMemon());

    // Onto a free own area: it moves, and the stock does not change.
    Drag(world.Mine(0, 2).gameObject(), world.Mine(0, 3).gameObject());
    EXPECT_TRUE(world.Mine(0, 3).HoldsTotem());
    EXPECT_FALSE(world.Mine(0, 2).IsSettedCombat());
    EXPECT_EQ(Stock(TotemType::Defense), 1);
}

TEST_F(ArenaPlacement, AKilledMemonsCardNeverComesBack) {
    PlaceCard(2, 0, 0);
    PlaceCard(3, 0, 1);
    world.SetBot(arena_test::ArenaWorld::At(1, 4, Record(100000, 0, 0)));
    ASSERT_TRUE(world.combat().Run());
    world.Mine(0, 0).ApplyDamage(10000);
    EXPECT_FALSE(world.Mine(0, 0).IsSettedCombat());
    EXPECT_EQ(world.Mine(0, 0).GetSettedCombater(), nullptr);
    // Whatever later gives the area up has no card to hand back.
    world.Mine(0, 0).BrickBack();
    EXPECT_FALSE(CardInList(2));
    EXPECT_EQ(world.combat().CurrentPhase(), Combat::Phase::Fight);
}

TEST_F(ArenaPlacement, ADropIsOfferedInHitOrderAndStopsAtTheFirstAreaThatTakesIt) {
    SelectableAreaCombatMemon* card = Card(3);
    ASSERT_NE(card, nullptr);
    // A locked area first refuses; the free one after it takes the card; the last is never asked.
    EXPECT_TRUE(card->DropOn({&world.Mine(1, 0), &world.Mine(0, 0), &world.Mine(0, 1)}));
    EXPECT_EQ(world.Mine(0, 0).GetMemonData().Number, 3);
    EXPECT_FALSE(world.Mine(0, 1).IsSettedCombat());
    EXPECT_FALSE(world.Mine(1, 0).IsSettedCombat());
}

TEST_F(ArenaPlacement, TheListIsStrongestFirstAndAnArrowStepIsOneOverTheMemonsBeyondFive) {
    auto* group = GameObject::FindObjectOfType<GroupSelectableAreaMemon>();
    ASSERT_NE(group, nullptr);
    std::vector<int> order;
    for (auto* card : group->Cards()) order.push_back(card->GetMemonData().Number);
    EXPECT_EQ(order, (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_FLOAT_EQ(group->DeltaOffset(), 1.0f);
}

}  // namespace
}  // namespace nk
