// The memon factory through the real binary on a prepared save, as a tester plays it:
// `nightkeep --headless --memon-factory --network-time T --script FILE`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "game/data/UserData.h"
#include "game/frame/DateTime.h"
#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

constexpr int64_t kStartUnix = 1735689600;  // 2025-01-01 00:00:00 UTC
// The save counts seconds from DateTime's own epoch, the command line takes Unix seconds. kNow and
// kStartUnix are the same moment in the two counts, so the ages given to the cards hold when the
// game starts.
constexpr int64_t kNow = DateTime::kUnixEpochSeconds + kStartUnix;
constexpr int64_t kWaitTier1 = 30 * 60;  // the shipped tier-1 wait, once a bottle was ever made
const std::string kWindow = "RootUI/MemonsFactoryWindow";
const std::string kList = kWindow + "/Panel/Memons";

// The guid is set by hand because the card is named after it, so a script can rely on Memon_a. The
// stats grow with the tier: tier 2 gets 200 Hp, 200 Defense and 20 Dps.
MemonData Memon(const std::string& guid, int number, int tier, int64_t created) {
    MemonData memon(MemonData::NoGuid{});
    memon.Guid = guid;
    memon.Number = number;
    memon.NumberTier = tier;
    memon.TimeCreated = created;
    memon.Hp = 100 * tier;
    memon.Defense = 100 * tier;
    memon.Dps = 10 * tier;
    return memon;
}

BottleData Bottle(int tier, int64_t created) {
    BottleData bottle;
    bottle.NumberTier = tier;
    bottle.TimeCreated = created;
    return bottle;
}

