// The boosters through the real binary, as a tester plays them: a scripted boss night steering the
// player's boss and pressing its skill, a survivalist night at the paid boosters; read back from
// the night record (`skill_*`, `level_boosters_offered`, `level_booster_chosen`, `paid_booster_*`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/data/UserData.h"
#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kSkillButton = "RootUI/LayerRootUI_1/ActivateBossBoosterButton";

class BoostBinary : public ::testing::Test {
protected:
    BoostBinary() : dir(MakeTempFolder("nk-boost")) {}
    ~BoostBinary() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    BinaryRun& R(const std::string& run) { return runs.try_emplace(run, dir / run).first->second; }
    int Play(const std::string& run, const std::string& options, const std::string& script,
             const std::string& env = "") {
        std::string prefix = assets.empty() ? "" : "NK_ASSETS=" + BinaryRun::Quote(assets.string());
        if (!env.empty()) prefix += (prefix.empty() ? "" : " ") + env;
        return R(run).Run("--headless " + options, script, prefix);
    }
    std::string Output(const std::string& run) { return R(run).Output() + R(run).Errors(); }
    std::vector<Json> Events(const std::string& run, const std::string& name) { return R(run).Events(name); }
    // Where a screenshot of the run goes: $NK_SHOTS when set (to keep them), else the run folder.
    std::string Shot(const std::string& name) const {
        const char* keep = std::getenv("NK_SHOTS");
        return ((keep && *keep ? fs::path(keep) : dir) / ("boost-e2e-" + name + ".png")).string();
    }

    // The shipped assets, copied, with a row of the bosses' level table replaced by the given
    // levels for every boss (they all rise along Noki's rows); later runs play on the copy.
    void UseBossLevels(const std::string& value, const std::vector<int>& levels) {
        UseTableRow("LevelsBoss.csv", value, levels);
    }
    // The same for the rows of any balance table named so in their second cell.
    void UseTableRow(const std::string& table, const std::string& value, const std::vector<int>& levels) {
        assets = CopyOfAssets(dir);
        const int changed = RewriteTable(assets / "tables" / table, [&](std::vector<std::string>& cells) {
            if (cells.size() <= 3 || cells[0].empty() || cells[1] != value) return false;
            // the first three cells name the row; the rest are its levels
            for (size_t i = 3; i < cells.size(); ++i)
                cells[i] = i - 3 < levels.size() ? std::to_string(levels[i - 3]) : cells[i];
            return true;
        });
        ASSERT_GT(changed, 0) << value;
    }

    fs::path dir;
    std::map<std::string, BinaryRun> runs;
    fs::path assets;  // empty: the shipped ones
};

// A boss night's save: the player's boss, with ten of its cards.
UserData BossSave(TypeBoss boss) {
    UserData save;
    save.StatsUserData.CurrentSurvivalist = 0;
    save.StatsUserData.CurrentBoss = static_cast<int>(boss);
    save.StatsUserData.CountBossCards = {BossCardData(boss, 10)};
    return save;
}

// The events whose field has the value.
std::vector<Json> Where(const std::vector<Json>& events, const std::string& field, const Json& value) {
    std::vector<Json> out;
    for (const auto& e : events)
        if (e.value(field, Json()) == value) out.push_back(e);
    return out;
}

int T(const Json& event) { return event["t"].get<int>(); }

