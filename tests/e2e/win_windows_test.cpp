// The building windows through the real binary on a scripted night, as a tester plays them:
// `nightkeep --headless --night 1 --seed 4 --script FILE --record FILE --answer decline`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kWindow = "RootUI/LayerRootUI_3/WindowCreateBuilding";
const std::string kTab = kWindow + "/PanelTabCreateBuilding";
const std::string kUpgrade = "RootUI/LayerRootUI_3/WindowUpgradeBuilding/Panel";
const std::string kRepair = "RootUI/LayerRootUI_2/RepairDoorButton";
// a tile in the middle of the room, away from the door where the bosses stand
const std::string kTile = "House/Room_4/Tiles/Tile_5";

class BuildingWindows : public ::testing::Test {
protected:
    BuildingWindows() : dir(MakeTempFolder("nk-windows")) {}
    ~BuildingWindows() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    int Play(const std::string& script) { return run.Run("--headless --night 1 --seed 4 --answer decline", script); }
    std::string Output() const { return run.Output() + run.Errors(); }
    std::vector<Json> Events(const std::string& name) const { return run.Events(name); }

    fs::path dir;
    BinaryRun run{dir};
};

// A press held for a few frames and released on the spot: how a finger taps the house.
std::string TapWorld(const std::string& path) {
    return "drag " + path + " " + path + "\nwait 0.4\n";
}

TEST_F(BuildingWindows, BuildUpgradeRemoveAndRepairThroughTheWindows) {
    std::string script = "wait 12\n" + TapWorld(kTile);
    script += "expect " + kWindow + "/Panel/TextTitle Build\n";
    // every tab lists its kinds by name and price
    const std::vector<std::pair<int, std::vector<std::pair<std::string, std::string>>>> tabs = {
        {1, {{"StoneMiningCopper", "Copper mine"}, {"StoneMiningDiamond", "Diamond mine"}}},
        {2, {{"ScreamHorror", "Scream of horror"}, {"SinisterATM", "Sinister ATM"}}},
        {3, {{"DarkMirror", "Dark mirror"}, {"TortureTable", "Torture table"}}},
        {4, {{"BlackMark", "Black mark"}, {"DemonicAccelerator", "Demonic accelerator"}}},
        {0, {{"Turret", "Turret"}, {"SolarBattery", "Solar battery"}, {"UncleanRepairStation", "Unclean repair station"}}},
    };
    for (const auto& [tab, kinds] : tabs) {
        script += "tap " + kWindow + "/Panel/ParentButtonsTab/Tab_" + std::to_string(tab) + "\n";
        for (const auto& [kind, name] : kinds)
            script += "expect " + kTab + "/ButtonCreateBuilding_" + kind + "/TextNameBuilding " + name + "\n";
    }
    script += "expect " + kTab + "/ButtonCreateBuilding_Turret/DisplayPrice/PanelCoins/Text 100\n";
    script += "expect " + kTab + "/ButtonCreateBuilding_Turret/CounterBuilding 0/5\n";
    // 45 coins: the turret's 100 are not there, the tap does nothing and the window stays
    script += "tap " + kTab + "/ButtonCreateBuilding_Turret\nexpect " + kWindow + "/Panel/TextTitle Build\n";
    script += "tap " + kWindow + "/Panel/ButtonClose\nwait 0.2\n";
    // the repair: 20 s of emptying, then the cooldown from 02:00
    script += "tap " + kRepair + "\nwait 20.1\n";
    script += "expect " + kRepair + "/TimerCooldown/TextTimer 02:00\nwait 1\n";
    script += "expect " + kRepair + "/TimerCooldown/TextTimer 01:59\n";
    // enough coins by now: the turret is bought and the window closes
    script += TapWorld(kTile) + "tap " + kTab + "/ButtonCreateBuilding_Turret\nwait 0.2\n";
    script += "tree RootUI/LayerRootUI_3\n";
    // its window: level 2 for 150 coins, not there yet; removal would give a third of 100 back
    const std::string turret = kTile + "/Turret";
    script += TapWorld(turret);
    script += "expect " + kUpgrade + "/ButtonUpgrade/TextLevel Level 2\n";
    script += "expect " + kUpgrade + "/ButtonUpgrade/DisplayPrice/PanelCoins/Text 150\n";
    script += "expect " + kUpgrade + "/ButtonRemove/TextRewardRemove +33\n";
    script += "tap " + kUpgrade + "/ButtonUpgrade\nexpect " + kUpgrade + "/ButtonUpgrade/TextLevel Level 2\n";
    script += "tap " + kUpgrade + "/ButtonClose\nwait 20\n";
    // later, with the coins: the paid upgrade, then the removal of the level-2 turret
    script += TapWorld(turret) + "tap " + kUpgrade + "/ButtonUpgrade\nwait 0.2\n";
    script += TapWorld(turret) + "expect " + kUpgrade + "/ButtonRemove/TextRewardRemove +50\n";
    script += "tap " + kUpgrade + "/ButtonRemove\nwait 0.2\ntree RootUI/LayerRootUI_3\n";

    ASSERT_EQ(Play(script), 0) << Output();
    auto made = Events("building_made");
    std::vector<Json> mine;
    for (const auto& e : made)
        if (e["mine"] == true) mine.push_back(e);
    ASSERT_EQ(mine.size(), 1u) << "the tap without the coins bought nothing";
    EXPECT_EQ(mine[0]["kind"], "Turret");
    EXPECT_EQ(mine[0]["room"], 4);
    EXPECT_EQ(mine[0]["tile"], 4);
    EXPECT_EQ(mine[0]["coins"], 100);
    std::vector<Json> upgraded;
    for (const auto& e : Events("building_upgraded"))
        if (e["mine"] == true) upgraded.push_back(e);
    ASSERT_EQ(upgraded.size(), 1u) << "the tap without the coins upgraded nothing";
    EXPECT_EQ(upgraded[0]["level"], 2);
    EXPECT_EQ(upgraded[0]["coins"], 150);
    std::vector<Json> removed;
    for (const auto& e : Events("building_removed"))
        if (e["mine"] == true) removed.push_back(e);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]["refund"], 50);
    // both purchases and the removal closed their windows
    const std::string out = Output();
    EXPECT_EQ(out.find("WindowCreateBuilding"), std::string::npos) << out;
    EXPECT_EQ(out.find("WindowUpgradeBuilding"), std::string::npos) << out;
}

}  // namespace
}  // namespace nk
