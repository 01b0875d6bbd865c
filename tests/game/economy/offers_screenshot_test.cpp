/*
 * Activates six conversion offers in turn, renders the window of each to a PNG without a display,
 * then renders two offer lines under the UI root. The pictures are not compared with references: a
 * test passes when rendering succeeds and each file exists and is larger than 1000 bytes. Each
 * window is destroyed before the next offer is activated, so that a picture holds one offer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"
#include "render/Frontend.h"
#include "tests/game/economy/offers_support.h"

namespace nk {
namespace {

// Headless pictures of every offer window and of the menu's offer lines;
// NK_KEEP_SHOTS=DIR keeps them for a look.
class OffersScreenshot : public ::testing::Test, public offers_test::OffersGame {
protected:
    OffersScreenshot() { Screen::Reset(); }
    ~OffersScreenshot() override { Screen::Reset(); }

    void Shot(const std::string& name) {
        const char* keep = std::getenv("NK_KEEP_SHOTS");
        // Without the variable the pictures go to the harness's data directory.
        auto file = (keep ? std::filesystem::path(keep) : app->Harness().DataDir()) / name;
        std::string error;
        // A failed ASSERT leaves only this helper, so the test goes on to the next picture.
        ASSERT_TRUE(Frontend::RenderPng(app->GetEngine(), file.string(), 540, 960, error)) << error;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
};

TEST_F(OffersScreenshot, EveryOfferWindowAndTheLinesRender) {
    struct Case {
        const char* id;
        const char* file;
    };
    for (const Case& c : {Case{"conversion.offer.1", "offers-window-talents.png"},
                          Case{"conversion.offer.2", "offers-window-characters.png"},
                          Case{"conversion.offer.3", "offers-window-currency.png"},
                          Case{"conversion.offer.4", "offers-window-pvp.png"},
                          Case{"conversion.offer.5", "offers-window-memons.png"},
                          Case{"conversion.offer.6", "offers-window-memon-masters.png"}}) {
        SCOPED_TRACE(c.id);
        // Activates the offer directly, with no need to bring about its trigger.
        offers->TestActivateShowOffer(c.id);
        OfferViewWrapper* window = OpenWindow();
        ASSERT_NE(window, nullptr);
        Advance(1.2);
        Shot(c.file);
        Destroy(&window->gameObject());
        Advance(0.05);
    }
    auto& list = app->Resolve<IUIFactoryService>()->GetRootTransform().GetGameObject().AddChild("OfferLines");
    UIBuilder::Place(list, {0, 0}, {1000, 1800});
    offers->InstOffersLines(list.transform());
    ASSERT_GE(list.transform().ChildCount(), 2);
    for (int i = 0; i < list.transform().ChildCount(); ++i) {
        auto& line = list.transform().GetChild(i)->GetGameObject();
        // Two lines fill the picture: the first sits at y 440 and the second at 440 - 880 = -440;
        // later ones are switched off.
        line.SetActive(i < 2);
        if (auto* rect = line.GetComponent<RectTransform>())
            rect->SetAnchoredPosition({0, 440.0f - 880.0f * static_cast<float>(i)});
    }
    Advance(1.2);
    Shot("offers-lines.png");
}

}  // namespace
}  // namespace nk
