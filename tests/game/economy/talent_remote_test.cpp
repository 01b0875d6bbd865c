/*
 * Boots the game against a fake sheet server whose balance table carries two changed talent
 * prices. The talent service is resolved before the loading scene runs, so the same object must
 * show the stored price first and the downloaded ones afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Core.h"
#include "engine/core/Resources.h"
#include "game/data/IStatsService.h"
#include "game/economy/ITalentService.h"
#include "support/GameApp.h"
#include "tests/game/online/remote_tables_support.h"

namespace nk {
namespace {

// The talent prices of the downloaded other-balance table are the ones the game sells at.
TEST(TalentRemotePrices, TheDownloadedOtherBalanceSetsTheTalentPrices) {
    RemoteTables remote;
    auto server = std::make_shared<SheetServer>();
    server->AnswerBuiltIn();
    const std::string other = Resources::LoadText("tables/OtherBalance.csv");
    server->Answer(TypeBalance::OtherBalance, WithLine(WithLine(other, 58, "1,,,33"), 76, "19,,,250"));
    GameApp app{EntryPointGame::Options{server}};
    auto talents = app.Resolve<ITalentService>();
    ASSERT_EQ(talents->GetTalentData(1)->PriceRubies, 15) << "the stored price until the download";

    app.Harness().LoadScene("Loading");
    // The wait is capped at 20 frames, so a load that gets stuck fails the next assertion instead
    // of hanging the run.
    for (int i = 0; i < 20 && app.GetEngine().ActiveSceneName() != "Menu"; ++i) app.Harness().Frames(1);
    ASSERT_EQ(app.GetEngine().ActiveSceneName(), "Menu");

    EXPECT_EQ(talents->GetTalentData(1)->PriceRubies, 33);
    EXPECT_EQ(talents->GetTalentData(19)->PriceRubies, 250);
    EXPECT_EQ(talents->GetTalentData(2)->PriceRubies, 20) << "rows the copy leaves alone keep their price";
    // 32 rubies would cover the stored price of 15 but fall one short of 33, so the refusal shows
    // that the purchase check reads the new price.
    app.Resolve<IStatsService>()->IncCountRubies(32);
    EXPECT_FALSE(talents->IsCanBuyTalent(1));
}

}  // namespace
}  // namespace nk