class MemonFactoryBinary : public ::testing::Test {
protected:
    // run gets a subfolder, so the screenshots the scripts write into dir stay apart from it.
    MemonFactoryBinary() : dir(MakeTempFolder("nk-factory")), run(dir / "run") {}
    ~MemonFactoryBinary() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Memons and bottles saved out of age order: tier-1 "a" and "c", tier-2 "t2", a pack memon;
    // bottle 1 waits long, bottle 2 is nearly ready, bottle 3 is tier 2.
    UserData Collection() {
        // By age the memons come out as a (300 s), t2 (200 s), c (100 s) and pack (50 s), the
        // bottles as 2 (1796 s), 1 (400 s) and 3 (30 s). Bottle cards are numbered in the order
        // saved here, so Bottle_2 has 4 s left and Bottle_1 has 1800 - 400 = 1400 s.
        UserData data;
        auto& m = data.MemonData;
        m.HasMemons = {Memon("c", 3, 1, kNow - 100), Memon("a", 1, 1, kNow - 300), Memon("t2", 2, 2, kNow - 200),
                       Memon("pack", 1, 101, kNow - 50)};
        m.HasBottles = {Bottle(1, kNow - 400), Bottle(1, kNow - kWaitTier1 + 4), Bottle(2, kNow - 30)};
        // With the tutorial marked as shown no card is blocked, and with a first bottle already
        // made a merge costs the full 30 minutes. The tutorial test leaves these flags at their
        // defaults and gets 15 minutes.
        m.ShownTutorial = true;
        m.FirstBottleCreated = true;
        m.FirstBottleOpened = true;
        data.StatsUserData.CountRubies = 10;  // the tier-1 open-now price
        // the menu's start-up windows would cover the factory: the daily track and today's spin are done
        data.StatsUserData.DailyReward.LastCollectedNumber = 6;
        data.WheelFortuneSpinData.LastDayYearCollected = 1;  // 2025-01-01
        return data;
    }
    // The network clock starts at the moment the saved ages are counted from; with the machine's
    // clock the countdowns would depend on the day of the run.
    int Play(const std::string& script) {
        return run.Run("--headless --memon-factory --network-time " + std::to_string(kStartUnix), script);
    }
    std::string Output() const { return run.Output() + run.Errors(); }
    // The card names in list order, as the tree prints them.
    std::vector<std::string> Cards(const std::string& tree, size_t indent = 6) const {
        // The tree indents by two spaces for each level, so indent picks one depth: cards are at 2
        // when the list itself is the root of the tree and at 8 when RootUI is. The name ends at
        // the first space, so a line "Memon_a (RectTransform)" gives Memon_a.
        std::vector<std::string> names;
        std::istringstream lines(tree);
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find_first_not_of(' ');
            if (at != indent) continue;  // the list's children
            const std::string name = line.substr(at, line.find(' ', at) - at);
            if (name.rfind("Memon_", 0) == 0 || name.rfind("Bottle_", 0) == 0) names.push_back(name);
        }
        return names;
    }
    std::vector<std::string> ShareLines() const {
        std::vector<std::string> lines;
        // A missing file yields no lines, so a share that never happened shows as a count of zero.
        std::ifstream in(run.Data() / "outbox" / "share.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }

    fs::path dir;
    BinaryRun run;
};

// from is a card's name in the list, to is a full path, because a card can also be dropped outside
// the list. The wait lets game time pass before the next line looks for a dialog.
std::string Drag(const std::string& from, const std::string& to) {
    return "drag " + kList + "/" + from + " " + to + "\nwait 0.4\n";
}
// Belongs directly after a drag. It also presses OK on the dialog, so the next drag starts without
// it; a different text ends the script and Play returns a status other than 0.
std::string ExpectRefusal(const std::string& text) {
    return "expect RootUI/NotReadyMergeWindow/Panel/TextDescription " + text +
           "\ntap RootUI/NotReadyMergeWindow/Panel/ButtonOk\nwait 0.4\n";
}

TEST_F(MemonFactoryBinary, CardsComeMemonsFirstThenBottlesOldestFirstAndABottleCountsDown) {
    run.WriteSave(Collection());
    // The two prints are 2 s apart, and the last tree comes after 0.5 + 2 + 3 = 5.5 s, when the 4
    // s left on Bottle_2 have run out.
    const std::string script = "wait 0.5\nprint " + kList + "/Bottle_2/WaitingGroup/WaitingTimeText\ntree " + kList +
                               "\nscreenshot " + (dir / "cards.png").string() + "\nwait 2\nprint " + kList +
                               "/Bottle_2/WaitingGroup/WaitingTimeText\nwait 3\ntree " + kList + "/Bottle_2\n";
    ASSERT_EQ(Play(script), 0) << Output();
    const std::string out = run.Output();
    // The last tree has Bottle_2 at the left edge, so the cards found at indent 2 are those of the
    // first tree.
    EXPECT_EQ(Cards(out, 2), (std::vector<std::string>{"Memon_a", "Memon_t2", "Memon_c", "Memon_pack", "Bottle_2",
                                                    "Bottle_1", "Bottle_3"}))
        << out;
    // Four seconds left at the start, two seconds later two fewer; then the open marker.
    std::vector<int> printed;  // the print lines: the text alone
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() == 8 && line.rfind("00:00:0", 0) == 0) printed.push_back(line[7] - '0');
    ASSERT_EQ(printed.size(), 2u) << out;
    EXPECT_GE(printed[0], 3) << out;
    EXPECT_EQ(printed[0] - printed[1], 2) << out;
    const auto marker = out.rfind("ButtonOpen");
    ASSERT_NE(marker, std::string::npos) << out;
    EXPECT_EQ(out.find("WaitingGroup", marker), std::string::npos) << "the countdown is still shown:\n" << out;
}