TEST_F(BoostBinary, MarasShieldCutsTheDamageSheTakesForFiveSecondsAndHerButtonAnswersAgainThirtySecondsLater) {
    R("mara").WriteSave(BossSave(TypeBoss::Mara));
    // Mara comes at 10 s with her button; the first level's choice is answered and fades by 10.5 s.
    // Presses: 10.6 s (the shield), 20 s and 39.9 s (still locked), 40.8 s (ready again).
    const std::string tap = "tap " + kSkillButton + "\n";
    std::string script = "wait 10.6\n" + tap + "wait 2\nscreenshot " + Shot("mara-shield") + "\n";
    script += "wait 7.3\n" + tap + "wait 19.8\n" + tap + "wait 0.8\n" + tap + "wait 1\n";
    ASSERT_EQ(Play("mara", "--boss-night --answer decline --seed 1", script), 0) << Output("mara");

    auto activated = Events("mara", "skill_activated");
    ASSERT_EQ(activated.size(), 1u) << Output("mara");
    EXPECT_EQ(T(activated[0]), 10000) << "with the boss";
    EXPECT_EQ(activated[0]["boss"], "Mara");
    EXPECT_EQ(activated[0]["taken_damage"], 1.0);

    auto pressed = Events("mara", "skill_pressed");
    ASSERT_EQ(pressed.size(), 2u) << "the presses at 20 s and 39.9 s find the button locked";
    EXPECT_GE(T(pressed[0]), 10500);
    EXPECT_LE(T(pressed[0]), 10700);
    EXPECT_EQ(pressed[0]["taken_damage"], 0.8) << "x 0.8 damage taken while the shield is up";
    EXPECT_EQ(pressed[0]["attack_speed"], 1.0);
    auto ended = Events("mara", "skill_effect_ended");
    ASSERT_GE(ended.size(), 1u);
    EXPECT_EQ(T(ended[0]), T(pressed[0]) + 5000) << "five seconds of shield";
    EXPECT_EQ(ended[0]["taken_damage"], 1.0) << "and back to the base factor";
    // 5 s of effect and 25 s of cooldown: the button is ready 30 s after the press, not before
    EXPECT_GE(T(pressed[1]) - T(pressed[0]), 30000);
    EXPECT_LE(T(pressed[1]) - T(pressed[0]), 30400);
    EXPECT_EQ(pressed[1]["taken_damage"], 0.8) << "the second shield is no stronger than the first";
    auto deactivated = Events("mara", "skill_deactivated");
    ASSERT_LE(deactivated.size(), 1u) << "only the end of the run ends the skill";
    if (!deactivated.empty()) {
        EXPECT_GT(T(deactivated[0]), T(pressed[1]));
        EXPECT_EQ(deactivated[0]["taken_damage"], 1.0) << "a shield cut short is undone";
    }
}

TEST_F(BoostBinary, EachLevelUpToFourOffersDefenseAttackAndSpeedATapAppliesTheChoiceAndLevelFiveOffersNothing) {
    // Levels every two kicks (the shipped table needs 15 for level 2), so level 5 comes in seconds.
    UseBossLevels("kicks for next level",
                  {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, -1});
    R("levels").WriteSave(BossSave(TypeBoss::Mara));
    // Nobody answers: the taps choose. Attack at level 1, then Mara walks from her spawn to the
    // door of room 1 and kicks it about once a second: level 2 at about 14.7 s, 3 at 16.7 s, 4 at
    // 18.7 s, 5 at 20.7 s.
    std::string script = "wait 10.3\ntap-text Attack\nwait 0.5\n";
    script += "joystick 0 -1 1.5\njoystick 1 0 1.5\njoystick 0 1 0.5\n";
    script += "wait 1.5\ntree RootUI/LayerRootUI_3\nscreenshot " + Shot("choice-level2") + "\n";
    script += "tap-text Speed\nwait 2\ntap-text Defense\nwait 2\ntap-text Defense\nwait 3\ntree RootUI/LayerRootUI_3\n";
    ASSERT_EQ(Play("levels", "--boss-night --seed 1", script), 0) << Output("levels");

    auto offered = Events("levels", "level_boosters_offered");
    auto chosen = Events("levels", "level_booster_chosen");
    ASSERT_EQ(offered.size(), 4u) << Output("levels");
    ASSERT_EQ(chosen.size(), 4u);
    const int kinds[] = {1, 2, 0, 0};  // attack, speed, defense, defense: as tapped
    for (size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(offered[i]["level"], static_cast<int>(i) + 1);
        EXPECT_EQ(offered[i]["boosters"], Json::parse(R"(["defense", "attack", "speed"])"));
        EXPECT_EQ(chosen[i]["booster"], kinds[i]);
        EXPECT_GE(T(chosen[i]), T(offered[i]));
        if (i + 1 < offered.size()) {
            EXPECT_LT(T(chosen[i]), T(offered[i + 1]));
        }
    }
    auto levels = Where(Events("levels", "boss_level"), "type", "Mara");
    ASSERT_GE(levels.size(), 4u);
    EXPECT_EQ(levels[3]["level"], 5);
    EXPECT_GT(T(levels[3]), T(chosen[3])) << "level 5 came, and no panel with it";

    // The attack booster of level 1 (+14 %): Mara's 10 a kick become 11.
    auto kicks = Where(Events("levels", "boss_hit"), "type", "Mara");
    ASSERT_FALSE(kicks.empty());
    EXPECT_EQ(kicks[0]["damage"], 11);

    // The level-2 panel as the player saw it; after level 5 the layer is empty.
    const std::string out = R("levels").Output();
    const size_t first = out.find("PanelSwitchBoosterLevelBoss");
    ASSERT_NE(first, std::string::npos) << out;
    const size_t defense = out.find("\"Defense\"", first), attack = out.find("\"Attack\"", first),
                 speed = out.find("\"Speed\"", first);
    EXPECT_LT(defense, attack);
    EXPECT_LT(attack, speed);
    EXPECT_NE(out.find("\"Movement speed +29%.\"", first), std::string::npos) << out;
    const size_t last = out.rfind("LayerRootUI_3 [");
    EXPECT_EQ(out.find("PanelSwitchBoosterLevelBoss", last), std::string::npos) << out.substr(last);
}

