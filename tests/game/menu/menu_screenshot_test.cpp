/*
 * Walks from the menu through the night selection, and in English on to the lobby, saving a
 * picture at each stop. Player data and language are set before the menu opens, and time is
 * advanced before each picture so that it shows a settled screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "tests/game/menu/menu_support.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

// Headless pictures of the menu, the night selection and the lobby; NK_KEEP_SHOTS=DIR keeps them
// for a look.
class MenuScreenshot : public ::testing::Test, public menu_test::MenuGame {
protected:
    MenuScreenshot() { Screen::Reset(); }
    ~MenuScreenshot() override { Screen::Reset(); }

    void Shot(const std::string& name) {
        auto file = KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
        // The size check catches a missing or nearly empty picture. It does not compare what is
        // drawn; that is left to the eye.
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
};

TEST_F(MenuScreenshot, TheMenuTheNightsAndTheLobbyRender) {
    stats->SetUserName("Kate");
    stats->IncCountRubies(120);
    for (int i = 0; i < 4; ++i) stats->IncCurrentLevel();
    OpenMenu();
    Advance(1);
    Shot("hub-menu.png");
    Tap("RootUI/ButtonPlay");
    Advance(0.5);
    Shot("hub-select-level.png");
    Tap("RootUI/SelectLevelPanel/Panel/ParentButtonsSelectLevel/ButtonSelectLevel_3");
    Advance(0.5);
    Shot("hub-lobby-searching.png");
    // Together with the half second above this makes 3.5 seconds, past the three the lobby needs
    // before its ready button wakes.
    Advance(3);
    Shot("hub-lobby-ready.png");
}

TEST_F(MenuScreenshot, TheMenuFitsItsLongerRussianCaptions) {
    auto translate = app->Resolve<ITranslateService>();
    const auto& languages = translate->LanguageDatas();
    // The service takes a position in its list, so the entry is searched by language. -1 marks not
    // found and stops the test before it is used as an index.
    int russian = -1;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].SystemLanguage == SystemLanguage::Russian) russian = static_cast<int>(i);
    ASSERT_GE(russian, 0);
    translate->SetLanguageByPositionInData(russian);
    OpenMenu();
    Advance(1);
    Shot("hub-menu-ru.png");
    Tap("RootUI/ButtonPlay");
    Advance(0.5);
    Shot("hub-select-level-ru.png");
}

}  // namespace
}  // namespace nk
