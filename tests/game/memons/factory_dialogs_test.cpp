/*
 * Tests the dialogs that open over the factory window: merging, opening a bottle or shortening its
 * wait, the refusals and sharing. The fixture marks the tutorials as done; a test then stores
 * memons or bottles, sets the rubies where they matter, opens a dialog and presses its buttons.
 * HeldAds keeps the reward callback until the test calls it, so an ad can end while the dialog is
 * open or after it is gone. Results are read from the services and the stored data as well as from
 * the windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/ShareSheet.h"
#include "factory_support.h"
#include "game/data/ITranslateService.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/online/IAdsService.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "support/HeldAds.h"

namespace nk {
namespace {

class FactoryDialogs : public FactoryTest {
protected:
    FactoryDialogs() {
        Stored().ShownTutorial = true;
        Stored().FirstBottleCreated = true;
        Stored().FirstBottleOpened = true;
    }
    void SetRubies(int rubies) { stats->IncCountRubies(rubies - stats->CountRubies()); }
    // The bottle dialog of the first bottle card, with the test's ads.
    BottleMemonWindow* OpenBottleDialog() {
        if (!Window()) Open();
        Tap(*Window()->BottleCards().at(0));
        Advance(0.3);
        auto* dialog = Shown<BottleMemonWindow>();
        // The dialog came up through the game's own path, so it is constructed again with HeldAds
        // before a button is pressed. Null is passed on for the caller to assert.
        if (dialog)
            dialog->Construct(memons, Resolve<IUIFactoryService>(), stats, ads, Resolve<ITranslateService>(),
                              analytics);
        return dialog;
    }
    int64_t StoredCreated() { return Stored().HasBottles.at(0).TimeCreated; }

    std::shared_ptr<HeldAds> ads = std::make_shared<HeldAds>();
    std::shared_ptr<AdapterAnalyticsServicePlaceholder> analytics = Resolve<AdapterAnalyticsServicePlaceholder>();
};

TEST_F(FactoryDialogs, MergePressedTwiceMergesOnceAndTheButtonTurnsOff) {
    AddMemon("a", 1, Now() - 20);
    AddMemon("b", 1, Now() - 10);
    ASSERT_NE(Open(), nullptr);
    Drag(Card("b"), Card("a"));
    auto* merge = Shown<MemonMergeWindow>();
    ASSERT_NE(merge, nullptr);
    Button& button = ButtonOf(*merge, "ButtonMerge");
    Tap(button);
    Tap(button);
    // Raised straight on the event, past the button's own tap handling, so the merge itself has to
    // refuse a repeat. The pair became one bottle, and a second merge would have nothing to use.
    button.OnClick.Raise();  // even a press that reaches it
    Advance(0.3);
    EXPECT_EQ(memons->GetHasBottles().size(), 1u);
    EXPECT_TRUE(memons->GetHasMemoms().empty());
    EXPECT_EQ(Window()->BottleCards().size(), 1u);
    EXPECT_EQ(Window()->MemonCards().size(), 0u);
}

TEST_F(FactoryDialogs, OpenNowWithExactlyThePriceLeavesNoRubiesAndActsOnce) {
    AddBottle(1, Now());
    SetRubies(kPriceTier1);
    auto* dialog = OpenBottleDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(*dialog, "PriceOpenNowText"), std::to_string(kPriceTier1));
    Button& open = ButtonOf(*dialog, "ButtonNowOpen");
    // Both presses come before a frame runs, while the dialog still exists. The second must
    // neither charge again nor open anything, so the rubies end at 0 and not below.
    open.OnClick.Raise();
    open.OnClick.Raise();
    Advance(0.3);
    EXPECT_EQ(stats->CountRubies(), 0);
    EXPECT_TRUE(memons->GetHasBottles().empty());
    EXPECT_EQ(memons->GetHasMemoms().size(), 1u);
    EXPECT_TRUE(Window()->BottleCards().empty());
    EXPECT_EQ(Window()->MemonCards().size(), 1u);
}

TEST_F(FactoryDialogs, TooFewRubiesOpenTheNotEnoughWindowAndKeepTheBottle) {
    AddBottle(1, Now());
    SetRubies(kPriceTier1 - 1);
    auto* dialog = OpenBottleDialog();
    ASSERT_NE(dialog, nullptr);
    Tap(ButtonOf(*dialog, "ButtonNowOpen"));
    Advance(0.3);
    EXPECT_NE(Shown<NotEnoughCurrencyWindow>(), nullptr);
    EXPECT_EQ(stats->CountRubies(), kPriceTier1 - 1);
    EXPECT_EQ(memons->GetHasBottles().size(), 1u);
    EXPECT_NE(Shown<BottleMemonWindow>(), nullptr) << "the dialog stays";
}

TEST_F(FactoryDialogs, AClosingDialogIgnoresItsButtons) {
    AddBottle(1, Now());
    SetRubies(100);
    auto* dialog = OpenBottleDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Close();
    // Close does not remove the dialog at once, so its buttons can still be raised until frames
    // run.
    ButtonOf(*dialog, "ButtonNowOpen").OnClick.Raise();
    ButtonOf(*dialog, "ButtonReduceTime").OnClick.Raise();
    Advance(0.3);
    EXPECT_EQ(stats->CountRubies(), 100);
    EXPECT_EQ(memons->GetHasBottles().size(), 1u);
    EXPECT_EQ(ads->shown, 0);
}

TEST_F(FactoryDialogs, AnAdThatEndsAfterTheDialogClosedStillShortensTheStoredBottleOnly) {
    AddBottle(1, Now());
    const int64_t before = StoredCreated();
    Ref<BottleMemonWindow> dialog(OpenBottleDialog());
    ASSERT_TRUE(dialog);
    Tap(ButtonOf(*dialog, "ButtonReduceTime"));
    ASSERT_EQ(ads->shown, 1);
    ASSERT_TRUE(ads->reward);
    EXPECT_FALSE(ButtonOf(*dialog, "ButtonReduceTime").Interactable());
    dialog->Close();
    Advance(0.5);
    ASSERT_FALSE(dialog);
    LogCapture log;
    // The dialog is destroyed by now, so the callback must work on the stored bottle without it.
    // Moving TimeCreated back is what shortens the wait: a bottle that counts as made earlier is
    // ready earlier.
    ads->reward();
    EXPECT_EQ(StoredCreated(), before - kReduceTier1);
    EXPECT_TRUE(Stored().HasBottles.at(0).AlreadyReduceTimeAds);
    EXPECT_EQ(std::count(analytics->Calls.begin(), analytics->Calls.end(),
                         "SendAdsRewardShown(Reduce_time_waiting_bottle)"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // reduced once: the next dialog does not offer it again
    dialog = OpenBottleDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(ButtonOf(*dialog, "ButtonReduceTime").Interactable());
}

TEST_F(FactoryDialogs, AnAdThatEndsWhileOpenShortensTheWaitAndClosesTheDialog) {
    AddBottle(1, Now());
    Ref<BottleMemonWindow> dialog(OpenBottleDialog());
    ASSERT_TRUE(dialog);
    Tap(ButtonOf(*dialog, "ButtonReduceTime"));
    ASSERT_TRUE(ads->reward);
    ads->reward();
    Advance(0.3);
    EXPECT_FALSE(dialog);
    // The bottle was made just now, so what is left is the full wait less the reduction.
    EXPECT_EQ(memons->LastWaitingTime(Stored().HasBottles.at(0)), kWaitTier1 - kReduceTier1);
}

TEST_F(FactoryDialogs, BeforeTheFirstOpeningTheReductionIsFreeWithTheHandAndWithoutTheAdIcon) {
    Stored().FirstBottleOpened = false;
    AddBottle(2, Now());
    Ref<BottleMemonWindow> dialog(OpenBottleDialog());
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->_iconAds->ActiveSelf());
    EXPECT_TRUE(dialog->_handTutorial->ActiveSelf());
    // tier 2's minutes, the same the button takes off
    const int64_t reduce = memons->GetReduceValueTimeOpenBottle(2);
    EXPECT_EQ(dialog->_reduceValueTimeText->GetText(),
              Resolve<ITranslateService>()->GetTranslateWithArguments(183, std::vector<int>{static_cast<int>(reduce / 60)}));
    const int64_t before = StoredCreated();
    Tap(ButtonOf(*dialog, "ButtonReduceTime"));
    Advance(0.3);
    // No ad comes between the tap and the reduction, so no reward callback has to be called here.
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(StoredCreated(), before - reduce);
    EXPECT_FALSE(dialog);
}

TEST_F(FactoryDialogs, TheBottleDialogClosesItselfWhenTheWaitRunsOut) {
    // Made the whole wait ago less 2 seconds, so 2 seconds remain and the timer reads 00:00:02.
    AddBottle(1, Now() - kWaitTier1 + 2);
    Ref<BottleMemonWindow> dialog(OpenBottleDialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(*dialog, "CurrentTimerText"), "00:00:02");
    // The clock and the frames are moved by separate calls: the first uses up the 2 seconds left,
    // and the second gives the dialog frames in which to notice and close.
    AdvanceClock(2);
    Advance(1.3);
    EXPECT_FALSE(dialog);
}

TEST_F(FactoryDialogs, RefusalsSayWhy) {
    struct Case {
        TypeNotReadyMerge type;
        int textId;
    };
    for (const Case& c : {Case{TypeNotReadyMerge::MaxLevel, 188}, Case{TypeNotReadyMerge::NotEqualLevel, 187}}) {
        Resolve<IUIFactoryService>()->ShowNotReadyMergeWindow(c.type);
        auto* window = Shown<NotReadyMergeWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(TextOf(*window, "TextDescription"), Resolve<ITranslateService>()->GetTranslate(c.textId));
        // Removed so that the next refusal's window is the one Shown finds.
        Destroy(&window->gameObject());
        Advance(0.05);
    }
}

TEST_F(FactoryDialogs, EverySendWritesTheSharedPictureAndOneShareRecord) {
    AddMemon("a", 1, Now());
    ASSERT_NE(Open(), nullptr);
    Tap(Card("a"));
    Advance(0.3);
    auto* share = Shown<SendMemonWindow>();
    ASSERT_NE(share, nullptr);
    const auto file = SendMemonWindow::SharedFile();
    for (int send = 1; send <= 2; ++send) {
        std::error_code ec;
        // Deleting the file first means that its existence after the tap proves this send wrote
        // it. The error code keeps a failed delete from throwing.
        std::filesystem::remove(file, ec);
        Tap(ButtonOf(*share, "ButtonSend"));
        ASSERT_TRUE(std::filesystem::exists(file)) << "send " << send;
        std::ifstream png(file, std::ios::binary);
        char magic[8] = {};
        png.read(magic, 8);
        // A PNG file begins with a byte that is not text and then the letters PNG, so the three
        // letters are taken from offset 1.
        EXPECT_EQ(std::string(magic + 1, 3), "PNG");
        std::ifstream records(ShareSheet::RecordPath());
        int lines = 0;
        for (std::string line; std::getline(records, line);) lines += !line.empty();
        // Records are appended, one line for a send: 1 line after the first and 2 after the
        // second. A file rewritten by the second send would still hold 1.
        EXPECT_EQ(lines, send);
        EXPECT_EQ(std::count(analytics->Calls.begin(), analytics->Calls.end(), "SendShareMemon()"), send);
    }
    EXPECT_NE(Shown<SendMemonWindow>(), nullptr) << "the dialog stays for the player to close";
}

}  // namespace
}  // namespace nk