// A first night's save (the survivalist walks to bed 4 by itself) holding rubies.
UserData RubiesSave(int rubies) {
    UserData save;
    save.StatsUserData.CountRubies = rubies;
    return save;
}

const std::string kVampirism = "RootUI/LayerRootUI_2/BoosterPaidVampirismButton";
const std::string kPaidWindow = "RootUI/ActivateBoosterSurvPaidWindow";

TEST_F(BoostBinary, ThePaidBoostersFirstStartIsAnAdAndWithoutAnAdNetworkNothingStartsAndNothingIsSpent) {
    R("paid").WriteSave(RubiesSave(20));
    // In bed by 5 s: the paid buttons are up. The first tap offers an ad, not rubies.
    std::string script = "wait 12\ntap " + kVampirism + "\nwait 0.5\n";
    script += "tree " + kPaidWindow + "\nscreenshot " + Shot("paid-ad-offer") + "\n";
    script += "expect " + kPaidWindow + "/Panel/TextTitle Vampirism\n";
    // The shipped stand-in has no ad to show: the confirmation cannot be pressed.
    script += "tap " + kPaidWindow + "/Panel/ButtonActivate\nwait 0.5\n";
    script += "expect " + kPaidWindow + "/Panel/TextTitle Vampirism\n";
    script += "tap " + kPaidWindow + "/Panel/ButtonClose\nwait 0.5\nscene\ntree RootUI\nscene\n";
    // The button is still ready: it offers the ad again.
    script += "tap " + kVampirism + "\nwait 0.5\nexpect " + kPaidWindow + "/Panel/TextTitle Vampirism\n";
    ASSERT_EQ(Play("paid", "--night 3 --seed 1", script), 0) << Output("paid");
    const std::string out = R("paid").Output();
    const size_t window = out.find("ActivateBoosterSurvPaidWindow");
    ASSERT_NE(window, std::string::npos) << out;
    const std::string first = out.substr(window, out.find("ButtonClose", window) - window);
    EXPECT_NE(first.find("IconAds"), std::string::npos) << first;
    EXPECT_EQ(first.find("IconRuby"), std::string::npos) << first;
    EXPECT_EQ(first.find("CountPriceText"), std::string::npos) << "no price on an ad offer: " << first;
    EXPECT_NE(first.find("\"Your turret hits heal your door for 20 s. Ready again 120 s later.\""), std::string::npos)
        << first;
    EXPECT_TRUE(Events("paid", "paid_booster_started").empty());
    EXPECT_TRUE(Events("paid", "paid_booster_refused").empty());
    // the close button took the window away (the tree between the two scene lines)
    const size_t closed = out.find("Level_3\n");
    ASSERT_NE(closed, std::string::npos) << out;
    const std::string after = out.substr(closed, out.find("Level_3\n", closed + 1) - closed);
    EXPECT_NE(after.find("BoosterPaidVampirismButton"), std::string::npos) << after;
    EXPECT_EQ(after.find("ActivateBoosterSurvPaidWindow"), std::string::npos) << after;
    EXPECT_EQ(R("paid").Save()["StatsUserData"]["CountRubies"], 20);
}

