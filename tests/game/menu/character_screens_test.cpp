// The character panel, its tiles and the description window on the menu, driven by taps: prices
// and order, browsing, buying and selecting, the boss's ad try, and the menu's current picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SystemLanguage.h"
#include "game/data/UserData.h"
#include "game/menu/ButtonSwitchCharacter.h"
#include "game/menu/DescriptionCharacterWindow.h"
#include "game/menu/SwitchCharacterPanels.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "game/ui/WindowBase.h"
#include "tests/game/economy/clocked_game.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

// 2025-03-01 12:00 UTC.
constexpr int64_t kServerUnix = 1740830400;

// Cheapest first. The index here is also the tile's place on its page and the description window's
// CurrentPosition, so Rennie is 1 in all three.
const std::vector<SurvivalistType> kByRubies = {SurvivalistType::Draco, SurvivalistType::Rennie,
                                                SurvivalistType::Jay,   SurvivalistType::Muzzle,
                                                SurvivalistType::Boogie, SurvivalistType::Penny};
// Ordered by the cards each boss needs, from 3 for Noki to 8 for DorisKersh.
const std::vector<TypeBoss> kByCards = {TypeBoss::Noki, TypeBoss::Mara,    TypeBoss::Mason,
                                        TypeBoss::Ven,  TypeBoss::Freddie, TypeBoss::DorisKersh};

// Starts each test on the menu with its start-up windows removed. Tests open the panel or a
// description window through the UI factory, tap buttons, and compare the widgets with the stats
// service.
class CharacterScreens : public ::testing::Test, public economy_test::ClockedGame {
protected:
    // TEST_F uses the default, an ad watched to the end; the argument lets a derived fixture
    // choose another result.
    explicit CharacterScreens(AdsSdkResult ads = AdsSdkResult::Watched) : ClockedGame(kServerUnix, true, 0) {
        Screen::Reset();
        app->GetEngine().Local<AdsSdk>().SetResult(ads);
        // The first-start flag and the language are set before the menu loads, so the menu comes
        // up with them and the English texts compared below hold.
        save->UserData().checkingFirstStartInGameData.IsFirstStartForAds = false;
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
        app->Harness().LoadScene("Menu");
        Connect();
        Advance(1);
        // start-up windows of the menu are not what these tests look at
        for (auto* w : GameObject::FindObjectsOfType<WindowBase>()) Destroy(&w->gameObject());
        // Gives the destroyed windows time to go, so later searches find only what a test opened.
        Advance(0.1);
        factory = app->Resolve<IUIFactoryService>();
    }
    ~CharacterScreens() override { Screen::Reset(); }

    // Puts a new panel on the root UI and waits 0.3 seconds before handing it out. The panel stays
    // open behind any description window, so a test can watch both.
    SwitchCharacterPanels& OpenPanels() {
        factory->InstGoOnRootUI(SwitchCharacterPanels::TemplatePath);
        Advance(0.3);
        auto* panels = GameObject::FindObjectOfType<SwitchCharacterPanels>();
        EXPECT_NE(panels, nullptr);
        return *panels;
    }
    // The tiles of a page in the order they are laid out.
    static std::vector<ButtonSwitchCharacter*> Tiles(GameObject* page) {
        std::vector<ButtonSwitchCharacter*> tiles;
        // The true argument takes in inactive objects too, so a page's tiles can be read while the
        // other page is showing.
        for (auto* t : page->GetComponentsInChildren<ButtonSwitchCharacter>(true)) tiles.push_back(t);
        return tiles;
    }
    // Each call asks for a window of its own and does not reuse one that is open; the overload for
    // bosses works the same way.
    DescriptionCharacterWindow& Describe(SurvivalistType type) {
        factory->ShowDescriptionCharacterWindow(type);
        return Newest();
    }
    DescriptionCharacterWindow& Describe(TypeBoss type) {
        factory->ShowDescriptionCharacterWindow(type);
        return Newest();
    }
    // Takes the last window found as the newest. This matters when an earlier one is still open,
    // as in the last render test.
    DescriptionCharacterWindow& Newest() {
        Advance(0.3);
        auto all = GameObject::FindObjectsOfType<DescriptionCharacterWindow>();
        EXPECT_FALSE(all.empty());
        return *all.back();
    }
    // The search comes first, so the pointer is not followed once no description window is left. A
    // window that is still closing counts as not open.
    bool Open(DescriptionCharacterWindow* window) {
        return !GameObject::FindObjectsOfType<DescriptionCharacterWindow>().empty() && window &&
               !window->GetWindowBase()->IsClosing();
    }
    // A count and not a yes or no, so that a tap which opens two windows is noticed.
    int NotEnoughWindows() {
        return static_cast<int>(GameObject::FindObjectsOfType<NotEnoughCurrencyWindow>().size());
    }
    // A null button is reported and ends only this helper, not the test that called it.
    void TapButton(Button* button) {
        ASSERT_NE(button, nullptr);
        Tap(button->gameObject());
    }
    // The picture an animation shows.
    static std::string Picture(GameObject* animation) {
        // The two bracketed results tell a missing animation from one without a picture, and
        // neither can pass for a sprite name.
        if (!animation) return "<none>";
        for (auto* image : animation->GetComponentsInChildren<Image>())
            if (image->gameObject().Name() == "Picture") return image->Sprite();
        return "<no picture>";
    }