TEST_F(MemonFactoryBinary, DropsFollowTheTable) {
    run.WriteSave(Collection());
    std::string script = "wait 0.5\n";
    // The dragged card is judged first: t2 on a also differs in tier, yet the answer is that t2 is
    // at the highest tier. Only a dragged card that can still rise gets the answer about equal
    // tiers. Bottles follow the same order.
    script += Drag("Memon_a", kList + "/Memon_t2") + ExpectRefusal("Only memons of the same tier can be merged.");
    script += Drag("Memon_t2", kList + "/Memon_a") + ExpectRefusal("This is already the highest tier.");
    script += Drag("Memon_pack", kList + "/Memon_c") + ExpectRefusal("This is already the highest tier.");
    script += Drag("Bottle_1", kList + "/Bottle_3") + ExpectRefusal("Only memons of the same tier can be merged.");
    script += Drag("Bottle_3", kList + "/Bottle_1") + ExpectRefusal("This is already the highest tier.");
    // on itself, on empty space: nothing opens and the card is back in its place
    script += Drag("Memon_a", kList + "/Memon_a/HpIcon") + Drag("Memon_a", kWindow + "/Panel/TextTitle");
    script += "tree RootUI\n";
    // Two bottles of tier 1 do open a dialog. It is closed without merging, so both bottles must
    // still be there at the end.
    script += Drag("Bottle_1", kList + "/Bottle_2") + "tree RootUI/BottleMergeWindow\n";
    script += "tap RootUI/BottleMergeWindow/Panel/ButtonClose\nwait 0.4\n";
    script += Drag("Memon_c", kList + "/Memon_a") + "screenshot " + (dir / "merge.png").string() + "\n";
    script += "expect RootUI/MemonMergeWindow/Panel/TextTime 00:30:00\n";
    // pressed twice: one merge
    script += "tap RootUI/MemonMergeWindow/Panel/ButtonMerge\ntap RootUI/MemonMergeWindow/Panel/ButtonMerge\n";
    script += "wait 0.5\ntree " + kList + "\n";
    ASSERT_EQ(Play(script), 0) << Output();
    const std::string out = run.Output();
    // after the two returns, the list as it was and no dialog
    const auto rootTree = out.find("RootUI [");
    ASSERT_NE(rootTree, std::string::npos) << out;
    // Cuts out the RootUI tree alone; the tree printed next is a merge dialog and would match the
    // searches below.
    const std::string afterReturns = out.substr(rootTree, out.find("BottleMergeWindow (", rootTree) - rootTree);
    EXPECT_EQ(afterReturns.find("MergeWindow"), std::string::npos) << afterReturns;
    EXPECT_EQ(afterReturns.find("NotReadyMergeWindow ("), std::string::npos) << afterReturns;
    EXPECT_EQ(afterReturns.find("SendMemomWindow ("), std::string::npos) << afterReturns;
    EXPECT_EQ(Cards(afterReturns, 8), (std::vector<std::string>{"Memon_a", "Memon_t2", "Memon_c", "Memon_pack",
                                                                 "Bottle_2", "Bottle_1", "Bottle_3"}));
    EXPECT_NE(out.find("BottleMergeWindow ("), std::string::npos) << out;
    // the merged cards are gone and the new bottle's card is last
    const auto lastList = Cards(out.substr(out.rfind("Memons (")), 2);
    // Seven cards, less the two merged, plus the new bottle. The new card's full name is not
    // assumed, so it is checked by its prefix alone.
    ASSERT_EQ(lastList.size(), 6u) << out;
    EXPECT_EQ(std::vector<std::string>(lastList.begin(), lastList.end() - 1),
              (std::vector<std::string>{"Memon_t2", "Memon_pack", "Bottle_2", "Bottle_1", "Bottle_3"}));
    EXPECT_EQ(lastList.back().rfind("Bottle_", 0), 0u);
    const auto save = run.Save();
    const auto& memons = save["MemonData"]["HasMemons"];
    ASSERT_EQ(memons.size(), 2u) << save.dump(1);
    for (const auto& memon : memons) EXPECT_TRUE(memon["Guid"] == "t2" || memon["Guid"] == "pack") << memon;
    EXPECT_EQ(save["MemonData"]["HasBottles"].size(), 4u) << save.dump(1);
}

