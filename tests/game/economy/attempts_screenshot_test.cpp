/*
 * Renders the attempts panel and the attempts shop headless and keeps three pictures of them. One
 * test drives the real game: it connects the network clock, spends an attempt, photographs the
 * panel at two moments, then opens the shop and photographs that. The order matters, because the
 * countdown on the panel needs both a known network time and a stock below full.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Text.h"
#include "game/data/SystemLanguage.h"
#include "game/economy/AttemptsPanel.h"
#include "game/economy/ShopAttemptsWindow.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "tests/game/economy/attempts_support.h"
#include "support/HeldAds.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

// Headless pictures of the attempts panel on the menu and of the attempts shop;
// NK_KEEP_SHOTS=DIR keeps them for a look.
class AttemptsScreenshot : public ::testing::Test, public attempts_test::AttemptsGame {
protected:
    AttemptsScreenshot() { Screen::Reset(); }
    ~AttemptsScreenshot() override { Screen::Reset(); }

    // The size is checked only when the file exists, so a run that leaves no picture still passes;
    // one that is there must exceed 1000 bytes.
    std::filesystem::path Shot(const std::string& name) {
        auto file = KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
        if (std::filesystem::exists(file)) {
            EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
        }
        return file;
    }
};

TEST_F(AttemptsScreenshot, ThePanelInBothTurnsAndTheShopRender) {
    save->UserData().LangId = static_cast<int>(SystemLanguage::English);
    app->Harness().LoadScene("Menu");
    Connect();
    auto factory = app->Resolve<IUIFactoryService>();
    auto* panel = factory->CreateElementUI<AttemptsPanel>(AttemptsPanel::TemplatePath);
    UIBuilder::Place(panel->gameObject(), {-320, 860}, {360, 120});
    // Takes the stock from 3 to 2, which starts the countdown that the second picture needs.
    stats->IncCountAttempt(-1);
    Advance(1.5);
    Shot("attempts-panel-count.png");
    Advance(3);
    ASSERT_TRUE(panel->TimeAttemptAccumulationText()->gameObject().ActiveSelf());
    Shot("attempts-panel-time.png");

    // As the player sees it with an ad to offer.
    factory->ShowShopAttemptsWindow();
    auto* shop = GameObject::FindObjectOfType<ShopAttemptsWindow>();
    ASSERT_NE(shop, nullptr);
    auto ads = std::make_shared<HeldAds>();
    shop->Construct(ads, stats, factory);
    Advance(0.5);
    Shot("attempts-shop.png");
}

}  // namespace
}  // namespace nk
