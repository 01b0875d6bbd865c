/*
 * Plays the talent window, its purchase popup and the menu badge in a running game with simulated
 * time, and checks layout, locks, payment and ads. The fixture builds the game and UI root, the UI
 * factory opens the window, and small lookups find live buttons, blocks and popups by their
 * numbers. Tests change rubies and talents through the shared services, then read the result back
 * from the widgets, so a change must travel from the service to the open window. The window has to
 * be open before a button or block is looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/data/SystemLanguage.h"
#include "game/economy/ButtonTalent.h"
#include "game/economy/ButtonTalentInMenu.h"
#include "game/economy/BuyTalentWindow.h"
#include "game/economy/TalentNightInWindow.h"
#include "game/economy/TalentWindow.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "tests/game/economy/talent_support.h"
#include "support/HeldAds.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

class TalentWindowTest : public ::testing::Test, public talent_test::TalentGame {
protected:
    // The language is fixed before the UI root loads and before a window opens, because tests
    // compare exact English texts such as "Night 1" and "Door health +10%.".
    TalentWindowTest() {
        Screen::Reset();
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
        LoadUIRoot();
        factory = app.Resolve<IUIFactoryService>();
    }
    // Screen state is static and outlives the fixture, so it is reset on both sides of a test.
    ~TalentWindowTest() override { Screen::Reset(); }

    TalentWindow& Open() {
        factory->ShowTalentWindow();
        auto* window = GameObject::FindObjectOfType<TalentWindow>();
        EXPECT_NE(window, nullptr);
        Advance(0.3);  // past the fade-in and the first frames
        return *window;
    }
    // Searches the live objects of the whole game, so the result depends on the window being open.
    // It returns a reference, which rules out the ASSERT macros; the throw ends the test instead,
    // after the failure has named the missing number.
    ButtonTalent& Button(int number) {
        for (auto* button : GameObject::FindObjectsOfType<ButtonTalent>())
            if (button->NumberTalent() == number) return *button;
        ADD_FAILURE() << "no button of talent " << number;
        throw std::logic_error("no button");
    }
    // Looks only through the blocks of the given window, and fails in the same way as Button.
    TalentNightInWindow& Block(TalentWindow& window, int night) {
        for (auto* block : window.Blocks())
            if (block->NumberNight() == night) return *block;
        ADD_FAILURE() << "no block of night " << night;
        throw std::logic_error("no block");
    }
    // A closed popup can still be found until its pending destruction is carried out, so such
    // objects are skipped. Null therefore means that no popup is open, which tests use to prove
    // that a tap did nothing.
    BuyTalentWindow* Popup() {
        auto all = GameObject::FindObjectsOfType<BuyTalentWindow>();
        for (auto* popup : all)
            if (!popup->gameObject().IsDestroyPending()) return popup;
        return nullptr;
    }
    // Null counts as hidden, and so does an active object under an inactive parent.
    static bool Shown(GameObject* object) { return object && object->ActiveInHierarchy(); }
    // A headless picture; NK_KEEP_SHOTS=DIR keeps it for a look.
    void Shot(const std::string& name) {
        auto file = KeepShot(app.GetEngine(), app.Harness().DataDir(), name);
        // The size only tells a real picture from an empty or cut-off file; the pixels are not
        // compared.
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }

    std::shared_ptr<IUIFactoryService> factory;
};

TEST_F(TalentWindowTest, TheWindowStacksEveryNightLastAtTheTopAndOpensOnNightOne) {
    // Drains the events recorded so far, so the comparison at the end sees only what opening the
    // window sends.
    TakeAnalytics();
    TalentWindow& window = Open();
    std::vector<int> nights;
    // Starts far above any block, so the first one passes. Heights run downwards: a block with its
    // top at 0 and a height of 1050 ends at -1050, and the next top may not be higher than that.
    float previousBottom = 1e9f;
    for (auto* block : window.Blocks()) {
        nights.push_back(block->NumberNight());
        const float top = block->gameObject().GetComponent<RectTransform>()->AnchoredPosition().y;
        EXPECT_LE(top, previousBottom) << "night " << block->NumberNight() << " overlaps the one above";
        previousBottom = top - block->Height();
    }
    // The exact list also shows that nights 4, 6 and 8 get no block.
    EXPECT_EQ(nights, (std::vector<int>{9, 7, 5, 3, 2, 1}));
    // The last bottom is negative, measured down from the top of the content; negated, it is the
    // height the content needs.
    EXPECT_GE(window.Content()->SizeDelta().y, -previousBottom) << "the content holds every block";
    // Night 1 is the last block, so the bottom of the scroll range, position 0, is where it shows.
    EXPECT_NEAR(window.Scroll()->VerticalNormalizedPosition(), 0.0f, 1e-4f) << "scrolled to the bottom";
    EXPECT_EQ(TakeAnalytics(), std::vector<std::string>{"SendOpenTalentWindow()"});
}

TEST_F(TalentWindowTest, EachNightIsATreeByDepthWithRopesToThePredecessors) {
    TalentWindow& window = Open();
    struct Node {
        int talent;
        Vector2 position;
    };
    // The first node has to be the root of its night, because the ribbon check below compares with
    // it.
    struct Case {
        int night;
        float height;
        std::vector<Node> nodes;
    };
    // A slot is 300 wide and a level 300 deep, starting at -200. Talent 2 has slot -0.5 and depth
    // 1, which gives x = -0.5 * 300 = -150 and y = -200 - 300 = -500. The height is 450 plus 300
    // for each level below the root: 750 for night 1, 1050 for nights 7 and 9.
    const Case cases[] = {
        // a root and two successors: slots 0, -0.5, 0.5
        {1, 750, {{1, {0, -200}}, {2, {-150, -500}}, {3, {150, -500}}}},
        // a chain keeps the middle
        {7, 1050, {{13, {0, -200}}, {14, {0, -500}}, {15, {0, -800}}}},
        {9, 1050, {{16, {0, -200}}, {17, {-150, -500}}, {18, {150, -500}}, {19, {0, -800}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("night " + std::to_string(c.night));
        TalentNightInWindow& block = Block(window, c.night);
        EXPECT_FLOAT_EQ(block.Height(), c.height);
        ASSERT_EQ(block.Buttons().size(), c.nodes.size());
        for (const auto& node : c.nodes) {
            ButtonTalent& button = Button(node.talent);
            // Positions are relative to the parent, so the expected numbers hold only if the
            // button hangs directly under its own block.
            EXPECT_EQ(button.gameObject().transform().Parent(), &block.transform());
            const Vector2 at = button.gameObject().GetComponent<RectTransform>()->AnchoredPosition();
            EXPECT_FLOAT_EQ(at.x, node.position.x) << node.talent;
            EXPECT_FLOAT_EQ(at.y, node.position.y) << node.talent;
            EXPECT_EQ(Shown(button.RibbonTitle()), node.talent == c.nodes[0].talent) << node.talent;
        }
        // The root has no predecessor and so no rope: four talents in night 9 make three ropes.
        EXPECT_EQ(block.Ropes()->transform().ChildCount(), static_cast<int>(c.nodes.size()) - 1);
    }
    EXPECT_EQ(Button(1).TitleRibbonText()->GetText(), "Night 1");
    // talent 2's rope runs from it up to talent 1, 150 right and 300 up
    auto* rope = Block(window, 1).Ropes()->transform().Find("Rope2");
    ASSERT_NE(rope, nullptr);
    // An unrotated rope points straight up, so the angle is taken from the vertical: atan2(150,
    // 300) is about 26.57 degrees, negative because it leans right, clockwise. The length is the
    // diagonal, about 335.4.
    EXPECT_NEAR(rope->LocalRotation(), -std::atan2(150.0f, 300.0f) * 57.295776f, 1e-3f);
    EXPECT_NEAR(rope->GetGameObject().GetComponent<RectTransform>()->SizeDelta().y, std::sqrt(150.0f * 150 + 300 * 300),
                1e-2f);
    // night 2 is not reached at level 1
    EXPECT_FLOAT_EQ(Block(window, 1).Group()->Alpha(), 1.0f);
    // A night not yet reached stays visible but is dimmed to 0.3.
    EXPECT_FLOAT_EQ(Block(window, 2).Group()->Alpha(), 0.3f);
}

TEST_F(TalentWindowTest, ALockedTalentIgnoresTapsAndABoughtOneUnlocksItsSuccessors) {
    // More than enough for the price of 15, so the refusals below can only come from the locks.
    SetRubies(100);
    Open();
    ButtonTalent& first = Button(1);
    ButtonTalent& second = Button(2);
    ButtonTalent& otherNight = Button(4);
    EXPECT_FALSE(Shown(first.LockIcon()));
    EXPECT_TRUE(Shown(first.NotificationIcon()));
    EXPECT_TRUE(Shown(second.LockIcon())) << "its predecessor is not owned";
    EXPECT_FALSE(Shown(second.NotificationIcon()));
    EXPECT_TRUE(Shown(otherNight.LockIcon())) << "night 2 is not reached";
    EXPECT_EQ(first.ValueText()->GetText(), "+10");
    EXPECT_EQ(Button(7).ValueText()->GetText(), "+1.2");

    // One locked talent is tapped through the UI and the other has its handler called directly, so
    // the handler itself has to refuse too.
    Tap(second.gameObject());
    otherNight.OnClickButton();
    Frames(1);
    EXPECT_EQ(Popup(), nullptr) << "a locked talent opens nothing";

    Tap(first.gameObject());
    Frames(1);
    BuyTalentWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->NumberTalent(), 1);
    EXPECT_EQ(popup->PriceText()->GetText(), "15");
    EXPECT_EQ(popup->DescriptionText()->GetText(), "Door health +10%.");
    // Taken while the popup is alive; the Ref turns false once the object is destroyed, where the
    // raw pointer would dangle.
    Ref<BuyTalentWindow> popupRef(popup);

    Tap(popup->ButtonBuy()->gameObject());
    Advance(0.1);
    EXPECT_FALSE(popupRef) << "the popup closes after the purchase";
    EXPECT_TRUE(stats->IsHasTalent(1));
    // 100 rubies less the price of 15.
    EXPECT_EQ(stats->CountRubies(), 85);
    EXPECT_TRUE(Shown(first.CheckMark()));
    EXPECT_FALSE(Shown(first.NotificationIcon()));
    // The window stays open throughout, so the successor's lock must be lifted by the purchase
    // itself and not by a reopening.
    EXPECT_FALSE(Shown(second.LockIcon()));
    EXPECT_TRUE(Shown(second.NotificationIcon()));

    // an owned talent opens nothing again
    first.OnClickButton();
    Frames(1);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(TalentWindowTest, WithoutEnoughRubiesTheBuyOpensTheNotEnoughWindowAndKeepsTheTalent) {
    // Below the price of 15, but the popup still opens: the lack of rubies is checked at the buy
    // button.
    SetRubies(5);
    Open();
    Button(1).OnClickButton();
    BuyTalentWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    Advance(0.1);
    Tap(popup->ButtonBuy()->gameObject());
    Advance(0.3);
    EXPECT_NE(GameObject::FindObjectOfType<NotEnoughCurrencyWindow>(), nullptr);
    EXPECT_FALSE(stats->IsHasTalent(1));
    EXPECT_EQ(stats->CountRubies(), 5);
}

TEST_F(TalentWindowTest, AnAdTalentIsFreeOnceTheAdIsWatchedEvenIfThePopupWentMeanwhile) {
    Open();
    // Holds the reward callback instead of running it, so the test decides when the ad ends; shown
    // counts the ads asked for.
    auto ads = std::make_shared<HeldAds>();
    // Builds the popup from its template by hand, because the factory would not hand it the held
    // ads service. Construct has to come before Run, as it supplies the services. The talent's
    // button is the parent, so the window must be open.
    auto make = [&](int number) {
        GameObject* object = Resources::Instantiate(BuyTalentWindow::TemplatePath, &Button(number).transform(),
                                                    std::nullopt, true);
        auto* popup = object->GetComponent<BuyTalentWindow>();
        object->GetComponent<RectTransform>()->SetAnchoredPosition({50, 120});  // where the factory puts it
        popup->Construct(talents, factory, stats, app.Resolve<ITranslateService>(), ads, analytics);
        popup->Run(number);
        return popup;
    };
    // talent 2 is sold for rubies only
    BuyTalentWindow* plain = make(2);
    EXPECT_FLOAT_EQ(plain->Height(), BuyTalentWindow::Size.y);
    EXPECT_FALSE(Shown(&plain->ButtonRewardAds()->gameObject()));
    plain->Close();

    BuyTalentWindow* popup = make(1);
    EXPECT_FLOAT_EQ(popup->Height(), 337);
    ASSERT_TRUE(Shown(&popup->ButtonRewardAds()->gameObject()));
    Advance(0.1);
    Shot("talent-buy-ads.png");
    Tap(popup->ButtonRewardAds()->gameObject());
    Tap(popup->ButtonRewardAds()->gameObject());
    EXPECT_EQ(ads->shown, 1) << "one ad per popup";
    Ref<BuyTalentWindow> popupRef(popup);
    popup->Close();
    Advance(0.1);
    // The popup must really be gone before the reward arrives, or the callback would not be shown
    // to work without it.
    ASSERT_FALSE(popupRef);
    TakeAnalytics();

    ASSERT_TRUE(ads->reward);
    ads->reward();
    EXPECT_TRUE(stats->IsHasTalent(1));
    // The balance was 0 from the start, so the talent can only have come from the ad.
    EXPECT_EQ(stats->CountRubies(), 0);
    EXPECT_EQ(TakeAnalytics(), std::vector<std::string>{"SendAdsRewardShown(Collect_talent)"});
    EXPECT_TRUE(Shown(Button(1).CheckMark()));
}

TEST_F(TalentWindowTest, TheMenuBadgeShowsWhileAnyTalentCanBeBought) {
    GameObject* holder = GameObject::Create("ButtonTalents");
    GameObject& badge = holder->AddChild("NotificationIcon");
    auto& menuButton = holder->AddComponent<ButtonTalentInMenu>();
    menuButton.SetNotificationIcon(&badge);
    // The component was added by hand, so the container has to supply its services before the
    // first frames run.
    app.GetContainer().InjectGameObject(*holder);
    Frames(2);
    EXPECT_FALSE(badge.ActiveSelf());
    // No frame runs between the change and the check, so the badge has to follow the balance at
    // once.
    SetRubies(15);
    EXPECT_TRUE(badge.ActiveSelf());
    // Talent 1 costs 15, which takes the balance back to 0.
    talents->BuyTalent(1);
    EXPECT_FALSE(badge.ActiveSelf()) << "no ruby left for the next one";
}

TEST_F(TalentWindowTest, TheTalentTreeRendersAsThePlayerSeesIt) {
    ReachNight(2);
    SetRubies(60);
    // Owned talents in both nights put bought, open and locked buttons into one picture.
    talents->CollectTalent(1);
    talents->CollectTalent(3);
    talents->CollectTalent(4);
    TalentWindow& window = Open();
    (void)window;
    auto shot = [&](const std::string& name) { Shot(name); };
    shot("talent-window.png");
    Button(2).OnClickButton();
    Advance(0.3);
    shot("talent-buy.png");
    Button(2).OnClickButton();
    Button(6).OnClickButton();
    Advance(0.3);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->IsMirrored()) << "talent 6 sits in the right half";
    shot("talent-buy-mirrored.png");
}

}  // namespace
}  // namespace nk