    // Counts through the whole tree under root, so an old animation left beside the new one gives
    // 2.
    static int Pictures(GameObject& root) {
        int count = 0;
        for (auto* image : root.GetComponentsInChildren<Image>())
            if (image->gameObject().Name() == "Picture") ++count;
        return count;
    }

    // Hands back the path of the picture; the render test below does not check it.
    std::filesystem::path Shot(const std::string& name) {
        return KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
    }

    std::shared_ptr<IUIFactoryService> factory;
};

// Goes through both pages tile by tile. The survivalist page is the one shown at first, and the
// boss tiles are read only after a tap has switched pages.
TEST_F(CharacterScreens, TilesComeCheapestFirstWithPricesAndTheCurrentMark) {
    auto& panels = OpenPanels();
    EXPECT_TRUE(panels.SurvivalistPanel()->ActiveSelf());
    EXPECT_FALSE(panels.BossPanel()->ActiveSelf());
    EXPECT_TRUE(panels.ButtonViewSurvivalist()->SelectFill()->ActiveSelf());
    EXPECT_FALSE(panels.ButtonViewBoss()->SelectFill()->ActiveSelf());
    auto survivalists = Tiles(panels.SurvivalistPanel());
    ASSERT_EQ(survivalists.size(), kByRubies.size());
    // Read from the service, so the loop expects the mark on exactly one tile without naming the
    // starting character.
    const SurvivalistType current = stats->CurrentSurvivalist();
    for (size_t i = 0; i < kByRubies.size(); ++i) {
        SCOPED_TRACE(i);
        auto* tile = survivalists[i];
        EXPECT_EQ(tile->NumberCharacter(), static_cast<int>(kByRubies[i]));
        EXPECT_EQ(tile->CheckMark()->ActiveSelf(), kByRubies[i] == current);
        const bool owned = stats->IsHasSurvivalist(kByRubies[i]);
        // A price shows only while the survivalist is not owned.
        EXPECT_EQ(tile->PanelPriceSurvivalist()->ActiveSelf(), !owned);
        EXPECT_FALSE(tile->PanelPriceBoss()->ActiveSelf());
        EXPECT_FALSE(tile->IconCharacter()->Sprite().empty());
    }
    // Index 3 is Muzzle, at 200 rubies.
    EXPECT_EQ(survivalists[3]->TextPriceSurvivalist()->GetText(), "200");

    TapButton(panels.ButtonBoss());
    Advance(0.1);
    EXPECT_FALSE(panels.SurvivalistPanel()->ActiveSelf());
    EXPECT_TRUE(panels.BossPanel()->ActiveSelf());
    EXPECT_TRUE(panels.ButtonViewBoss()->SelectFill()->ActiveSelf());
    auto bosses = Tiles(panels.BossPanel());
    ASSERT_EQ(bosses.size(), kByCards.size());
    // Cards held out of cards needed, in the order of kByCards: no boss has any yet, and the need
    // rises by one from 3 to 8.
    const char* labels[] = {"0/3", "0/4", "0/5", "0/6", "0/7", "0/8"};
    for (size_t i = 0; i < kByCards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bosses[i]->NumberCharacter(), static_cast<int>(kByCards[i]));
        EXPECT_TRUE(bosses[i]->PanelPriceBoss()->ActiveSelf());
        EXPECT_EQ(bosses[i]->TextPriceBoss()->GetText(), labels[i]);
        // The current character is a survivalist here, so no boss carries the mark.
        EXPECT_FALSE(bosses[i]->CheckMark()->ActiveSelf());
        // only Noki may be tried for an ad, and it has not been played
        EXPECT_EQ(bosses[i]->TryAdsPanel()->ActiveSelf(), kByCards[i] == TypeBoss::Noki);
    }
}

