/*
 * Plays spells through the arena's on-screen controls and checks that the view follows the core. A
 * spell button starts a cast, the view highlights the areas that may be chosen at that step, and a
 * tap on a highlight moves the cast on until mana is spent and the buttons return. The fixture
 * only places the combatants, so a test can still add flasks or fill areas before it calls
 * StartFight. The last tests follow the hint hand, whose progress is a step number in the saved
 * user data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/LoadSaveService.h"
#include "game/data/UserData.h"
#include "game/memons/BuyFlaskManaWindow.h"
#include "game/memons/StartSpellButton.h"
#include "game/memons/arena/ArenaRecord.h"
#include "game/memons/arena/spells/FlaskActivateButton.h"
#include "game/memons/arena/spells/SpellsView.h"
#include "game/save/SaveTestSupport.h"
#include "game/ui/MessageWithTitleWindow.h"
#include "tests/game/memons/arena_support.h"

namespace nk {
namespace {
using arena_test::ArenaWorld;
using arena_test::Memon;
using arena_test::Record;

// The arena with three memons in column 0 and a totem, the fight started.
class SpellsViewFight : public ::testing::Test {
protected:
    // Column 0 holds memons in rows 0, 1 and 3 and a totem in row 2, leaving row 4 free as a
    // target for Clone. The memons differ in their last argument, their Number, by which a test
    // can tell who moved where.
    SpellsViewFight() {
        world.Mine(0, 0).HardSetMemonInPlace(Memon(5000, 0, 1, 1));
        world.Mine(0, 1).HardSetMemonInPlace(Memon(5000, 0, 1, 2));
        world.Mine(0, 2).HardSetTotemInPlace(TotemType::Defense, "TotemDefense", false);
        world.Mine(0, 3).HardSetMemonInPlace(Memon(5000, 0, 1, 3));
        world.SetBot(ArenaWorld::At(0, 4, Record(1000000, 0, 0)));
    }
    // Kept out of the constructor, where ASSERT cannot be used. If it fails, only this helper
    // returns and the test body goes on.
    void StartFight() {
        ASSERT_TRUE(world.combat().Run());
        world.app.Harness().Frames(2);
    }
    // Dereferenced without a check, so a SpellsView has to be in the scene when this is called.
    SpellsView& View() { return *GameObject::FindObjectOfType<SpellsView>(); }
    SpellsCore& Core() { return *world.combat().GetSpellsCore(); }
    // Keeps the view's own order, and the tests compare whole vectors, so a change in the order of
    // highlights fails them too.
    std::vector<CombaterInArea*> Highlighted() {
        std::vector<CombaterInArea*> out;
        for (HighlightOutlineAreaCombat* h : View().Highlights()) out.push_back(h->Area());
        return out;
    }
    SpellButton& ButtonOf(SpellType type) {
        for (SpellButton* b : GameObject::FindObjectsOfType<SpellButton>())
            if (b->Type() == type) return *b;
        throw std::runtime_error("no spell button of that type");
    }
    std::string Label(const std::string& path) {
        return ScriptDriver::LabelOf(world.app.Harness().Find(path)).value_or("<none>");
    }
    // An object counts as shown only if its parents are active as well, so a hidden panel hides
    // everything inside it.
    bool Shown(const std::string& path) { return world.app.Harness().Find(path).ActiveInHierarchy(); }
    void TapHighlightOn(CombaterInArea& area) {
        for (HighlightOutlineAreaCombat* h : View().Highlights())
            if (h->Area() == &area) {
                // Taps the centre of the highlight on the screen instead of calling the core, so
                // the highlight itself has to receive the input.
                const auto centre = ScriptDriver::CenterOf(h->gameObject());
                ASSERT_TRUE(centre.has_value());
                ScriptDriver::TapAt(world.app.GetEngine(), *centre);
                world.app.Harness().Frames(1);
                // Leaves at once, because the tap moves the cast on and changes the highlights
                // this loop is walking through.
                return;
            }
        FAIL() << "no highlight on " << ArenaRecord::Where(area);
    }

    ArenaWorld world;
};

TEST_F(SpellsViewFight, HighlightsTipsAndPanelsFollowTheStepsOfACastling) {
    StartFight();
    EXPECT_EQ(GameObject::FindObjectsOfType<SpellsView>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<SpellButton>().size(), 3u);
    const std::string panel = "RootUI/GamePanel/";
    EXPECT_EQ(Label(panel + "ManaBar/TextMana"), "100/100");
    EXPECT_TRUE(Shown(panel + "SelectSpellPanel"));
    EXPECT_FALSE(Shown(panel + "StartActiveSpellPanel"));
    EXPECT_TRUE(Highlighted().empty());

    ButtonOf(SpellType::Castling)._button->OnClick.Raise();
    world.app.Harness().Frames(1);
    // Memons and the totem, in place order.
    EXPECT_EQ(Highlighted(), (std::vector<CombaterInArea*>{&world.Mine(0, 0), &world.Mine(0, 1),
                                                           &world.Mine(0, 2), &world.Mine(0, 3)}));
    EXPECT_FALSE(Shown(panel + "SelectSpellPanel"));
    EXPECT_TRUE(Shown(panel + "StartActiveSpellPanel"));
    EXPECT_EQ(Label(panel + "StartActiveSpellPanel/TipsSpellPanel/TextTips"), "Select a combatant.");

    // The totem is chosen first. It then drops out of the highlights, as a combatant cannot be
    // swapped with itself.
    TapHighlightOn(world.Mine(0, 2));
    EXPECT_EQ(Highlighted(),
              (std::vector<CombaterInArea*>{&world.Mine(0, 0), &world.Mine(0, 1), &world.Mine(0, 3)}));
    EXPECT_EQ(Label(panel + "StartActiveSpellPanel/TipsSpellPanel/TextTips"),
              "Select a second combatant to swap with.");

    TapHighlightOn(world.Mine(0, 0));
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_TRUE(world.Mine(0, 0).HoldsTotem());
    // Memon 1 came from row 0, so both sides of the swap are confirmed.
    EXPECT_EQ(world.Mine(0, 2).GetMemonData().Number, 1);
    // The cast cost 10 mana, taken once the second area was chosen.
    EXPECT_EQ(Label(panel + "ManaBar/TextMana"), "90/100");
    EXPECT_TRUE(Shown(panel + "SelectSpellPanel"));
    EXPECT_FALSE(Shown(panel + "StartActiveSpellPanel/TipsSpellPanel"));
}

TEST_F(SpellsViewFight, CancelReturnsToTheButtonsWithoutSpendingAndAKilledMemonLosesItsHighlight) {
    StartFight();
    ButtonOf(SpellType::Merge)._button->OnClick.Raise();
    world.app.Harness().Frames(1);
    // Row 2 is absent: a totem can be swapped but not merged.
    EXPECT_EQ(Highlighted(),
              (std::vector<CombaterInArea*>{&world.Mine(0, 0), &world.Mine(0, 1), &world.Mine(0, 3)}));
    // Killed in the middle of the cast. The highlight has to go with the memon while the cast
    // itself stays open for the others.
    world.Mine(0, 3).KillCombat();
    world.app.Harness().Frames(1);
    EXPECT_EQ(Highlighted(), (std::vector<CombaterInArea*>{&world.Mine(0, 0), &world.Mine(0, 1)}));

    View()._cancelButton->OnClick.Raise();
    world.app.Harness().Frames(1);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_FALSE(Core().IsCasting());
    // Still the full 100: starting a spell and cancelling it costs nothing.
    EXPECT_EQ(Core().CountCurrentMana().Value(), 100);
    EXPECT_TRUE(Shown("RootUI/GamePanel/SelectSpellPanel"));
}

TEST_F(SpellsViewFight, ARefusedStartSaysWhyAndTheInformationButtonDescribesTheSpell) {
    // Fill every open area: no room for a clone.
    for (CombaterInArea* area : world.mine().FreeAreas()) area->HardSetMemonInPlace(Memon(5000, 0, 1, 9));
    StartFight();
    struct Case {
        SpellType type;
        const char* title;
        const char* description;
    };
    for (const Case c :
         {Case{SpellType::Castling, "Castling", "Swap two of your combatants."},
          Case{SpellType::Merge, "Merge", "Merge two memons into one with 80% of their combined strength."},
          Case{SpellType::Clone, "Clone", "Copy a memon into an empty area at 50% of its strength."}}) {
        SCOPED_TRACE(c.title);
        ButtonOf(c.type).OnClickButtonInformation();
        world.app.Harness().Frames(1);
        auto windows = GameObject::FindObjectsOfType<MessageWithTitleWindow>();
        ASSERT_EQ(windows.size(), 1u);
        std::vector<std::string> shown;
        // Collects every text in the window, since the title and the description are separate
        // labels and their order does not matter here.
        for (Text* text : windows[0]->gameObject().GetComponentsInChildren<Text>())
            shown.push_back(text->GetText());
        // Removed before the next round, which expects to find exactly one window. The texts were
        // copied into strings first.
        Destroy(&windows[0]->gameObject());
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.title), shown.end());
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.description), shown.end())
            << ::testing::PrintToString(shown);
        // The price on the button is compared with the core's own value, so a change of price
        // needs no change here.
        EXPECT_EQ(ScriptDriver::LabelOf(ButtonOf(c.type)._countManaPriceText->gameObject()),
                  std::to_string(Core().GetSpellCore(c.type)->PriceMana));
    }
    ButtonOf(SpellType::Clone)._button->OnClick.Raise();
    world.app.Harness().Frames(1);
    auto texts = world.MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "There is no free area."), texts.end());
    EXPECT_FALSE(Core().IsCasting());
}

TEST_F(SpellsViewFight, TheFlaskButtonUsesAFlaskOrOpensTheShop) {
    auto service = world.app.Resolve<MemonCombatGameCoreService>();
    // Given before the fight starts, so the label must show it once the fight is running.
    service->IncCountFlaskSpells(1);
    StartFight();
    FlaskActivateButton& flask = *GameObject::FindObjectOfType<FlaskActivateButton>();
    EXPECT_EQ(flask._countFlaskText->GetText(), "1");
    // Cast through the core only to use up mana: memon 1 is copied into the free row 4 for 30,
    // leaving 70.
    ASSERT_EQ(Core().TryStartSpell(SpellType::Clone), SpellStatus::Success);
    Core().OnPointerDown(world.Mine(0, 0));
    Core().OnPointerDown(world.Mine(0, 4));
    world.app.Harness().Frames(1);
    EXPECT_EQ(Core().CountCurrentMana().Value(), 70);
    EXPECT_EQ(Label("RootUI/GamePanel/ManaBar/TextMana"), "70/100");
    // Uses the only flask: mana goes from 70 back to 100 and the count from 1 to 0.
    flask._button->OnClick.Raise();
    world.app.Harness().Frames(1);
    EXPECT_EQ(Label("RootUI/GamePanel/ManaBar/TextMana"), "100/100");
    EXPECT_EQ(flask._countFlaskText->GetText(), "0");
    // The same button with no flask left opens the shop instead.
    flask._button->OnClick.Raise();
    world.app.Harness().Frames(1);
    EXPECT_EQ(GameObject::FindObjectsOfType<BuyFlaskManaWindow>().size(), 1u);
}

// ---- the spells hints

class SpellsTutorial : public SpellsViewFight {
protected:
    // A reference into the loaded user data, so each call reads the current step and not a copy
    // taken earlier.
    int& Stage() { return world.app.Resolve<ILoadSaveService>()->UserData().MemonData.TutorialSpellsStep; }
    TutorialSpellsView& Tutorial() { return *View().Tutorial(); }
};

// The step runs from -1 before the fight to 0 at its start, 1 once a spell is chosen, 2 after the
// first combatant and 3 after the cast. At 3 the hints are over for good.
TEST_F(SpellsTutorial, TheHandPointsAtCastlingThenAtHighlightsAndNotAfterTheFirstCast) {
    ASSERT_EQ(Stage(), -1);
    StartFight();
    EXPECT_EQ(Stage(), 0);
    ASSERT_NE(Tutorial().CurrentHand(), nullptr);
    EXPECT_EQ(Tutorial().HandTarget(), &ButtonOf(SpellType::Castling));

    ButtonOf(SpellType::Castling)._button->OnClick.Raise();
    world.app.Harness().Frames(2);
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(Tutorial().HandTarget(), View().GetAnyHighlight());
    ASSERT_NE(Tutorial().CurrentHand(), nullptr);

    TapHighlightOn(world.Mine(0, 0));
    world.app.Harness().Frames(1);
    EXPECT_EQ(Stage(), 2);
    // Needed before the comparison below, which would also hold if there were neither a target nor
    // a highlight.
    ASSERT_NE(Tutorial().HandTarget(), nullptr);
    EXPECT_EQ(Tutorial().HandTarget(), View().GetAnyHighlight());

    TapHighlightOn(world.Mine(0, 1));
    world.app.Harness().Frames(2);
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(Tutorial().CurrentHand(), nullptr);

    // Later spells and fights: no hand.
    ButtonOf(SpellType::Merge)._button->OnClick.Raise();
    world.app.Harness().Frames(2);
    EXPECT_EQ(Tutorial().CurrentHand(), nullptr);
    EXPECT_EQ(Stage(), 3);
    // Reads the save file itself, so the finished step is known to be on disk and not only in
    // memory.
    const auto saved = LoadSaveService::ReadFile(test::SavePath());
    ASSERT_TRUE(saved.data);
    EXPECT_EQ(saved.data->MemonData.TutorialSpellsStep, 3);
}

TEST_F(SpellsTutorial, CancellingKeepsTheStageAndCloneEmptyAreaStepMakesNoNewHand) {
    StartFight();
    ButtonOf(SpellType::Clone)._button->OnClick.Raise();
    world.app.Harness().Frames(2);
    ASSERT_EQ(Stage(), 1);
    // Kept to compare identity later: a hand that was destroyed and made anew would be a different
    // object.
    GameObject* hand = Tutorial().CurrentHand();
    ASSERT_NE(hand, nullptr);
    TapHighlightOn(world.Mine(0, 0));
    world.app.Harness().Frames(2);
    // The empty-area step is stage 1 again: the same hand stays.
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(Tutorial().CurrentHand(), hand);
    View()._cancelButton->OnClick.Raise();
    world.app.Harness().Frames(2);
    // Cancelling neither moves the hints on nor sets them back, so the next spell continues from
    // the same step.
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(Tutorial().CurrentHand(), hand);
}

}  // namespace
}  // namespace nk