// A save whose player has had a run of the app before (no first-run grace for ads).
UserData AdsSave(int rubies) {
    UserData save = RubiesSave(rubies);
    save.checkingFirstStartInGameData.IsFirstStartForAds = false;
    return save;
}

const std::string kActivate = kPaidWindow + "/Panel/ButtonActivate";
const std::string kAdPanel = "RootUI/AdDisplayPanel";

TEST_F(BoostBinary, WithAnAdNetworkThePaidBoostersFirstStartIsAWatchedAdTheNextCostsTwentyRubiesAndNineteenAreNotEnough) {
    // Doors no boss breaks: the night's five minutes run out with the player in bed.
    UseTableRow("BuildingUpgradeValue.csv", "door health", std::vector<int>(11, 1000000));
    R("ads").WriteSave(AdsSave(39));
    // In bed by 5 s. The offer's button starts the ad: three seconds on the screen, then the
    // booster starts (at about 15.5 s).
    std::string script = "wait 12\ntap " + kVampirism + "\nwait 0.5\n";
    script += "tap " + kActivate + "\nwait 1\n";
    script += "expect " + kAdPanel + "/TextTitle Advertisement\nscreenshot " + Shot("paid-ad-watching") + "\n";
    script += "wait 2.6\ntree RootUI\n";
    // 20 s of effect, then the cooldown's countdown
    script += "wait 19.3\ntree " + kVampirism + "\nwait 1\nexpect " + kVampirism + "/TimerCooldown/TextTimer 02:00\n";
    // ready again at 140 s after the start: the next start costs 20 rubies
    script += "wait 120.5\ntap " + kVampirism + "\nwait 0.5\n";
    script += "expect " + kPaidWindow + "/Panel/ButtonActivate/CountPriceText 20\ntap " + kActivate + "\nwait 0.5\n";
    // 19 rubies left: once it is ready again, a tap shows the not-enough window
    script += "wait 140\ntap " + kVampirism + "\nwait 0.5\ntree RootUI\n";
    ASSERT_EQ(Play("ads", "--night 6 --seed 1", script, "NK_ADS=watched"), 0) << Output("ads");

    auto started = Events("ads", "paid_booster_started");
    ASSERT_EQ(started.size(), 2u) << Output("ads");
    EXPECT_EQ(started[0]["by"], "ads");
    EXPECT_EQ(started[0]["rubies"], 39) << "the ad paid";
    EXPECT_GE(T(started[0]), 15000) << "not before the ad ended";
    EXPECT_LE(T(started[0]), 16000);
    auto ready = Events("ads", "paid_booster_ready");
    ASSERT_GE(ready.size(), 1u);
    EXPECT_NEAR(T(ready[0]) - T(started[0]), 140000, 40) << "usable again 140 s after the start";
    EXPECT_EQ(started[1]["by"], "rubies");
    EXPECT_EQ(started[1]["rubies"], 19) << "twenty rubies spent";
    auto refused = Events("ads", "paid_booster_refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["by"], "button");
    EXPECT_EQ(refused[0]["rubies"], 19);
    auto rewarded = Where(Events("ads", "ads_rewarded"), "placement", "BoosterActivate");
    ASSERT_EQ(rewarded.size(), 1u) << "one ad, one reward";
    EXPECT_EQ(T(rewarded[0]), T(started[0]));

    const std::string out = R("ads").Output();
    // the ad's panel was gone with the ad, the offer with it
    const size_t after = out.find("RootUI [");
    ASSERT_NE(after, std::string::npos) << out;
    const std::string tree = out.substr(after, out.find("\n\n", after) - after);
    EXPECT_EQ(tree.find("AdDisplayPanel"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("ActivateBoosterSurvPaidWindow"), std::string::npos) << tree;
    EXPECT_NE(out.find("NotEnoughCurrencyWindow"), std::string::npos) << "19 rubies are not enough";
    EXPECT_EQ(R("ads").Save()["StatsUserData"]["CountRubies"], 19);
}

TEST_F(BoostBinary, AWatchedAdOnTheResultWindowPaysTheNightsRubiesTwiceMoreAndLeadsToTheMenu) {
    // Doors no boss breaks: night 1 is won by its timer at 130 s, and its window waits.
    UseTableRow("BuildingUpgradeValue.csv", "door health", std::vector<int>(11, 1000000));
    UserData save = AdsSave(0);
    save.StatsUserData.CurrentLevelUser = 3;  // night 1 is below the player's level: no first-win window
    R("double").WriteSave(save);
    std::string script = "wait 131\ntap-text Get x2\nwait 1\nscreenshot " + Shot("win-ad") + "\n";
    script += "wait 3\nscene\n";
    ASSERT_EQ(Play("double", "--night 1 --seed 1", script, "NK_ADS=watched"), 0) << Output("double");
    auto ended = R("double").First("night_ended");
    ASSERT_TRUE(ended) << Output("double");
    EXPECT_EQ((*ended)["win"], true);
    int reward = 0;
    for (const auto& r : (*ended)["rewards"])
        if (r["reward"] == "rubies") reward = r["amount"].get<int>();
    ASSERT_GT(reward, 0);
    auto rewarded = Where(Events("double", "ads_rewarded"), "placement", "WinLose");
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(R("double").Save()["StatsUserData"]["CountRubies"], 3 * reward) << "the reward, and twice it for the ad";
    EXPECT_NE(R("double").Output().find("Menu"), std::string::npos) << "the ad's end leads to the menu";
}

TEST_F(BoostBinary, AnAdThatFailsToLoadShowsWhyUnderAPausedGameStartsNothingAndLeavesTheBoosterReady) {
    R("failed").WriteSave(AdsSave(0));
    std::string script = "wait 12\ntap " + kVampirism + "\nwait 0.5\ntap " + kActivate + "\nwait 1\n";
    script += "expect RootUI/LoadingAdsWindow/Panel/FailedLoadingGroup/TextFailed No ad right now\n";
    script += "screenshot " + Shot("ad-failed") + "\ntap RootUI/LoadingAdsWindow/Panel\nwait 0.5\ntree RootUI\n";
    // the booster offers its ad again
    script += "tap " + kVampirism + "\nwait 0.5\nexpect " + kPaidWindow + "/Panel/TextTitle Vampirism\n";
    ASSERT_EQ(Play("failed", "--night 3 --seed 1", script, "NK_ADS=failed"), 0) << Output("failed");
    EXPECT_TRUE(Events("failed", "paid_booster_started").empty());
    EXPECT_TRUE(Events("failed", "ads_rewarded").empty());
    const std::string out = R("failed").Output();
    const size_t tree = out.find("RootUI [");
    ASSERT_NE(tree, std::string::npos) << out;
    const std::string after = out.substr(tree, out.find("\n\n", tree) - tree);
    EXPECT_EQ(after.find("LoadingAdsWindow"), std::string::npos) << "the tap closed the overlay: " << after;
    EXPECT_EQ(after.find("ActivateBoosterSurvPaidWindow"), std::string::npos) << "and the offer with the failed load";
}

}  // namespace
}  // namespace nk
