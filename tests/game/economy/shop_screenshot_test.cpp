// Headless pictures of the shop windows as a player sees them; NK_KEEP_SHOTS=DIR keeps them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"
#include "game/economy/MemonOfferShopWindow.h"
#include "game/economy/ShopWindow.h"
#include "game/online/ShowSimpleRewardAdsWindow.h"
#include "tests/game/economy/shop_support.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

// Renders the shop, its offers, the memon packs and the rubies-for-an-ad window to image files and
// checks that each file has real content. The single test walks through them in one game session,
// closing what is open before the next window is shown, so no picture contains a leftover.
// Purchases and language changes carry over to the later pictures. The screen is reset before and
// after, so its state doesn't leak between tests.
class ShopScreenshot : public ::testing::Test, public shop_test::ShopGame {
protected:
    ShopScreenshot() { Screen::Reset(); }
    ~ShopScreenshot() override { Screen::Reset(); }

    void Shot(const std::string& name) {
        auto file = KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
        // The check is on file size alone: more than 1000 bytes shows that a picture was written,
        // not that it looks right.
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
    void CloseAll() {
        // The loop body runs at most once, because w is cleared after the first pass; it serves as
        // an if with its own variable.
        for (auto* w = GameObject::FindObjectOfType<ShopWindow>(); w; w = nullptr) Destroy(&w->gameObject());
        for (auto* w = GameObject::FindObjectOfType<MemonOfferShopWindow>(); w; w = nullptr)
            Destroy(&w->gameObject());
        app->Harness().Frames(1);
    }
};

TEST_F(ShopScreenshot, TheShopTheOffersAndTheMemonPacksRender) {
    app->Harness().LoadScene("Menu");
    WaitStore();
    auto factory = app->Resolve<IUIFactoryService>();
    factory->ShowShopWindow(false);
    Advance(0.5);
    Shot("shop-window.png");
    // after the day offer was bought, with the thanks line
    auto* window = GameObject::FindObjectOfType<ShopWindow>();
    ASSERT_NE(window, nullptr);
    Tap(app->Harness().Find("RootUI/ShopWindow/Panel/Offers/OfferDay/ButtonBuy"));
    WaitStore();
    Advance(0.2);
    Shot("shop-window-bought.png");
    CloseAll();
    factory->ShowShopWindow(true);
    Advance(0.5);
    Shot("shop-offers.png");
    CloseAll();
    factory->ShowOfferMemonShopWindow();
    Advance(0.5);
    Shot("shop-memon-packs.png");
    CloseAll();
    factory->ShowSimpleAdsWindow();
    Advance(0.5);
    Shot("shop-simple-ads.png");
    CloseAll();
    for (auto* w = GameObject::FindObjectOfType<ShowSimpleRewardAdsWindow>(); w; w = nullptr)
        Destroy(&w->gameObject());
    app->Harness().Frames(1);
    // the longer Russian texts still fit their cards
    save->UserData().LangId = static_cast<int>(SystemLanguage::Russian);
    factory->ShowShopWindow(false);
    Advance(0.5);
    Shot("shop-window-ru.png");
}

}  // namespace
}  // namespace nk
