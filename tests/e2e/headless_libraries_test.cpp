// A headless start maps only what it uses: the render front end (SDL and its codecs, fonts and
// pictures) and libcurl are opened the first time something needs them, never at start.
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <filesystem>
#include <fstream>
#include <string>

#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

class HeadlessLibraries : public ::testing::Test {
protected:
    HeadlessLibraries() : dir(MakeTempFolder("nk-libs")), work(dir / "work"), run(dir / "run") {
        fs::create_directories(work);
        run.WorkIn(work);
        run.WithoutRecord();
    }
    ~HeadlessLibraries() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string Binary() { return BinaryRun::Binary(); }

    // Runs nightkeep from the work folder with the loader naming every file it maps (on stderr,
    // with the game's own errors); returns the exit status.
    int Launch(const std::string& arguments) {
        const int status = run.Run(arguments, "", "LD_DEBUG=files");
        output = run.Output();
        loader = run.Errors();
        return status;
    }

    bool Mapped(const std::string& library) const {
        return loader.find("file=" + library) != std::string::npos;
    }

    fs::path dir, work;
    BinaryRun run;
    std::string output, loader;
};

TEST_F(HeadlessLibraries, ARunWithoutAPictureMapsNeitherSdlNorCurl) {
    const char* runs[] = {
        "--headless --offline --seed 3 --seconds 0",
        "--headless --seed 3 --seconds 0",
    };
    for (const char* arguments : runs) {
        ASSERT_EQ(Launch(arguments), 0) << arguments << ": " << loader;
        EXPECT_NE(output.find("scenes:"), std::string::npos) << arguments << ": " << output;
        // The check sees the loader at all: the C++ library is always named.
        ASSERT_TRUE(Mapped("libstdc++")) << arguments << ": LD_DEBUG said nothing";
        for (const char* library : {"nightkeep-render", "libSDL2", "libcurl", "libfreetype", "libpulse"})
            EXPECT_FALSE(Mapped(library)) << arguments << " mapped " << library;
    }
}

TEST_F(HeadlessLibraries, TheFirstRequestOpensCurlAndStillNotSdl) {
    // The network clock asks its server half a second into the run.
    ASSERT_EQ(Launch("--headless --seed 3 --seconds 2"), 0) << loader;
    EXPECT_NE(output.find("scenes: Loading, Menu"), std::string::npos) << output;
    EXPECT_TRUE(Mapped("libcurl.so.4"));
    EXPECT_FALSE(Mapped("libSDL2"));
}

TEST_F(HeadlessLibraries, APictureOpensTheFrontEndBesideTheExecutable) {
    // A look-alike in the current folder is never opened.
    { std::ofstream(work / "nightkeep-render.so") << "not a library"; }
    const fs::path first = dir / "first.png", scripted = dir / "scripted.png", script = dir / "shot.txt";
    { std::ofstream(script) << "wait 1\nscreenshot " << scripted.string() << "\n"; }
    const std::pair<std::string, fs::path> runs[] = {
        {"--headless --offline --seed 3 --screenshot '" + first.string() + "'", first},
        {"--headless --offline --seed 3 --script '" + script.string() + "'", scripted},
    };
    for (const auto& [arguments, picture] : runs) {
        ASSERT_EQ(Launch(arguments), 0) << arguments << ": " << output;
        EXPECT_TRUE(Mapped("libSDL2")) << arguments;
        EXPECT_TRUE(Mapped((fs::path(Binary()).parent_path() / "nightkeep-render.so").string())) << arguments;
        EXPECT_FALSE(Mapped((work / "nightkeep-render.so").string())) << arguments;
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(picture.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << arguments << ": no picture at " << picture;
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, 960);
        // More than the blank start-up frame: something was drawn.
        bool varied = false;
        for (int i = 4; i < w * h * 4 && !varied; i += 4)
            varied = pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2];
        stbi_image_free(pixels);
        EXPECT_TRUE(varied) << arguments << ": the picture is one colour";
    }
}

}  // namespace
}  // namespace nk