// Two ways of refreshing are compared: a tile changes as soon as the stats do, while the
// description window reads them again only when it shows a character.
TEST_F(CharacterScreens, ATileFollowsCardsAndSelectionsWhileShownButTheOpenWindowWaitsForABrowse) {
    auto& panels = OpenPanels();
    TapButton(panels.ButtonBoss());
    Advance(0.1);  // a page lays out its tiles when first shown
    auto bosses = Tiles(panels.BossPanel());
    ASSERT_EQ(bosses.size(), 6u);
    auto& window = Describe(TypeBoss::Mara);
    EXPECT_EQ(window.BuySelectButton()->CountTextCards()->GetText(), "0/4");
    // No time passes before the next two checks, so the tile must change within this very call,
    // from 0/4 to 3/4, while the window still says 0/4.
    stats->IncCountBossCard(TypeBoss::Mara, 3);
    EXPECT_EQ(bosses[1]->TextPriceBoss()->GetText(), "3/4");
    EXPECT_EQ(window.BuySelectButton()->CountTextCards()->GetText(), "0/4");
    // One step forward to Mason and one back to Mara makes the window draw Mara afresh with the
    // new count.
    TapButton(window.NextButton());
    TapButton(window.LastButton());
    EXPECT_EQ(window.GetTypeBoss(), TypeBoss::Mara);
    EXPECT_EQ(window.BuySelectButton()->CountTextCards()->GetText(), "3/4");

    stats->SetCurrentBoss(TypeBoss::Noki);
    EXPECT_TRUE(bosses[0]->CheckMark()->ActiveSelf());
    EXPECT_FALSE(bosses[0]->TryAdsPanel()->ActiveSelf()) << "no try badge on the boss already chosen";
    // Choosing a survivalist has to take the mark off the boss as well, since one character is
    // current across both pages.
    stats->SetCurrentSurvivalist(SurvivalistType::Draco);
    EXPECT_FALSE(bosses[0]->CheckMark()->ActiveSelf());
    // The survivalist page is hidden at this point, and its tiles must still have followed the
    // change.
    EXPECT_TRUE(Tiles(panels.SurvivalistPanel())[0]->CheckMark()->ActiveSelf());
}

// One body checks both sides, starting from the most expensive character so that the very first
// step forward has to wrap.
TEST_F(CharacterScreens, BrowsingWrapsAroundBothSidesInPriceOrder) {
    struct Case {
        const char* side;
        bool boss;
    };
    for (const Case c : {Case{"survivalists", false}, Case{"bosses", true}}) {
        SCOPED_TRACE(c.side);
        auto& window = c.boss ? Describe(kByCards.back()) : Describe(kByRubies.back());
        // Turns whichever enum the side uses into an int, so the same comparisons serve
        // survivalists and bosses.
        auto shown = [&] {
            return c.boss ? static_cast<int>(window.GetTypeBoss()) : static_cast<int>(window.GetSurvivalistType());
        };
        auto at = [&](size_t i) {
            return c.boss ? static_cast<int>(kByCards[i]) : static_cast<int>(kByRubies[i]);
        };
        // Positions count from 0, so the last of six is 5.
        EXPECT_EQ(window.CurrentPosition(), 5);
        TapButton(window.NextButton());
        EXPECT_EQ(shown(), at(0)) << "forward from the last shows the first";
        TapButton(window.LastButton());
        EXPECT_EQ(shown(), at(5)) << "backward from the first shows the last";
        // The window stands on index 5 again, so six steps forward visit 0, 1, 2, 3, 4, 5 and end
        // where they began.
        for (size_t i = 0; i < 6; ++i) {
            TapButton(window.NextButton());
            EXPECT_EQ(shown(), at(i));
        }
        EXPECT_FALSE(window.TextName()->GetText().empty());
        EXPECT_FALSE(window.TextDescription()->GetText().empty());
        EXPECT_NE(window.CurrentAnimation(), nullptr);
        // Closed and given time to fade, so the next side starts without this window.
        window.GetWindowBase()->Close();
        Advance(0.4);
    }
}

