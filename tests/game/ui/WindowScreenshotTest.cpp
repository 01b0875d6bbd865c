/*
 * Opens windows one at a time in a headless game, runs each for 0.3 s and writes its picture to a
 * PNG. The first two are destroyed by path before the next one opens, so their pictures do not
 * overlap. The checks ask for files above 1000 bytes and compare no pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Screen.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITestSupport.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

// Headless pictures of the common windows; NK_KEEP_SHOTS=DIR keeps them for a look.
class WindowScreenshotTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the reset comes after `game` exists; the
    // destructor's reset comes before `game` is destroyed.
    WindowScreenshotTest() { Screen::Reset(); }
    ~WindowScreenshotTest() override { Screen::Reset(); }

    std::filesystem::path Shot(const std::string& name) {
        return KeepShot(game.GetEngine(), game.app.Harness().DataDir(), name);
    }

    test::UIGame game;
};

TEST_F(WindowScreenshotTest, CommonWindowsRenderWithoutADisplay) {
    game.factory->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, 30, 100);
    game.Advance(0.3);
    auto notEnough = Shot("not_enough_currency.png");
    Destroy(&game.Find("RootUI/NotEnoughCurrencyWindow"));
    game.Advance(0.02);

    game.factory->ShowInformationWindow(game.translate->GetTranslate(40));
    game.Advance(0.3);
    auto information = Shot("information.png");
    Destroy(&game.Find("RootUI/InformationWindow"));
    game.Advance(0.02);

    game.factory->ShowShopWindow(false);  // a stand-in: its path as its title
    game.Advance(0.3);
    auto placeholder = Shot("placeholder.png");
    for (const auto& file : {notEnough, information, placeholder}) {
        // Asserted, because file_size throws on a missing file.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
}

}  // namespace
}  // namespace nk
