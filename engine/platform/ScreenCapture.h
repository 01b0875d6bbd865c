#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace nk {

// An RGBA picture, rows top to bottom.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The screen capture. The render front end installs a hook that reads its last frame; headless
// runs get a blank picture of the screen's size.
class ScreenCapture {
public:
    using Hook = std::function<CapturedImage()>;
    static void SetHook(Hook hook);
    static CapturedImage Capture();
    static bool WritePng(const CapturedImage& image, const std::filesystem::path& path, std::string& error);
};

}  // namespace nk