TEST_F(MemonFactoryBinary, OpenNowWithExactlyTheRubiesLeavesNoneAndSharingWritesAPngEachTime) {
    run.WriteSave(Collection());
    std::string script = "wait 0.5\ntap " + kList + "/Bottle_1\nwait 0.4\n";
    script += "expect RootUI/BottleMemonWindow/Panel/ButtonNowOpen/PriceOpenNowText 10\n";
    // The second tap must not buy again: one bottle becomes one memon, so 3 bottles and 4 memons
    // end as 2 and 5, with 10 - 10 = 0 rubies.
    script += "tap RootUI/BottleMemonWindow/Panel/ButtonNowOpen\ntap RootUI/BottleMemonWindow/Panel/ButtonNowOpen\n";
    script += "wait 0.5\ntap " + kList + "/Memon_a\nwait 0.4\n";
    // Sharing, unlike buying, counts both taps, so two lines are expected in the outbox.
    script += "tap RootUI/SendMemomWindow/Panel/ButtonSend\nwait 0.2\ntap RootUI/SendMemomWindow/Panel/ButtonSend\n";
    script += "wait 0.2\n";
    ASSERT_EQ(Play(script), 0) << Output();
    const auto save = run.Save();
    EXPECT_EQ(save["StatsUserData"]["CountRubies"], 0) << save.dump(1);
    EXPECT_EQ(save["MemonData"]["HasBottles"].size(), 2u);
    EXPECT_EQ(save["MemonData"]["HasMemons"].size(), 5u);

    const auto shares = ShareLines();
    ASSERT_EQ(shares.size(), 2u);
    const fs::path file = run.Data() / "shared_image.png";
    for (const std::string& line : shares) EXPECT_EQ(nlohmann::json::parse(line)["file"], file.string());
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    stbi_image_free(pixels);
}

TEST_F(MemonFactoryBinary, TheFirstMergeTutorialFreesTwoCardsAndItsDialogShowsHalfTheWaitWithTheHand) {
    // The tutorial and first-bottle flags keep their defaults, which starts the tutorial. It frees
    // the two oldest cards, a and b; c stays blocked until they are merged.
    UserData data;
    data.MemonData.HasMemons = {Memon("c", 3, 1, kNow - 100), Memon("b", 2, 1, kNow - 200),
                                Memon("a", 1, 1, kNow - 300)};
    data.StatsUserData.DailyReward.LastCollectedNumber = 6;  // no start-up windows over the factory
    data.WheelFortuneSpinData.LastDayYearCollected = 1;
    run.WriteSave(data);
    std::string script = "wait 0.5\n";
    script += Drag("Memon_c", kList + "/Memon_a") + "tap " + kList + "/Memon_c\nwait 0.4\ntree RootUI\n";
    script += Drag("Memon_b", kList + "/Memon_a");
    script += "expect RootUI/MemonMergeWindow/Panel/TextTime 00:15:00\ntree RootUI/MemonMergeWindow/Panel\n";
    script += "tap RootUI/MemonMergeWindow/Panel/ButtonMerge\nwait 0.5\n";
    // every card is free again: the last memon's tap opens its share dialog
    script += "tap " + kList + "/Memon_c\nwait 0.4\ntree RootUI/SendMemomWindow\n";
    ASSERT_EQ(Play(script), 0) << Output();
    const std::string out = run.Output();
    // The newline before Panel matches only a tree that starts with it; inside the RootUI tree a
    // Panel is indented.
    const auto dialogAt = out.find("\nPanel (");  // the merge dialog's tree
    ASSERT_NE(dialogAt, std::string::npos) << out;
    const std::string blocked = out.substr(0, dialogAt);
    EXPECT_EQ(blocked.find("SendMemomWindow ("), std::string::npos) << "a blocked card took a tap:\n" << blocked;
    EXPECT_NE(blocked.find("MemonTutorialHand ("), std::string::npos) << blocked;
    const std::string dialog = out.substr(dialogAt, out.find("SendMemomWindow (", dialogAt) - dialogAt);
    EXPECT_NE(dialog.find("TutorialHand ("), std::string::npos) << dialog;
    EXPECT_NE(out.rfind("SendMemomWindow ("), std::string::npos) << out;
    const auto save = run.Save();
    EXPECT_EQ(save["MemonData"]["HasBottles"].size(), 1u);
    EXPECT_EQ(save["MemonData"]["ShownTutorial"], true);
}

}  // namespace
}  // namespace nk