TEST_F(CharacterScreens, TheWindowNamesDescribesAndShowsTheCharacter) {
    auto& window = Describe(SurvivalistType::Rennie);
    EXPECT_EQ(window.TextName()->GetText(), "Rennie");
    EXPECT_NE(window.TextDescription()->GetText().find("chance to stun"), std::string::npos)
        << window.TextDescription()->GetText();
    // An asterisk in the shown text would be a place where a number had not been put in.
    EXPECT_EQ(window.TextDescription()->GetText().find('*'), std::string::npos) << "every value filled in";
    EXPECT_EQ(Picture(window.CurrentAnimation()), "survivalist_rennie_full");
    // The ad try belongs to a boss, so a survivalist's window hides the button.
    EXPECT_FALSE(window.SelectAdsButton()->gameObject().ActiveSelf());
    // Rennie is at index 1, so one step back shows Draco at 0.
    TapButton(window.LastButton());
    Advance(0.1);
    EXPECT_EQ(Picture(window.CurrentAnimation()), "survivalist_draco_full");
    // Counted after the 0.1 seconds above, which give the old animation time to be removed.
    EXPECT_EQ(Pictures(window.gameObject()), 1) << "the previous character's animation is gone";
}

// Covers the edge where the balance equals the price, a double tap, and the state read back from
// the file.
TEST_F(CharacterScreens, BuyingWithExactlyThePriceBuysAndSelectsOnceAndIsSaved) {
    auto& panels = OpenPanels();
    // Adds the difference, which may be negative: a balance of 130 would get -30, and any start
    // ends at 100.
    stats->IncCountRubies(100 - stats->CountRubies());
    ASSERT_FALSE(stats->IsHasSurvivalist(SurvivalistType::Rennie));
    auto& window = Describe(SurvivalistType::Rennie);
    auto* buy = window.BuySelectButton();
    EXPECT_EQ(buy->State(), StateBuySelectCharacterButton::NotHasSurvivalist);
    EXPECT_EQ(buy->CountRubiesText()->GetText(), "100");
    TapButton(buy->GetButton());
    // By now no rubies are left, so a second purchase would either go below zero or open the
    // window asking for more.
    TapButton(buy->GetButton());
    Advance(0.4);
    EXPECT_EQ(stats->CountRubies(), 0);
    EXPECT_TRUE(stats->IsHasSurvivalist(SurvivalistType::Rennie));
    EXPECT_EQ(stats->CurrentSurvivalist(), SurvivalistType::Rennie);
    EXPECT_EQ(NotEnoughWindows(), 0) << "the second tap found it bought";
    EXPECT_TRUE(GameObject::FindObjectsOfType<DescriptionCharacterWindow>().empty());
    auto tiles = Tiles(panels.SurvivalistPanel());
    ASSERT_EQ(tiles.size(), 6u);
    // Tile 1 is Rennie and tile 0 is Draco, so the mark has moved and the price is gone without
    // the panel being reopened.
    EXPECT_TRUE(tiles[1]->CheckMark()->ActiveSelf());
    EXPECT_FALSE(tiles[1]->PanelPriceSurvivalist()->ActiveSelf());
    EXPECT_FALSE(tiles[0]->CheckMark()->ActiveSelf());
    // Loading replaces what is in memory, so the checks after it pass only if the purchase was
    // written.
    save->Load();  // what the file holds
    EXPECT_TRUE(stats->IsHasSurvivalist(SurvivalistType::Rennie));
    EXPECT_EQ(stats->CurrentSurvivalist(), SurvivalistType::Rennie);
    EXPECT_EQ(stats->CountRubies(), 0);
}

