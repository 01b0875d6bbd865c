/*
 * Renders a UI scene to PNG files, decodes them with stb_image and compares single pixels with
 * expected colours. RenderTest registers and loads the scene before each test, and Shot draws it
 * at 540 x 960, half the reference size, which Picture::At allows for when it looks up a point.
 * The other tests cover failing renders and the hooks that serve ScreenCapture and the script
 * driver.
 */
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/driver/DriverHooks.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "render/Frontend.h"
#include "support/GameHarness.h"
#include "support/UITestScene.h"

namespace nk {
namespace {

// A decoded PNG, read back to check what was drawn.
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};

    static Picture Load(const std::filesystem::path& file) {
        Picture p;
        int channels = 0;
        // The final 4 forces RGBA whatever the file holds, which At relies on for its four bytes a
        // pixel. A failed decode leaves `pixels` null, and At must not be called then.
        p.pixels.reset(stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4));
        return p;
    }
    // The colour at a point given in reference pixels (1080 x 1920, y up).
    Color At(float rx, float ry) const {
        // Scales to the picture's size and flips y, as rows are stored from the top: in a 540 x
        // 960 picture (120, 1500) becomes x = 60, y = 959 - 750 = 209. Points must satisfy 0 <= rx
        // < 1080 and 0 <= ry < 1920.
        int x = static_cast<int>(rx * static_cast<float>(width) / 1080);
        int y = height - 1 - static_cast<int>(ry * static_cast<float>(height) / 1920);
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Color::Rgb(p[0], p[1], p[2], p[3]);
    }
};

// Each colour channel must be within the tolerance on its own; alpha is not compared.
bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        Screen::Reset();
        // The scene has to be registered before it can be loaded by name.
        RegisterUITestScene();
        game.LoadScene("UITestScene");
        game.Frames(2);
    }
    ~RenderTest() override { Screen::Reset(); }

    Picture Shot(const std::string& name) {
        auto file = (std::getenv("NK_KEEP_SHOTS") ? std::filesystem::path(std::getenv("NK_KEEP_SHOTS")) : game.DataDir()) / name;
        std::string error;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. After a failure the code goes on to Load.
        EXPECT_TRUE(Frontend::RenderPng(game.GetEngine(), file.string(), 540, 960, error)) << error;
        return Picture::Load(file);
    }

    GameHarness game;
};

TEST_F(RenderTest, TestSceneDrawsPanelLabelBarAndButtons) {
    Picture shot = Shot("scene.png");
    ASSERT_TRUE(shot.pixels);
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    EXPECT_TRUE(Near(shot.At(20, 20), Color::Rgb(27, 33, 51)));     // the camera's background
    EXPECT_TRUE(Near(shot.At(120, 1500), Color::Rgb(42, 51, 80)));  // inside the panel
    // The fill bar, a quarter filled from the left: x from 186 to 894 inside its frame, its middle
    // 420 below the panel's top.
    const float barY = 960 + 180 + 620 - 420;
    // The bar is 894 - 186 = 708 wide, so a quarter ends at 186 + 177 = 363: 200 lies in the fill
    // and 700 beyond it.
    EXPECT_TRUE(Near(shot.At(200, barY), Color::Rgb(63, 184, 175)));
    EXPECT_TRUE(Near(shot.At(700, barY), Color::Rgb(21, 26, 41)));
    // The change button is orange away from its label.
    EXPECT_TRUE(Near(shot.At(260, 960 + 180 + 620 - 600 - 40), Color::Rgb(242, 158, 76)));
}

TEST_F(RenderTest, TappingChangeFillsMoreOfTheBar) {
    ScriptDriver driver(game.GetEngine(), std::cout, std::cerr);
    ASSERT_EQ(driver.RunText("tap-text Change\ntap-text Change\n"), 0);
    Picture shot = Shot("changed.png");
    const float barY = 960 + 180 + 620 - 420;
    // At 75 % the fill ends at 186 + 531 = 717, so 700 is now just inside it and 880 is still
    // empty.
    EXPECT_TRUE(Near(shot.At(700, barY), Color::Rgb(63, 184, 175)));  // 75 % now
    EXPECT_TRUE(Near(shot.At(880, barY), Color::Rgb(21, 26, 41)));
}

TEST_F(RenderTest, ScreenshotFailsCleanlyForAnUnwritablePlace) {
    std::string error;
    // /proc takes no new files or directories, even from root, so this write fails for any user.
    EXPECT_FALSE(Frontend::RenderPng(game.GetEngine(), "/proc/nope/shot.png", 540, 960, error));
    EXPECT_NE(error.find("shot.png"), std::string::npos);
    // The folder is writable here, so the zero width alone must cause the failure.
    EXPECT_FALSE(Frontend::RenderPng(game.GetEngine(), (game.DataDir() / "x.png").string(), 0, 960, error));
}

TEST_F(RenderTest, InstalledHooksGiveTheDriverAndTheGameRealPictures) {
    Frontend::InstallHooks();
    CapturedImage image = ScreenCapture::Capture();
    // Asserted, because the pixel index below depends on this exact size.
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    // Rows run top to bottom: reference point (120, 1500) is row 1920 - 1 - 1500.
    const uint8_t* p = &image.rgba[(static_cast<size_t>(1919 - 1500) * 1080 + 120) * 4];
    EXPECT_TRUE(Near(Color::Rgb(p[0], p[1], p[2]), Color::Rgb(42, 51, 80)));

    auto file = game.DataDir() / "from-script.png";
    ScriptDriver driver(game.GetEngine(), std::cout, std::cerr);
    EXPECT_EQ(driver.RunText("screenshot " + file.string() + "\n"), ScriptDriver::kOk);
    // The script's screenshot is 540 wide, unlike the 1080 of the direct capture above.
    EXPECT_EQ(Picture::Load(file).width, 540);
    // The hooks are set through static calls and are not tied to the fixture, so they are cleared
    // here to keep them from reaching later tests.
    ScreenCapture::SetHook(nullptr);
    DriverHooks::SetScreenshot(nullptr);
}

}  // namespace
}  // namespace nk