// Tries one purchase in each currency with too little of it, and compares everything that a
// purchase could have changed.
TEST_F(CharacterScreens, TooLittleCurrencyChangesNothingAndAsksForMore) {
    struct Case {
        const char* what;
        bool boss;
    };
    for (const Case c : {Case{"rubies for Jay", false}, Case{"cards for Mason", true}}) {
        SCOPED_TRACE(c.what);
        // Both amounts are set on every pass, as differences from what is held, so neither case
        // depends on the one before. Mason needs 5 cards, so 4 is one short, and 149 rubies do not
        // reach Jay's price.
        stats->IncCountRubies(149 - stats->CountRubies());
        stats->IncCountBossCard(TypeBoss::Mason, 4 - stats->GetCountBossCards(TypeBoss::Mason));
        // Remembered before the tap, since a refused purchase must leave the selection as it was.
        const auto survivalist = stats->CurrentSurvivalist();
        const auto boss = stats->CurrentBoss();
        auto& window = c.boss ? Describe(TypeBoss::Mason) : Describe(SurvivalistType::Jay);
        TapButton(window.BuySelectButton()->GetButton());
        Advance(0.3);
        EXPECT_EQ(NotEnoughWindows(), 1);
        EXPECT_EQ(stats->CountRubies(), 149);
        EXPECT_EQ(stats->GetCountBossCards(TypeBoss::Mason), 4);
        EXPECT_FALSE(stats->IsHasSurvivalist(SurvivalistType::Jay));
        EXPECT_EQ(stats->CurrentSurvivalist(), survivalist);
        EXPECT_EQ(stats->CurrentBoss(), boss);
        EXPECT_TRUE(Open(&window)) << "the window stays for another choice";
        // Closes the description window together with the one asking for more, so the next pass
        // can again expect exactly one.
        for (auto* w : GameObject::FindObjectsOfType<WindowBase>()) w->Close();
        Advance(0.4);
    }
}

// Cards work as a threshold when a boss is chosen: holding 6 of 6 is enough, and all 6 are still
// there afterwards.
TEST_F(CharacterScreens, ABossWithItsCardsIsSelectedWithoutSpendingThem) {
    stats->IncCountBossCard(TypeBoss::Ven, 6);
    auto& window = Describe(TypeBoss::Ven);
    EXPECT_EQ(window.BuySelectButton()->State(), StateBuySelectCharacterButton::Boss);
    EXPECT_EQ(window.BuySelectButton()->CountTextCards()->GetText(), "6/6");
    TapButton(window.BuySelectButton()->GetButton());
    Advance(0.4);
    EXPECT_EQ(stats->CurrentBoss(), TypeBoss::Ven);
    // The kind of character has to switch along with the boss, or a survivalist would remain the
    // current one.
    EXPECT_EQ(stats->CurrentTypeCharacter(), TypeCharacter::Boss);
    EXPECT_EQ(stats->GetCountBossCards(TypeBoss::Ven), 6) << "the fee is paid by the night";
    EXPECT_TRUE(GameObject::FindObjectsOfType<DescriptionCharacterWindow>().empty());
}

TEST_F(CharacterScreens, ABossAlreadyPlayedOrChosenIsNeverOfferedForAnAd) {
    {
        // The block limits this reference to the window closed at its end; a new window is
        // described below under the same name.
        auto& window = Describe(TypeBoss::Noki);
        EXPECT_TRUE(window.SelectAdsButton()->gameObject().ActiveSelf());
        // Mara follows Noki in card order, so this also shows that the button is decided anew for
        // each character browsed to.
        TapButton(window.NextButton());
        EXPECT_FALSE(window.SelectAdsButton()->gameObject().ActiveSelf()) << "Mara has no ad try";
        window.GetWindowBase()->Close();
        Advance(0.4);
    }
    // Marked as played before the panel and the second window are opened, so both are built from
    // the new state.
    stats->AddToPlayedChild(TypeBoss::Noki);
    auto& panels = OpenPanels();
    TapButton(panels.ButtonBoss());
    Advance(0.1);
    // The size is asserted first, because the next line reads tile 0.
    ASSERT_EQ(Tiles(panels.BossPanel()).size(), 6u);
    EXPECT_FALSE(Tiles(panels.BossPanel())[0]->TryAdsPanel()->ActiveSelf());
    auto& window = Describe(TypeBoss::Noki);
    EXPECT_FALSE(window.SelectAdsButton()->gameObject().ActiveSelf());
}

// The ad outlives the window that asked for it, so its result has to arrive without using that
// window.
TEST_F(CharacterScreens, AnAdTryEndingAfterTheWindowClosedSelectsOnceAndTouchesNoWindow) {
    auto& window = Describe(TypeBoss::Noki);
    ASSERT_TRUE(window.SelectAdsButton()->gameObject().ActiveSelf());
    TapButton(window.SelectAdsButton());
    // The second tap comes while the first ad is pending and must not add a second selection.
    TapButton(window.SelectAdsButton());
    // From here on the window may be gone, so the test no longer uses the reference.
    window.GetWindowBase()->Close();
    // Runs half a second past the length of the ad, so its result has been delivered.
    Advance(app->GetEngine().Local<AdsSdk>().ShowSeconds() + 0.5);
    // Leaves time for a late effect of the second tap to show up before the checks.
    Advance(2);
    EXPECT_EQ(stats->CurrentBoss(), TypeBoss::Noki);
    EXPECT_EQ(stats->GetCountBossCards(TypeBoss::Noki), 0) << "no card check, no card spent";
    // Records that the boss was chosen through an ad; the count of 0 above shows that no cards
    // stood behind the choice.
    EXPECT_TRUE(save->UserData().StatsUserData.CurrentSelectedBossIsAds);
    EXPECT_TRUE(GameObject::FindObjectsOfType<DescriptionCharacterWindow>().empty());
}

TEST_F(CharacterScreens, TheMenuPictureFollowsTheChosenCharacter) {
    // Made directly from its template, so the test holds the very display it checks.
    auto* display = factory->CreateElementUI<DisplayCurrentCharacterMenu>(DisplayCurrentCharacterMenu::TemplatePath);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(Picture(display->CurrentAnimation()), "survivalist_draco_full");
    // The picture is compared with no time passing in between, so the display must react within
    // the call that changes the character.
    stats->SetCurrentBoss(TypeBoss::Mara);
    EXPECT_EQ(Picture(display->CurrentAnimation()), "boss_mara_full");
    stats->IncCountRubies(200);
    // Jay is collected first, so that the selection below is of an owned survivalist.
    stats->CollectSurvivalist(SurvivalistType::Jay);
    stats->SetCurrentSurvivalist(SurvivalistType::Jay);
    EXPECT_EQ(Picture(display->CurrentAnimation()), "survivalist_jay_full");
    Advance(0.1);
    // Two changes have been made by now, so an old picture that was not removed would raise the
    // count to 2 or 3.
    EXPECT_EQ(Pictures(display->gameObject()), 1) << "one picture at a time";
}

// Makes four pictures: both pages of the panel, then a survivalist's and a boss's window. The
// pictures are not checked, so this test mainly shows that each view can be opened and drawn.
TEST_F(CharacterScreens, ThePanelAndTheWindowRender) {
    // Gives Mara's tile a partly filled count, 2/4, among bosses that have none.
    stats->IncCountBossCard(TypeBoss::Mara, 2);
    auto& panels = OpenPanels();
    Shot("wheel-characters-survivalists.png");
    TapButton(panels.ButtonBoss());
    Advance(0.1);
    Shot("wheel-characters-bosses.png");
    Describe(SurvivalistType::Jay);
    Shot("wheel-character-survivalist.png");
    // Jay's window is still open here, so Newest has two to choose from and returns the one for
    // Noki.
    auto& boss = Describe(TypeBoss::Noki);
    (void)boss;
    Shot("wheel-character-boss.png");
}

}  // namespace
}  // namespace nk
